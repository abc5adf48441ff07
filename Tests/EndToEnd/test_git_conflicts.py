"""A conflict git left in a file, whatever left it (a stash popped, a squashed merge, a merge
whose markers are longer than seven characters), is shown in conflict in the Git tab until no
marker is left among the lines it adds, and its commit is refused, naming the file, with
"Commit anyway" for one who means to keep them; a file put right by hand whose old lines look
like markers (a reStructuredText title) commits, and concludes its merge."""

import pathlib
import subprocess
import unittest

from brantic_e2e import Session, eventually, git
from test_git_tab import committed_project, conflicting_branches, in_the_narrowest_git_tab

MARKERS_LEFT = "Can't commit while f still holds conflict markers. Remove them, or commit anyway to keep them."


def quietly(folder, env, *args):
    """A git command that stops on a conflict, as it does in a person's terminal."""
    subprocess.run(["git", *args], cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def conflicted_shop(session, attributes=None):
    """The shop with f changed its own way on main and on "other"; `attributes` committed first."""
    folder = committed_project(session, "shop")
    if attributes:
        session.write("shop/.gitattributes", attributes)
        git(folder, "add", ".gitattributes", env=session.env)
        git(folder, "commit", "-q", "-m", "Attributes", env=session.env)
    conflicting_branches(session, folder, "f", "other")
    return folder


class LeftConflicts(unittest.TestCase):
    def refused_then_kept(self, session, program, folder, button):
        """f, staged with its markers, is in conflict; its commit is refused as long as it is
        asked for as such, and Commit anyway commits the markers."""
        env = session.env
        head = git(folder, "rev-parse", "HEAD", env=env)
        program.click("check box", "f")
        box = program.find("check box", "f")
        self.assertTrue(eventually(lambda: "In conflict, staged" in (box.accessible.description or ""), 15),
                        box.accessible.description)
        self.assertNotIn("All conflicts fixed", " ".join(program.texts()))
        program.focus(program.find(None, "Summary"))
        program.type("Keep both")
        program.click("button", button)
        program.wait_text(MARKERS_LEFT)
        self.assertEqual(git(folder, "rev-parse", "HEAD", env=env), head)
        program.screenshot("git-tab-markers-left")
        program.click("button", "Commit anyway")
        self.assertTrue(eventually(lambda: git(folder, "rev-parse", "HEAD", env=env) != head, 15))
        self.assertIn("<<<<<<<", git(folder, "show", "HEAD:f", env=env))
        program.wait_text("0 changed files")

    def test_a_popped_stash_staged_with_its_markers_is_refused_then_committed_anyway(self):
        with Session() as session:
            folder = conflicted_shop(session)
            env = session.env
            git(folder, "switch", "-q", "other", env=env)
            session.write("shop/f", "stashed\n")
            git(folder, "stash", "-q", env=env)
            git(folder, "switch", "-q", "main", env=env)
            quietly(folder, env, "stash", "pop")
            program = in_the_narrowest_git_tab(session, "1 changed file")
            self.refused_then_kept(session, program, folder, "Commit 1 file")
            self.assertEqual(session.complaints(), [])

    def test_a_squashed_merge_is_refused_while_its_markers_are_left(self):
        with Session() as session:
            folder = conflicted_shop(session)
            quietly(folder, session.env, "merge", "--squash", "other")
            program = in_the_narrowest_git_tab(session, "1 changed file")
            self.refused_then_kept(session, program, folder, "Commit 1 file")
            self.assertEqual(session.complaints(), [])

    def test_markers_of_the_size_the_attributes_give_are_markers(self):
        with Session() as session:
            folder = conflicted_shop(session, attributes="f conflict-marker-size=32\n")
            quietly(folder, session.env, "merge", "other")
            self.assertIn("<" * 32 + " HEAD", (pathlib.Path(folder) / "f").read_text())
            program = in_the_narrowest_git_tab(session, "Merge in progress. Fix the conflicts, then commit.")
            self.refused_then_kept(session, program, folder, "Commit 1 file")
            self.assertEqual(session.complaints(), [])

    def test_a_resolved_file_whose_title_is_underlined_like_a_marker_concludes_its_merge(self):
        with Session() as session:
            folder = committed_project(session, "shop")
            env = session.env
            title = "=======\nHistory\n=======\n\n"

            def commit(text):
                session.write("shop/HISTORY.rst", title + text)
                git(folder, "add", "HISTORY.rst", env=env)
                git(folder, "commit", "-q", "-m", text.splitlines()[0], env=env)
            commit("0.1\n")
            git(folder, "switch", "-q", "-c", "other", env=env)
            commit("0.2 other\n0.1\n")
            git(folder, "switch", "-q", "main", env=env)
            commit("0.2 main\n0.1\n")
            quietly(folder, env, "merge", "other")
            session.write("shop/HISTORY.rst", title + "0.2 main and other\n0.1\n")

            program = in_the_narrowest_git_tab(session, "Merge in progress. Fix the conflicts, then commit.")
            program.click("check box", "HISTORY.rst")
            program.wait_text("Merge in progress. All conflicts fixed: commit to conclude the merge.")
            box = program.find("check box", "HISTORY.rst")
            self.assertIn("Modified, staged", box.accessible.description or "")
            program.focus(program.find(None, "Summary"))
            program.type("Merge other")
            program.click("button", "Commit 1 file")
            program.wait_text("0 changed files")
            self.assertEqual(git(folder, "rev-parse", "HEAD^2", env=env), git(folder, "rev-parse", "other", env=env))
            self.assertEqual(git(folder, "show", "HEAD:HISTORY.rst", env=env), title + "0.2 main and other\n0.1\n")
            self.assertEqual(session.complaints(), [])


if __name__ == "__main__":
    unittest.main()
