"""The window's frame at the sizes people use: at its narrowest (960 x 640) the project's AI
panel narrows the page and never widens the window, and its pill keeps to the header's row; the
terminal's frame ends inside the smallest window and the Overview takes the pane's width as the
other tabs do; long names give way before they reach the window's own buttons or widen the
sidebar, a long failure wraps or is cut and never widens the window, whatever the desktop's text
size, and those buttons stay on screen, reachable and in place while a sheet or the first-run
walkthrough is open (a long install runs in a sheet, and the window must still minimise and
close)."""

import time
import unittest

from brantic_e2e import Session, button_of_toast, eventually
from desktop_settings import the_desktop

WINDOW_BUTTONS = ("Minimize", "Maximize", "Close")
LONG_PROJECT = "customer-onboarding-experience-redesign-for-enterprise-accounts-2026"
# 150 characters.
LONG_DISPLAY_NAME = ("Maximiliana Alexandrina Konstantinopoulou-Wolfeschlegelsteinhausenberger of the Very Long "
                     "Display Names Society, Department of Edge Cases, Unit 2026-B")
SIDEBAR_WIDTH = 240
# What the breadcrumb capsule draws after its last crumb's text: the crumb's inset and its own.
CAPSULE_END = 18
# The page's inset below its content, and what a terminal filling the page leaves between its
# text and that inset: its inner padding, its frame and less than a row.
PAGE_INSET = 32
TERMINAL_SLACK = 28
# A target card's content inset.
CARD_INSET = 14
# The desktop's "Large Text".
LARGE_TEXT = 1.5
MISSING_CONFIG = "Error: Cannot find module ./config/database.json"


def right_edge(node):
    x, _, width, _ = node.extents()
    return x + width


def shop_page(session, width, height):
    """The program on the page of a plain project "shop", its window `width` x `height`."""
    session.plain_project("shop")
    program = session.launch()
    program.find("button", "shop")
    program.resize(width, height)
    program.click("button", "shop")
    return program


def middle(node):
    _, y, _, height = node.extents()
    return y + height / 2


class WindowFrame(unittest.TestCase):
    def test_the_ai_panel_leaves_the_narrowest_window_as_wide_as_it_was(self):
        with Session() as session:
            program = shop_page(session, 960, 640)

            program.click("button", "Ask AI")
            program.find("button", "Hide AI")
            time.sleep(1.0)  # the panel opens on a spring
            self.assertEqual(program.window_geometry()[2], 960, "Ask AI widened the window")
            # Its pill keeps to the header's row of controls, beside the others.
            self.assertTrue(eventually(lambda: abs(middle(program.find("button", "Hide AI"))
                                                   - middle(program.find("button", "Open a terminal here"))) <= 2, 5),
                            "Hide AI took a line of its own")
            program.screenshot("narrowest-with-ai-panel")

            program.click("button", "Hide AI")
            program.find("button", "Ask AI")
            time.sleep(1.0)
            self.assertEqual(program.window_geometry()[2], 960, "the window stayed wider after Hide AI")

    def test_the_terminal_ends_inside_the_narrowest_window(self):
        with Session() as session:
            program = shop_page(session, 960, 640)
            program.click("button", "Terminal", last=True)
            program.click("button", "Open terminal")
            terminal = program.find(None, "Terminal in shop")

            # Its frame ends above the window's bottom edge, the page's inset below it, as the Logs
            # tab's box does.
            def text_bottom():
                _, y, _, height = terminal.extents()
                return y + height

            inside = eventually(lambda: PAGE_INSET <= 640 - text_bottom() <= PAGE_INSET + TERMINAL_SLACK, 5)
            program.screenshot("narrowest-terminal")
            self.assertTrue(inside, f"the terminal's text ends at {text_bottom()} in a window 640 high")

    def test_the_overview_takes_the_panes_width_as_the_other_tabs_do(self):
        with Session() as session:
            program = shop_page(session, 1440, 900)
            program.wait_text("What's inside")
            card_end = right_edge(program.find("button", "Open a terminal in this folder"))
            program.click("button", "Terminal", last=True)
            tabs_end = right_edge(program.find("button", "New terminal in shop"))
            # The Overview's card reaches where the Terminal tab's row does, its content inset
            # inside its edge.
            self.assertLessEqual(abs(card_end + CARD_INSET - tabs_end), 2,
                                 f"the Overview ends at {card_end + CARD_INSET}, the Terminal tab at {tabs_end}")

    def test_a_long_project_name_gives_way_before_the_window_buttons(self):
        with Session() as session:
            session.plain_project(LONG_PROJECT)
            program = session.launch()
            program.resize(960, 640)
            program.click("button", LONG_PROJECT)
            program.click("button", "Ask AI")
            program.find("button", "Hide AI")
            minimize = program.find("button", "Minimize").extents()[0]

            def crumb():
                # The current crumb, in the header; a screen reader still hears the whole name.
                labels = sorted(program.find_all("label", LONG_PROJECT), key=lambda label: label.extents()[1])
                return labels[0] if labels and labels[0].extents()[1] < 54 else None

            current = eventually(crumb)
            self.assertIsNotNone(current, "the page's crumb never named the project")
            ends_in_room = eventually(lambda: right_edge(current) + CAPSULE_END <= minimize, 5)
            program.screenshot("long-project-name-at-the-narrowest")
            self.assertTrue(ends_in_room, f"the breadcrumb ends at {right_edge(current) + CAPSULE_END}, under the "
                                          f"window's buttons from {minimize}")
            self.assertLess(right_edge(program.find("button", "Projects")), current.extents()[0])

    def test_a_long_failure_leaves_the_narrowest_window_as_wide_as_it_was_at_every_text_size(self):
        for scale in (1.0, LARGE_TEXT):
            with self.subTest(text_scale=scale), Session() as session:
                the_desktop().set(text_scale=scale)
                try:
                    session.write("dbapp/Procfile", f"web: echo '{MISSING_CONFIG}'; exit 1\n")
                    program = session.launch()
                    program.find("button", "dbapp")
                    program.resize(960, 640)
                    program.click("button", "dbapp")
                    program.click("button", "Run")

                    # The page's status and the toast say it whole within the window: they wrap
                    # or are cut, never widen it.
                    toast = program.wait_toast(f"dbapp stopped: Exited with code 1: {MISSING_CONFIG}", timeout=30)
                    close = button_of_toast(toast, "Dismiss message")
                    self.assertTrue(eventually(lambda: close.extents()[2] > 0, 10), "the toast was never laid out")
                    program.wait_text(f"Exited with code 1: {MISSING_CONFIG}", contains=False)
                    program.screenshot(f"long-failure-at-the-narrowest-{scale}")
                    self.assertEqual(program.window_geometry()[2], 960, "the failure widened the window")
                    self.assertLessEqual(sum(close.extents()[0::2]), 960, "the toast's button is off the window")

                    # The card and the run pill say it on the home page; the window stays.
                    program.go("All Projects")
                    program.find("button", "Run dbapp")
                    program.wait_text(f"Exited with code 1: {MISSING_CONFIG}", contains=False)
                    program.screenshot(f"long-failure-home-at-the-narrowest-{scale}")
                    self.assertEqual(program.window_geometry()[2], 960, "the failure widened the window")
                finally:
                    the_desktop().set(text_scale=1.0)

    def test_a_long_display_name_leaves_the_sidebar_its_width(self):
        with Session(display_name=LONG_DISPLAY_NAME) as session:
            session.plain_project("shop")
            program = session.launch()
            program.resize(960, 640)
            program.wait_text("1 project")
            program.screenshot("long-display-name-home")
            self.assertLessEqual(right_edge(program.find("button", "Profile and settings")), SIDEBAR_WIDTH)
            self.assertLessEqual(right_edge(program.find("text", "Search projects")),
                                 program.find("button", "Minimize").extents()[0], "the search lies under the window's buttons")

            program.click("button", "Profile and settings")
            program.wait_text("You, at a glance")
            self.assertLessEqual(right_edge(program.find("button", "Profile and settings")), SIDEBAR_WIDTH)
            self.assertGreaterEqual(program.find("button", "Profile", last=True).extents()[0], SIDEBAR_WIDTH,
                                    "the settings' rail starts inside the sidebar")

    def test_the_window_buttons_stay_while_a_sheet_is_open(self):
        with Session() as session:
            session.plain_project("shop")
            program = session.launch()
            program.find("button", "shop")
            places = {name: program.find("button", name).extents() for name in WINDOW_BUTTONS}

            program.click("button", "Add a project")
            program.click("button", "New folder…")
            program.wait_text("Create a folder or clone a repository.")
            # The header the sheet covers (its search field) is hidden from the tree; the
            # buttons above the sheet stay where they were, and usable.
            for name in WINDOW_BUTTONS:
                button = program.find("button", name, timeout=5)
                self.assertTrue(button.is_sensitive(), name)
                self.assertEqual(button.extents(), places[name], f"{name} moved")
            self.assertEqual(program.find_all("text", "Search projects"), [], "the covered search is in the tree")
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
