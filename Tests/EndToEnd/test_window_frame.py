"""The window's frame at the sizes people use: at its narrowest (960 x 640) the project's AI
panel narrows the page and never widens the window, and the window's own buttons stay on
screen, reachable and in place while a sheet or the first-run walkthrough is open (a long
install runs in a sheet, and the window must still minimise and close)."""

import time
import unittest

from brantic_e2e import Session, eventually

WINDOW_BUTTONS = ("Minimize", "Maximize", "Close")


def resize(program, width, height):
    for window in program.session.xdotool_output("search", "--onlyvisible", "--pid", str(program.process.pid)).split():
        program.session.xdotool("windowsize", window, str(width), str(height))
    if not eventually(lambda: program.window_geometry()[2:] == (width, height), 10):
        raise AssertionError(f"the window did not take {width} x {height}: {program.window_geometry()}")


class WindowFrame(unittest.TestCase):
    def test_the_ai_panel_leaves_the_narrowest_window_as_wide_as_it_was(self):
        with Session() as session:
            session.plain_project("shop")
            program = session.launch()
            program.find("button", "shop")
            resize(program, 960, 640)
            program.click("button", "shop")

            program.click("button", "Ask AI")
            program.find("button", "Hide AI")
            time.sleep(1.0)  # the panel opens on a spring
            self.assertEqual(program.window_geometry()[2], 960, "Ask AI widened the window")
            program.screenshot("narrowest-with-ai-panel")

            program.click("button", "Hide AI")
            program.find("button", "Ask AI")
            time.sleep(1.0)
            self.assertEqual(program.window_geometry()[2], 960, "the window stayed wider after Hide AI")

    def test_the_window_buttons_stay_while_a_sheet_is_open(self):
        with Session() as session:
            session.plain_project("shop")
            program = session.launch()
            program.find("button", "shop")
            search = program.find("text", "Search projects").extents()
            for name in WINDOW_BUTTONS:
                program.find("button", name)

            program.click("button", "Add a project")
            program.click("button", "New folder…")
            program.wait_text("Create a folder or clone a repository.")
            for name in WINDOW_BUTTONS:
                self.assertTrue(program.find("button", name, timeout=5).is_sensitive(), name)
            self.assertEqual(program.find("text", "Search projects").extents(), search, "the header moved")
            program.screenshot("window-buttons-over-a-sheet")

            # Above the sheet's scrim: a click on Close reaches the button, and the window goes
            # (the application stays in the tray).
            program.pointer_click(program.find("button", "Close"))
            self.assertTrue(eventually(lambda: not program.windows(), 10), "Close under a sheet did nothing")
            self.assertTrue(program.alive())

    def test_the_window_buttons_stay_over_the_walkthrough(self):
        with Session(settings={"onboardingCompleted": False}) as session:
            program = session.launch()
            program.wait_text("Welcome to Brantic")
            for name in WINDOW_BUTTONS:
                self.assertTrue(program.find("button", name, timeout=5).is_sensitive(), name)
            program.screenshot("window-buttons-over-the-walkthrough")
            program.pointer_click(program.find("button", "Close"))
            self.assertTrue(eventually(lambda: not program.windows(), 10), "Close over the walkthrough did nothing")


if __name__ == "__main__":
    unittest.main()
