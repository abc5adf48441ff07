"""What git did is heard where the focus is, and the Git tab's menus and diff are reached and
left as a person expects: fetch, pull and push say what they moved, a push the remote refused
says why in a sentence with git's words under it, Pull and Push say how far the branch is
behind and ahead, Merge and Rebase say what they take where, a merge chosen after a refused
pull keeps the focus, and an
empty list of changes is no stop of Tab; the branch menu's button says its menu closed and
nothing more; Escape from a diff goes back to the change whose diff was read; a secondary click (or Shift+F10, or
the Menu key) on a change opens its menu, and one on a card's run pill opens that menu alone; a
status git cannot read is said, and nothing is offered to change until it can be read."""

import pathlib
import unittest

import pyatspi

from brantic_e2e import Events, Keyboard, Session, eventually, git, heard, web_and_api_project
from test_keyboard_git import open_the_git_tab

IDENTITY = "[user]\n\tname = Robin Quill\n\temail = robin@example.com\n"


def committed_shop(session):
    """The shop, a repository of Robin Quill's with everything committed."""
    (session.home / ".gitconfig").write_text(IDENTITY)
    folder = pathlib.Path(session.plain_project("shop"))
    for arguments in (("init", "-q", "-b", "main"), ("add", "-A"), ("commit", "-q", "-m", "First")):
        git(folder, *arguments, env=session.env)
    return folder


def tracking_project(session):
    """The shop, one commit ahead of its remote's main, which has two commits more that the
    shop has not fetched yet."""
    env = session.env
    remote = session.home / "remote.git"
    git(session.home, "init", "-q", "--bare", "-b", "main", str(remote), env=env)
    folder = committed_shop(session)
    git(folder, "remote", "add", "origin", str(remote), env=env)
    git(folder, "push", "-q", "-u", "origin", "main", env=env)
    theirs = session.home / "theirs"
    git(session.home, "clone", "-q", str(remote), str(theirs), env=env)
    for name in ("a.txt", "b.txt"):
        (theirs / name).write_text(name + "\n")
        git(theirs, "add", name, env=env)
        git(theirs, "commit", "-q", "-m", "Add " + name, env=env)
    git(theirs, "push", "-q", env=env)
    session.write("shop/mine.txt", "mine\n")
    git(folder, "add", "mine.txt", env=env)
    git(folder, "commit", "-q", "-m", "Add mine.txt", env=env)
    return folder


def launched_in_the_git_tab(session, shown):
    """The program, started and brought to the shop's Git tab by keys alone until the tab shows
    `shown`, and the keyboard that brought it there."""
    program = session.launch()
    keys = Keyboard(program)
    open_the_git_tab(program, keys, shown)
    return program, keys


def states(node):
    return {pyatspi.stateToString(state) for state in node.states().getStates()}


def steady(look):
    """Waits until `look()` gives what it gave the time before."""
    seen = []

    def still():
        seen.append(look())
        return len(seen) > 1 and seen[-1] == seen[-2]
    eventually(still, 15, 0.3)


def secondary_click(program, node):
    """A real secondary click on the middle of `node`, once it stands still (a page still
    filling in moves what the pointer aims at) and the tooltips under the pointer have come or
    gone: a tooltip's window going from under a press can cancel it."""
    steady(node.extents)
    program.pointer_to(node)
    steady(lambda: len(list(program.shown_windows())))
    program.session.xdotool("click", "3")


class GitResultsAreHeard(unittest.TestCase):
    def test_fetch_pull_merge_and_push_are_heard_with_their_counts_by_keys_alone(self):
        with Session() as session:
            folder = tracking_project(session)
            env = session.env
            program, keys = launched_in_the_git_tab(session, "0 changed files")
            # At the narrowest, where the banner's message takes two lines.
            program.resize(960, 640)

            # With no change to list, the list is no stop of Tab either way.
            keys.tab_to("Summary", role="text", presses=60)

            # The remote has commits this branch lacks: the push is refused, and said so in a
            # sentence; git's own lines are there to read under it.
            keys.tab_to("Push", key="shift+Tab", presses=60)
            keys.press("Return")
            push = program.wait_heard("Can't push: the remote has commits this branch doesn't have. "
                                      "Pull first, then push again.", timeout=30)
            self.assertNotIn("[rejected]", heard(push))
            details = program.find(None, "Details")
            program.act(details, details.action_names()[0])
            program.wait_text("(fetch first)")
            program.screenshot("git-tab-push-refused")
            self.assertEqual(git(folder, "rev-parse", "origin/main", env=env).strip(),
                             git(folder, "rev-parse", "main~1", env=env).strip())

            # Fetch says what it brought, on itself; Pull and Push then say how far the branch is.
            keys.tab_to("Fetch", key="shift+Tab", presses=60)
            keys.press("Return")
            program.wait_heard("Fetched 2 new commits from origin/main.", timeout=30)
            self.assertEqual(keys.now().name, "Fetch")
            self.assertIn("2 commits behind origin/main", heard(keys.press("Tab")))
            self.assertIn("1 commit ahead of origin/main", heard(keys.press("Tab")))

            # A pull that cannot fast-forward offers Merge; the merge keeps the focus until it has
            # gone through, then Pull has it, and says what was pulled.
            keys.tab_to("Pull", key="shift+Tab")
            keys.press("Return")
            program.wait_heard("Can't fast-forward: your branch and the remote have diverged.", timeout=30)
            program.find("button", "Rebase main onto origin/main")
            program.screenshot("git-tab-diverged")
            merge = program.find("button", "Merge origin/main into main")
            pull = program.find("button", "Pull")
            self.assertLessEqual(merge.extents()[3], pull.extents()[3] + 2, "Merge is drawn taller than the other pills")
            keys.tab_to("Merge origin/main into main")
            keys.press("Return")
            pull = keys.wait(lambda node: "Pulled 2 commits from origin/main." in heard(node),
                             "the merge is heard where the focus is", timeout=30)
            self.assertEqual((pull.role, pull.name), ("push button", "Pull"))
            self.assertTrue(eventually(lambda: "b.txt" in git(folder, "ls-files", env=env)))

            # Push says how far ahead the branch is, then what it sent; again, that nothing was left.
            push = keys.tab_to("Push")
            self.assertIn("2 commits ahead of origin/main", heard(push))
            keys.press("Return")
            program.wait_heard("Pushed 2 commits to origin/main.", timeout=30)
            self.assertEqual(git(folder, "rev-parse", "main", env=env), git(folder, "rev-parse", "origin/main", env=env))
            keys.press("Return")
            program.wait_heard("Nothing to push: origin/main is up to date.", timeout=30)
            keys.tab_to("Pull", key="shift+Tab")
            keys.press("Return")
            program.wait_heard("Already up to date with origin/main.", timeout=30)
            keys.tab_to("Fetch", key="shift+Tab")
            keys.press("Return")
            program.wait_heard("Up to date: nothing new on origin/main.", timeout=30)
            self.assertEqual(session.complaints(), [])


class AMergeWithoutAName(unittest.TestCase):
    def test_a_merge_git_cannot_make_without_a_name_says_how_to_go_on_by_keys_alone(self):
        with Session() as session:
            folder = tracking_project(session)
            env = session.env
            git(folder, "fetch", "-q", env=env)
            # The name and email are gone, and git is to guess none.
            (session.home / ".gitconfig").write_text("")
            git(folder, "config", "user.useConfigOnly", "true", env=env)
            program, keys = launched_in_the_git_tab(session, "0 changed files")

            # The refused pull says what can be done next.
            keys.tab_to("Pull", key="shift+Tab", presses=60)
            keys.press("Return")
            program.wait_heard("Choose Merge or Rebase to bring them together, or set \u201cWhen you press Pull\u201d "
                               "in Settings.", timeout=30)
            keys.tab_to("Merge origin/main into main")
            keys.press("Return")
            # The merge can't be made: said in a sentence on the control that sets the name up,
            # where Merge was, which would only fail again; git's lines are under Details.
            setup = program.wait_heard("Git doesn't know your name and email yet, so it can't make the commit. "
                                       "Set them up, then try again.", timeout=30)
            self.assertEqual((setup.role, setup.name), ("push button", "Set up"))
            self.assertNotIn("*** Please tell me who you are.", heard(setup))
            self.assertEqual(program.find_all("button", "Merge origin/main into main"), [])
            self.assertEqual(len(program.find_all("button", "Set up")), 1, "two ways to set the name up")
            program.screenshot("git-tab-merge-without-a-name")
            details = program.find(None, "Details")
            program.act(details, details.action_names()[0])
            program.wait_text("*** Please tell me who you are.")
            keys.tab_to("Set up", key="shift+Tab", presses=10)
            keys.press("Return")
            keys.wait(lambda node: node.name == "Name", "Set up opens the identity sheet on its name")
            self.assertEqual(session.complaints(), [])


class BackFromADiff(unittest.TestCase):
    def test_escape_left_and_shift_tab_go_back_to_the_change_whose_diff_was_read(self):
        with Session() as session:
            folder = committed_shop(session)
            env = session.env
            for name in ("a.txt", "b.txt", "c.txt", "d.txt", "e.txt"):
                session.write(f"shop/{name}", "".join(f"{name} line {number}\n" for number in range(1, 6)))
            git(folder, "add", "a.txt", env=env)
            program, keys = launched_in_the_git_tab(session, "5 changed files")

            # One of five staged: the stage-all box is neither on nor off.
            box = keys.tab_to("Stage all changes", role="check box", presses=60)
            self.assertIn("indeterminate", states(box))
            self.assertNotIn("checked", states(box))

            keys.tab_to("a.txt")
            keys.tab_to("b.txt", key="Down")
            program.wait_text("+b.txt line 1")
            for leave in ("Escape", "Left", "shift+Tab"):
                keys.press("Right")
                keys.tab_to("+b.txt line 2", key="Down", presses=10)
                back = keys.press(leave)
                self.assertEqual(back.name, "b.txt", f"{leave} from the diff went to {back}")
                # The change whose diff was read is still the one shown.
                program.wait_text("+b.txt line 5")
                self.assertFalse([text for text in program.texts() if text.startswith(("+c.txt", "+e.txt"))],
                                 f"{leave} replaced the diff")
            self.assertEqual(session.complaints(), [])


class TheBranchMenusButton(unittest.TestCase):
    def test_it_says_its_menu_is_closed_once_it_closes_and_nothing_more(self):
        with Session() as session:
            folder = committed_shop(session)
            git(folder, "branch", "feature", env=session.env)
            program, keys = launched_in_the_git_tab(session, "0 changed files")
            button = keys.tab_to("Branch main", presses=60)
            # A screen reader keeps the states it was told of: what it was told is what it reads.
            told = {state: Events(program, f"object:state-changed:{state}") for state in ("expanded", "indeterminate")}

            def said(state):
                return told[state].details(lambda node: node.name.startswith("Branch "))

            # Closed by Escape, then by choosing a branch.
            keys.press("Return")
            keys.wait(lambda node: node.name == "Filter branches", "the branch menu opens on its filter")
            keys.press("Escape")
            keys.wait(lambda node: node.name == "Branch main", "Escape gives the focus back to the button")
            keys.press("Return")
            keys.wait(lambda node: node.name == "Filter branches", "the branch menu opens on its filter")
            keys.type("feat")
            keys.press("Down")
            keys.press("Return")
            button = keys.wait(lambda node: node.name == "Branch feature", "the switch gives the focus back")
            self.assertTrue(eventually(lambda: said("expanded")[-1:] == [0], 10), said("expanded"))
            self.assertEqual(said("expanded"), [1, 0, 1, 0])
            self.assertNotIn(1, said("indeterminate"), "the button was said to be neither on nor off")
            self.assertFalse(states(button) & {"expanded", "pressed", "indeterminate"}, states(button))
            for events in told.values():
                events.close()
            self.assertEqual(session.complaints(), [])


class OneClickOneMenu(unittest.TestCase):
    def test_a_change_row_opens_its_menu_by_a_secondary_click_and_by_the_keys(self):
        with Session() as session:
            folder = committed_shop(session)
            env = session.env
            session.write("shop/notes.md", "notes\n")
            session.write("shop/untr.txt", "untracked\n")
            program = session.launch()
            program.click("button", "shop")
            program.click("button", "Git", last=True)
            program.wait_text("2 changed files")

            row = program.find("panel", "untr.txt, Untracked")
            labels = {node.name: node for node in row.walk() if node.role == "label"}
            for place, target in (("the row's middle", row), ("its letter", labels["U"]),
                                  ("its path", labels["untr.txt"])):
                secondary_click(program, target)
                item = eventually(lambda: next((node for node in program.find_all("button", "Discard changes…")
                                                if node.is_visible()), None), 10)
                self.assertIsNotNone(item, f"a secondary click on {place} opened no menu")
                program.keys("Escape")
                program.wait_gone("button", "Discard changes…")

            # From the keyboard: Shift+F10 and the Menu key on the change's box open the same
            # menu, on its item, and Escape gives the focus back to the box.
            keys = Keyboard(program)
            program.focus_main_window()
            # The list is one stop of Tab, entered at the change the focus last had there.
            node = keys.now()
            for _ in range(60):
                if node.name in ("notes.md", "untr.txt"):
                    break
                node = keys.press("Tab", looked=True)
            keys.tab_to("untr.txt", key="Down")
            for key in ("shift+F10", "Menu"):
                item = keys.press(key)
                self.assertEqual(item.name, "Discard changes…", f"{key} opened no menu")
                back = keys.press("Escape")
                self.assertEqual(back.name, "untr.txt")
            keys.press("Menu")
            keys.press("Return")
            program.wait_text("Discard changes to untr.txt?")
            keys.press("Escape")
            program.wait_gone(None, "Discard changes to untr.txt?")
            self.assertTrue((folder / "untr.txt").exists())
            self.assertEqual(session.complaints(), [])

    def test_a_secondary_click_on_a_cards_run_pill_opens_its_menu_alone(self):
        with Session() as session:
            (session.home / ".gitconfig").write_text(IDENTITY)
            web_and_api_project(session, "market")
            program = session.launch()
            run = program.find("button", "Run Both in market")

            def shown(*names):
                return [node.name for name in names for node in program.find_all(None, name) if node.is_visible()]

            secondary_click(program, run)
            self.assertTrue(eventually(lambda: shown("Run market: Frontend", "Run market: Backend"), 10), "the run menu never opened")
            self.assertEqual(shown("Open Terminal Here", "Reveal in Files"), [], "the card's menu opened too")
            program.keys("Escape")
            self.assertTrue(eventually(lambda: not shown("Run market: Frontend", "Run market: Backend", "Open Terminal Here"), 10),
                            "one Escape left a menu open")
            # The card's own menu is still a secondary click away, off the pill.
            secondary_click(program, program.find("button", "market"))
            self.assertTrue(eventually(lambda: shown("Open Terminal Here"), 10), "the card's menu never opened")
            self.assertEqual(shown("Run market: Frontend", "Run market: Backend"), [])
            self.assertEqual(session.complaints(), [])


class AnUnreadableStatus(unittest.TestCase):
    def test_a_status_git_cannot_read_is_said_and_offers_nothing_to_change(self):
        with Session() as session:
            folder = committed_shop(session)
            env = session.env
            (folder / "Procfile").write_text("web: sleep 601\n")
            session.write("shop/new.txt", "new\n")
            (folder / ".git" / "index").write_bytes(b"garbage in the index\n")

            program = session.launch()
            # The card does not call it clean.
            program.wait_text("git · ?")
            self.assertNotIn("git · clean", program.texts())
            program.click("button", "shop")
            program.click("button", "Git", last=True)
            said = program.wait_text("Couldn't read this repository's status:")
            self.assertIn("index file", said)
            program.screenshot("git-tab-unreadable-status")
            buttons = program.button_names()
            for control in ("Stage all changes", "Commit all", "Fetch", "Pull", "Push", "History"):
                self.assertNotIn(control, buttons, f"{control} is offered on a status nobody could read")
            self.assertFalse([text for text in program.texts() if "changed file" in text])
            self.assertEqual((folder / ".git" / "index").read_bytes(), b"garbage in the index\n")

            # Once git can read it again, the tab lists the changes and offers what to do.
            (folder / ".git" / "index").unlink()
            git(folder, "reset", "-q", env=env)
            program.click("button", "Try again")
            program.wait_text("2 changed files")
            program.find("button", "Push")
            program.wait_gone(None, "Try again")
            self.assertEqual(session.complaints(), [])


if __name__ == "__main__":
    unittest.main()
