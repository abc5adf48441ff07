"""A person who uses only the keyboard and a screen reader works in a project's Git tab: real
key presses, no pointer, no accessible actions, and after every key the focus is on something
they can name, never on nothing or a bare container. The changes are one stop of Tab, whose
arrows go from change to change, each read as its file, what changed and whether it is staged;
a key acts on the change whose box has the focus, and the arrows only look around; every
change's diff can be shown, and a long one read to its last line; the branch menu and the New
branch dialog give the focus back to the branch menu, and the dialog takes it straight from the
menu; a name git would refuse keeps the dialog, with the name, saying why; a commit and a
branch switch are heard, and one Space on the stage-all box is heard as one tick."""

import unittest

from brantic_e2e import Events, Keyboard, Session, eventually, git, heard

LINES = 200


def open_the_git_tab(program, keys, shown):
    """From the home page to the shop's Git tab, by keys alone, until it shows `shown`."""
    program.focus_main_window()
    keys.tab_to("shop")
    keys.press("Return")
    program.wait_text("What's inside")
    keys.tab_to("Git", role="radio button")
    keys.press("space")
    program.wait_text(shown)


def changes_project(session):
    """A repository on main with two more branches and five changes: CHANGELOG.md (the first
    listed, LINES lines), README.md, config.ini and package.json staged, .gitignore untracked."""
    folder = session.plain_project("shop")
    env = session.env
    git(folder, "init", "-q", "-b", "main", env=env)
    git(folder, "add", "Procfile", env=env)
    git(folder, "commit", "-q", "-m", "first", env=env)
    for branch in ("feature", "fix/login"):
        git(folder, "branch", branch, env=env)
    session.write("shop/CHANGELOG.md", "".join(f"line {number}\n" for number in range(1, LINES + 1)))
    session.write("shop/README.md", "the shop\n")
    session.write("shop/config.ini", "[shop]\n")
    session.write("shop/package.json", '{"name": "shop"}\n')
    git(folder, "add", "CHANGELOG.md", "README.md", "config.ini", "package.json", env=env)
    session.write("shop/.gitignore", "node_modules/\n")
    return folder


class KeyboardInTheGitTab(unittest.TestCase):
    def test_the_git_tab_from_the_keyboard_alone(self):
        with Session() as session:
            (session.home / ".gitconfig").write_text("[user]\n\tname = Robin Quill\n\temail = robin@example.com\n")
            self.session = session
            self.shop = changes_project(session)
            self.program = session.launch()
            self.keys = Keyboard(self.program)
            self.open_the_git_tab()

            self.arrows_only_look_around()
            self.keys_act_on_the_focused_change()
            self.the_first_change_and_a_long_diff_are_read()
            self.a_commit_is_heard()
            self.the_branch_menu_gives_the_focus_back()
            self.the_new_branch_dialog_gives_the_focus_back()
            self.one_space_ticks_stage_all_once()
            self.assertEqual(session.complaints(), [])

    def open_the_git_tab(self):
        open_the_git_tab(self.program, self.keys, "5 changed files")

    def arrows_only_look_around(self):
        keys = self.keys
        box = keys.tab_to("Stage all changes", role="check box", presses=60)
        self.assertFalse(box.is_checked())
        keys.press("Down", "Up")
        # Tab and back: the keys before them have been taken.
        keys.press("Tab")
        keys.tab_to("Stage all changes", key="shift+Tab")
        self.assertFalse(self.program.find("check box", "Stage all changes").is_checked(),
                         "an arrow key ticked the stage-all box")
        self.assertEqual(self.status(), ["A  CHANGELOG.md", "A  README.md", "A  config.ini", "A  package.json",
                                         "?? .gitignore"], "an arrow key staged or unstaged changes")

    def keys_act_on_the_focused_change(self):
        program, keys = self.program, self.keys
        # Each change reads as its file, what changed and whether it is staged; the arrows go
        # from change to change, and the one whose box has the focus is picked.
        first = keys.tab_to("CHANGELOG.md")
        self.assertIn("Added, staged", heard(first))
        last = keys.tab_to(".gitignore", key="Down", presses=6)
        self.assertIn("Untracked, not staged", heard(last))
        self.assertFalse([name for name in self.program.button_names() if name.startswith(("Stage ", "Unstage "))
                          and name != "Stage all changes"], "a box reads as a command")
        program.wait_text("+node_modules/")
        # Up to another change's box: Space acts on that one, not on the one picked before.
        keys.tab_to("package.json", key="Up")
        program.wait_text('+{"name": "shop"}')
        keys.press("space")
        self.assertTrue(eventually(lambda: "?? package.json" in self.status(), 15), self.status())
        self.assertEqual(self.status(), ["A  CHANGELOG.md", "A  README.md", "A  config.ini", "?? .gitignore",
                                         "?? package.json"])
        program.wait_heard("Unstaged package.json")
        program.wait_heard("Untracked, not staged")
        # Delete offers to discard the change whose box has the focus.
        box = keys.tab_to(".gitignore", key="Up")
        program.wait_text("+node_modules/")
        keys.press("Delete")
        program.wait_text("Discard changes to .gitignore?")
        keys.press("Escape")
        program.wait_gone(None, "Discard changes to .gitignore?")
        back = keys.wait(lambda node: node.name == ".gitignore", "Escape gives the focus back to the box")
        self.assertEqual(back.extents(), box.extents())

    def the_first_change_and_a_long_diff_are_read(self):
        program, keys = self.program, self.keys
        keys.tab_to("README.md", key="Up")
        program.wait_text("+the shop")
        # Up from the second change picks the first, and shows its diff.
        keys.press("Up")
        keys.wait(lambda node: node.name == "CHANGELOG.md", "Up moves to the first change")
        program.wait_text("+line 1")
        keys.press("End", "Home")
        keys.wait(lambda node: node.name == "CHANGELOG.md", "Home moves to the first change")

        # Right goes from a change to its diff, at its first line; the box says so.
        self.assertIn("Right arrow", heard(keys.now()))
        first = keys.press("Right")
        self.assertEqual(first.name, "diff --git a/CHANGELOG.md b/CHANGELOG.md")
        # Down reads it line by line, Page Down a screenful at a time, to its last line.
        read = [first.name]
        for key in ("Down",) * 8 + ("Page_Down",) * 30:
            node = keys.press(key)
            self.assertTrue(node.name.startswith(("diff", "new", "index", "---", "+++", "@@", "+line")),
                            f"{key} left the diff for {node}")
            if node.name == read[-1]:
                break
            read.append(node.name)
        self.assertEqual(read[-1], f"+line {LINES}", f"the diff's last line was never read: {read[-5:]}")
        self.assertEqual(read[6:9], ["+line 1", "+line 2", "+line 3"], "Down does not read line by line")
        # Page Up goes back a screenful, and every line on the way is on screen to be read.
        shown = set(program.texts())
        for _ in range(40):
            if "+line 1" in shown:
                break
            keys.press("Page_Up")
            shown |= set(program.texts())
        missing = [number for number in range(1, LINES + 1) if f"+line {number}" not in shown]
        self.assertEqual(missing, [], "lines a screen reader never met")
        # The diff is one stop of Tab: the next leaves it, Shift+Tab comes back to the line left.
        left = keys.now()
        after = keys.press("Tab")
        self.assertFalse(after.name.startswith(("+line", "@@")), f"Tab stayed in the diff: {after}")
        self.assertEqual(keys.press("shift+Tab").name, left.name, "Shift+Tab did not come back to the diff")

    def a_commit_is_heard(self):
        program, keys = self.program, self.keys
        keys.tab_to("Summary", role="text")
        keys.type("Add the changelog")
        keys.tab_to("Commit 3 files")
        keys.press("Return")
        self.assertTrue(eventually(lambda: "Add the changelog" in git(self.shop, "log", "--oneline",
                                                                        env=self.session.env), 15))
        program.wait_heard("Committed 3 files")
        keys.now()

    def the_branch_menu_gives_the_focus_back(self):
        program, keys = self.program, self.keys
        menu = keys.tab_to("Branch main", key="shift+Tab", presses=80)
        keys.press("Return")
        # The menu opens on its filter, which finds a branch among many.
        keys.wait(lambda node: node.name == "Filter branches", "the branch menu opens on its filter")
        keys.type("feat")
        program.wait_gone(None, "fix/login")
        choice = keys.press("Down")
        self.assertEqual(choice.name, "feature")
        keys.press("Return")
        self.assertTrue(eventually(lambda: self.current_branch() == "feature", 15), self.current_branch())
        back = keys.wait(lambda node: node.name == "Branch feature", "choosing a branch gives the focus back to the menu")
        self.assertEqual(back.extents()[:2], menu.extents()[:2])
        # Said as a sentence of its own, not run on into what the button says.
        program.wait_heard("Switched to branch feature.")
        # Escape closes it, and the focus is back on the menu too.
        keys.press("Return")
        keys.wait(lambda node: node.name == "Filter branches", "the branch menu opens on its filter")
        keys.press("Tab")
        keys.press("Escape")
        keys.wait(lambda node: node.name == "Branch feature", "Escape gives the focus back to the menu")

    def the_new_branch_dialog_gives_the_focus_back(self):
        program, keys = self.program, self.keys
        self.open_the_new_branch_dialog()
        keys.press("Escape")
        program.wait_gone(None, "Branch name")
        keys.wait(lambda node: node.name == "Branch feature", "Escape gives the focus back to the branch menu")
        self.open_the_new_branch_dialog()
        # A name git would refuse keeps the dialog and the name, and the field says why.
        keys.type("bad name..")
        keys.press("Return")
        field = program.wait_heard("A branch name can't contain spaces.")
        self.assertEqual((field.name, field.text()), ("Branch name", "bad name.."))
        self.assertEqual(git(self.shop, "branch", "--list", "bad*", env=self.session.env), "")
        keys.press("ctrl+a")
        keys.type("topic")
        keys.press("Return")
        self.assertTrue(eventually(lambda: self.current_branch() == "topic", 15), self.current_branch())
        keys.wait(lambda node: node.name == "Branch topic", "Create gives the focus back to the branch menu")
        program.wait_heard("Switched to a new branch topic.")

    def one_space_ticks_stage_all_once(self):
        program, keys = self.program, self.keys
        box = keys.tab_to("Stage all changes", role="check box")
        self.assertFalse(box.is_checked())
        ticks = Events(program, "object:state-changed:checked")
        keys.press("space")
        self.assertTrue(eventually(lambda: self.status() == ["A  .gitignore", "A  package.json"], 15), self.status())
        # Once the tab shows both staged and rests no more, all the box said has been sent.
        program.find("button", "Commit 2 files")
        self.assertTrue(eventually(lambda: program.find("button", "Fetch").is_sensitive(), 15))
        told = ticks.details(lambda node: node.name == "Stage all changes")
        ticks.close()
        self.assertEqual(told, [1], "one Space is heard as one change of the box (1: checked, 0: unchecked)")
        self.assertTrue(program.find("check box", "Stage all changes").is_checked())

    # Helpers ----------------------------------------------------------------------------------

    def open_the_new_branch_dialog(self):
        """From the branch menu's button: the menu, its "New branch…" reached with Down, and the
        dialog, which opens on its name field, straight from the menu: the focus passes by no
        other control on its way, which a screen reader would read out."""
        keys = self.keys
        keys.press("Return")
        # Down goes on from the filter through the branches, and from the last to the item.
        keys.tab_to("New branch…", key="Down", presses=8)
        focus = Events(self.program, "object:state-changed:focused")
        # The focus coming to the item may be told after the listener came: it is no step on the way.
        def told():
            focus.details(lambda node: True)
            return any(node.name == "New branch…" for node in focus.seen)
        eventually(told, 3)
        before = len(focus.seen)
        keys.press("Return")
        field = keys.wait(lambda node: node.name == "Branch name", "the New branch dialog opens on its name field")
        self.assertEqual(field.role, "text")
        came = focus.details(lambda node: True)
        focus.close()
        passed = [node.name for node, gained in list(zip(focus.seen, came))[before:] if gained]
        # Told again on the field as the menu's surface goes, it is still where it landed.
        self.assertEqual(set(passed), {"Branch name"}, f"the focus passed other controls on its way: {passed}")

    def status(self):
        return git(self.shop, "status", "--porcelain", env=self.session.env).splitlines()

    def current_branch(self):
        return git(self.shop, "branch", "--show-current", env=self.session.env).strip()


if __name__ == "__main__":
    unittest.main()
