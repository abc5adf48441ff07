"""A person copies lines of a diff with the pointer, with real presses, moves and releases: a
drag from one line of the Git tab's diff to another picks the lines between, and leaves the
window where it is; Ctrl+C puts their text on the clipboard, and so does Copy in the menu a
secondary click on a picked line opens. What was copied is pasted into the commit's description,
the way a person would look at it."""

import unittest

from brantic_e2e import Session, eventually, git
from test_git_tab import committed_project

NOTES = "".join(f"line {number}\n" for number in range(1, 9))


def middle_left(node, dx=40):
    """A point `dx` into the node from its left edge, halfway down, in the main window."""
    x, y, _, height = node.extents()
    return x + dx, y + height // 2


class CopyingDiffLines(unittest.TestCase):
    def test_lines_picked_with_a_drag_are_copied_by_ctrl_c_and_by_the_menu(self):
        with Session() as session:
            session.write("shop/notes.md", NOTES)
            folder = committed_project(session, "shop")
            session.write("shop/notes.md", NOTES.replace("line 3\nline 4\nline 5\n",
                                                         "changed 3\nchanged 4\nchanged 5\n"))
            program = session.launch()
            program.resize(1280, 800)
            program.click("button", "shop")
            program.click("button", "Git", last=True)
            program.act(program.find("panel", "notes.md, Modified"), "click")
            program.wait_text("+changed 5")
            description = program.find("text", "Description")
            origin = program.window_origin()

            # From the middle of one added line to the middle of the last one.
            program.pointer_drag(middle_left(program.find(None, "+changed 3")),
                                 middle_left(program.find(None, "+changed 5"), 120))
            self.assertFalse(eventually(lambda: program.window_origin() != origin, 2),
                             "the drag over the diff moved the window")
            program.focus_main_window()
            program.keys("ctrl+c")
            self.assertEqual(self.pasted(program, description), "+changed 3\n+changed 4\n+changed 5")

            # Other lines, picked upwards, copied from the menu of a secondary click on one of them.
            program.pointer_drag(middle_left(program.find(None, "-line 4")), middle_left(program.find(None, "-line 3")))
            program.pointer_to(program.find(None, "-line 4"))
            session.xdotool("click", "3")
            program.click("menu item", "Copy")
            self.assertEqual(self.pasted(program, description), "-line 3\n-line 4")
            program.screenshot("git-diff-lines-picked")
            self.assertEqual(program.window_origin(), origin)
            self.assertEqual(git(folder, "status", "--porcelain", env=session.env), " M notes.md\n")
            self.assertEqual(session.complaints(), [])

    def pasted(self, program, description):
        """What the clipboard holds, pasted into the empty description."""
        program.focus(description)
        program.keys("ctrl+a", "Delete", "ctrl+v")
        seen = []

        def arrived():
            seen[:] = [description.text()]
            return seen[0] != ""
        eventually(arrived, 10)
        return seen[0]


if __name__ == "__main__":
    unittest.main()
