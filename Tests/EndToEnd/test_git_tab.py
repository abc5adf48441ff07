"""A person opens a project's Git tab in the real program, sees what changed, stages the change
and commits it: the Git tab of a project page over a real repository."""

import os
import pathlib
import subprocess
import unittest

import pyatspi

from brantic_e2e import CONTROL_ROLES, Session, eventually, git


def committed_project(session, name):
    """A repository of Robin Quill's with everything committed."""
    (session.home / ".gitconfig").write_text("[user]\n\tname = Robin Quill\n\temail = robin@example.com\n")
    folder = session.plain_project(name)
    git(folder, "init", "-q", "-b", "main", env=session.env)
    git(folder, "add", "-A", env=session.env)
    git(folder, "commit", "-q", "-m", "First", env=session.env)
    return folder


def in_the_narrowest_git_tab(session, shown):
    """The program, in a window of the least size, on the shop's Git tab once it shows `shown`."""
    program = session.launch()
    program.resize(960, 640)
    program.click("button", "shop")
    program.click("button", "Git", last=True)
    program.wait_text(shown)
    return program


def conflicting_branches(session, folder, path, other):
    """`path` committed on main, then changed its own way on the branch `other` and on main."""
    env = session.env

    def commit(text):
        session.write(f"{pathlib.Path(folder).name}/{path}", text)
        git(folder, "add", "-A", env=env)
        git(folder, "commit", "-q", "-m", f"{path}: {text.strip()}", env=env)
    commit("base\n")
    git(folder, "switch", "-q", "-c", other, env=env)
    commit(f"{other}\n")
    git(folder, "switch", "-q", "main", env=env)
    commit("main\n")


class GitTab(unittest.TestCase):
    def test_a_change_is_seen_staged_and_committed(self):
        with Session() as session:
            folder = committed_project(session, "shop")
            env = session.env
            # More commits than the history shows at once.
            for number in range(2, 21):
                git(folder, "commit", "-q", "--allow-empty", "-m", f"Step {number}", env=env)
            session.write("shop/notes.md", "Remember the milk\n")

            program = session.launch()
            program.click("button", "shop")
            # The page's tab, not a control of the same name elsewhere.
            program.click("button", "Git", last=True)
            program.wait_text("1 changed file")
            box = program.find("check box", "notes.md")
            self.assertIn("Untracked, not staged", box.accessible.description or "")
            self.assertEqual(program.unnamed_controls(), [], "unnamed controls on the Git tab")
            # The history, seen before the commit, is the one that must show it afterwards.
            program.click("button", "History")
            program.wait_text("Step 20")
            program.click("button", "Changes")

            # Choosing the file shows its diff; its box stages it.
            program.act(program.find("panel", "notes.md, Untracked"), "click")
            program.wait_text("+Remember the milk")
            # Space on its box stages it, and a screen reader hears that it did.
            program.focus(program.find("check box", "notes.md"))
            program.keys("space")
            program.wait_heard("Staged notes.md")
            program.wait_heard("Added, staged")
            self.assertTrue(eventually(program.find("check box", "notes.md").is_checked))
            program.find("button", "Commit 1 file")
            self.assertEqual(git(folder, "status", "--porcelain", env=env), "A  notes.md\n")
            program.screenshot("git-tab-staged")

            # The summary is typed into its field, and the commit button commits it.
            # Without a summary there is nothing to commit, and the reason is heard.
            program.focus(program.find("button", "Commit 1 file"))
            program.keys("space")
            program.wait_heard("Enter a commit summary first.")
            program.focus_main_window()
            program.focus(program.find(None, "Summary"))
            program.type("Add notes")
            program.click("button", "Commit 1 file")
            program.wait_text("0 changed files")
            self.assertTrue(eventually(lambda: git(folder, "log", "-1", "--format=%s", env=env).strip() == "Add notes"),
                            git(folder, "log", "--oneline", env=env))
            self.assertEqual(git(folder, "status", "--porcelain", env=env), "")

            # The history shows the new commit at its top, where a person looks.
            program.click("button", "History")
            program.wait_text("Add notes")
            history = program.find("list", "History")
            newest = program.find("label", "Add notes")
            self.assertTrue(eventually(lambda: newest.extents()[1] >= history.extents()[1]),
                            f"the new commit sits above the list's top: {newest.extents()} in {history.extents()}")
            program.wait_text("Robin Quill · now")
            program.screenshot("git-tab-history")

    def test_a_long_line_reads_to_its_end_in_the_narrowest_window(self):
        with Session() as session:
            committed_project(session, "shop")
            line = ("  const checkoutSummary = buildCheckoutSummary({ cart, shippingAddress, billingAddress, "
                    "paymentMethod, couponCode, giftWrap: true, deliveryWindow: preferredWindow }); // the end")
            session.write("shop/checkout.ts", "export function checkout() {\n" + line + "\n  return checkoutSummary;\n}\n")

            program = in_the_narrowest_git_tab(session, "1 changed file")
            # Before a file is chosen the diff says so in its middle.
            placeholder = program.find("label", "Select a file to see its changes")
            diff = program.find(None, "Changed lines")
            x, y, width, height = placeholder.extents()
            dx, dy, dwidth, dheight = diff.extents()
            self.assertLess(abs((x + width / 2) - (dx + dwidth / 2)), 3, f"{placeholder.extents()} in {diff.extents()}")

            # The long line wraps under itself within the diff: its end shows.
            program.act(program.find("panel", "checkout.ts, Untracked"), "click")
            long_line = program.find(None, "+" + line)
            short_line = program.find(None, "+  return checkoutSummary;")
            diff = program.find(None, "Changed lines")
            x, y, width, height = long_line.extents()
            dx, dy, dwidth, dheight = diff.extents()
            self.assertLessEqual(x + width, dx + dwidth, f"the line runs past the diff: {long_line.extents()} in {diff.extents()}")
            self.assertGreater(height, short_line.extents()[3], "the long line does not wrap")
            program.screenshot("git-tab-long-line")

    def test_the_branch_menu_is_one_control_that_rests_while_a_fetch_runs(self):
        with Session() as session:
            (session.home / ".gitconfig").write_text("[user]\n\tname = Robin Quill\n\temail = robin@example.com\n"
                                                     "[protocol \"ext\"]\n\tallow = always\n")
            folder = session.plain_project("shop")
            env = session.env
            git(folder, "init", "-q", "-b", "main", env=env)
            git(folder, "add", "-A", env=env)
            git(folder, "commit", "-q", "-m", "First", env=env)
            # A remote that answers nothing keeps the fetch running for longer than the slowest
            # build takes to look at the toolbar; quitting ends it.
            git(folder, "remote", "add", "origin", "ext::sleep 600", env=env)

            program = session.launch()
            program.click("button", "shop")
            program.click("button", "Git", last=True)
            program.find("button", "Branch main")
            self.assertEqual(len(program.find_all("button", "Branch main")), 1)
            # Its menu marks the current branch.
            program.click("button", "Branch main")
            # The menu opens when the program gets to it: its items are waited for, not expected at once.
            current = eventually(lambda: next((node for node in program.find_all(None, "main")
                                               if node.role in CONTROL_ROLES), None), 10)
            self.assertIsNotNone(current, "the branch menu never showed the current branch")
            self.assertTrue(eventually(current.is_checked, 10), f"the current branch is not marked: {current}")
            # Each branch's row reads as the branch, and the button says its menu is open.
            rows = [node for menu in program.find_all(None, "Branches") for node in menu.walk() if node.role == "table cell"]
            self.assertTrue(rows, "the branch menu lists no rows")
            self.assertEqual([row for row in rows if row.name != "main"], [], "rows of the branch menu read as their type")
            button = program.find("button", "Branch main")
            self.assertTrue(eventually(lambda: button.states().contains(pyatspi.STATE_EXPANDED), 10),
                            f"the branch menu's button does not say its menu is open: {button.states().getStates()}")
            self.assertFalse(button.states().contains(pyatspi.STATE_PRESSED), "the branch menu's button reads as pressed")
            program.focus_main_window()
            program.keys("Escape")
            program.wait_gone("menu item", "New branch…")
            self.assertFalse(program.find("button", "Branch main").states().contains(pyatspi.STATE_EXPANDED))
            program.click("button", "Fetch")
            self.assertTrue(eventually(lambda: not program.find("button", "Fetch").is_sensitive(), 10),
                            "the toolbar never rested")
            branch = program.find_all("button", "Branch main")
            self.assertEqual(len(branch), 1, f"the branch menu reads as {branch}")
            self.assertTrue(eventually(lambda: not branch[0].is_sensitive(), 10),
                            "the branch menu takes clicks while the fetch runs")

    def test_a_repository_whose_submodule_is_a_project_opens_without_a_complaint(self):
        with Session() as session:
            (session.home / ".gitconfig").write_text("[user]\n\tname = Robin Quill\n\temail = robin@example.com\n"
                                                     "[protocol \"file\"]\n\tallow = always\n")
            env = session.env
            api = session.root / "api"
            api.mkdir()
            (api / "Procfile").write_text("web: sleep 600\n")
            git(api, "init", "-q", "-b", "main", env=env)
            git(api, "add", "-A", env=env)
            git(api, "commit", "-q", "-m", "Api", env=env)
            folder = session.plain_project("shop")
            git(folder, "init", "-q", "-b", "main", env=env)
            git(folder, "submodule", "add", "-q", str(api), "api", env=env)
            git(folder, "add", "-A", env=env)
            git(folder, "commit", "-q", "-m", "First", env=env)

            program = session.launch()
            program.click("button", "shop")
            program.wait_text("Apps inside")
            program.click("button", "Git", last=True)
            program.wait_text("0 changed files")
            program.click("button", "Overview", last=True)
            program.wait_text("Apps inside")
            program.click("button", "Git", last=True)
            program.wait_text("0 changed files")
            self.assertEqual(session.complaints(), [])

    def test_a_work_tree_set_outside_the_project_is_neither_read_nor_offered_for_writes(self):
        with Session() as session:
            folder = committed_project(session, "shop")
            env = session.env
            # The repository's own settings put its work tree in a folder beside the projects
            # ("/" in the wild, whose every file the tab would list and offer to commit).
            outside = session.home / "elsewhere"
            outside.mkdir()
            (outside / "precious.txt").write_text("keep\n")
            git(folder, "config", "core.worktree", str(outside), env=env)
            index = (pathlib.Path(folder) / ".git" / "index").read_bytes()

            program = session.launch()
            # The card counts no changes: it has none it could read.
            program.wait_text("git · ?")
            self.assertEqual([text for text in program.texts() if "change" in text], [])
            program.click("button", "shop")
            program.click("button", "Git", last=True)
            program.wait_text(f"This repository's settings put its work tree at “{os.path.realpath(outside)}”, "
                              "outside its folder. Brantic doesn't read or change files there.")
            program.screenshot("git-tab-work-tree-elsewhere")
            buttons = program.button_names()
            for control in ("Stage all changes", "Commit all", "Fetch", "Pull", "Push", "Branch main", "New branch…"):
                self.assertNotIn(control, buttons)
            self.assertNotIn("precious.txt", " ".join(program.texts()))
            self.assertEqual((pathlib.Path(folder) / ".git" / "index").read_bytes(), index)
            self.assertEqual((outside / "precious.txt").read_text(), "keep\n")

    def test_a_rebase_stopped_by_a_conflict_says_so(self):
        with Session() as session:
            (session.home / ".gitconfig").write_text("[user]\n\tname = Robin Quill\n\temail = robin@example.com\n")
            env = session.env
            folder = session.plain_project("shop")
            git(folder, "init", "-q", "-b", "main", env=env)
            conflicting_branches(session, folder, "conflict.txt", "feature")
            onto = git(folder, "rev-parse", "--short=7", "main", env=env).strip()
            git(folder, "switch", "-q", "feature", env=env)
            subprocess.run(["git", "rebase", "main"], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)

            program = session.launch()
            program.click("button", "shop")
            program.click("button", "Git", last=True)
            program.wait_text(f"Rebase in progress: feature onto {onto}. Fix the conflicts, then run git rebase --continue.")
            program.screenshot("git-tab-rebase")

    def test_a_file_left_in_conflict_is_never_committed_with_its_markers(self):
        with Session() as session:
            folder = committed_project(session, "shop")
            env = session.env
            conflicting_branches(session, folder, "f", "other")
            subprocess.run(["git", "merge", "other"], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            head = git(folder, "rev-parse", "HEAD", env=env)

            def refused(commit_button, why="Can't commit while f is in conflict. Fix its conflicts, then stage it."):
                """The commit is refused, saying which file and why, and the repository is as it was."""
                program.click("button", commit_button)
                program.wait_text(why)
                self.assertEqual(git(folder, "rev-parse", "HEAD", env=env), head)
                self.assertIn("<<<<<<< HEAD", (pathlib.Path(folder) / "f").read_text())

            program = in_the_narrowest_git_tab(session, "Merge in progress. Fix the conflicts, then commit.")
            # The file is in conflict, not staged: nothing offers to unstage it, nor counts it
            # as a file to commit.
            box = program.find("check box", "f")
            self.assertIn("In conflict, not staged", box.accessible.description or "")
            self.assertFalse(box.is_checked())
            self.assertFalse([name for name in program.button_names() if name.startswith("Unstage")])
            program.find("button", "Commit all")
            program.screenshot("git-tab-conflict")
            program.focus(program.find(None, "Summary"))
            program.type("Merge other")
            # Commit all would stage the markers first: refused, and nothing was staged.
            refused("Commit all")
            self.assertEqual(git(folder, "ls-files", "-u", "--", "f", env=env).count("\tf\n"), 3)

            # Its box stages it, markers and all, as git's own add does: still in conflict.
            program.click("check box", "f")
            self.assertTrue(eventually(lambda: git(folder, "status", "--porcelain", env=env) == "M  f\n", 15))
            program.find("button", "Commit 1 file")
            self.assertIn("In conflict, staged", program.find("check box", "f").accessible.description or "")
            self.assertNotIn("Merge in progress. All conflicts fixed: commit to conclude the merge.", program.texts())
            program.find(None, "Merge in progress. Fix the conflicts, then commit.")
            refused("Commit 1 file", "Can't commit while f still holds conflict markers. "
                                     "Remove them, or commit anyway to keep them.")
            self.assertEqual(git(folder, "show", "HEAD:f", env=env), "main\n")
            self.assertEqual(session.complaints(), [])


if __name__ == "__main__":
    unittest.main()
