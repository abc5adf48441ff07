"""Every control a person can operate has a name a screen reader can say, on every main page,
and the main paths work from the keyboard."""

import unittest

from brantic_e2e import Session, eventually


class Accessibility(unittest.TestCase):
    def test_every_control_on_the_main_pages_has_a_name(self):
        with Session() as session:
            session.web_service("alpha-web")
            session.write("beta-api/Procfile", "web: sleep 600\n")
            session.write("tools/cli/Procfile", "web: sleep 600\n")
            session.write("tools/lib/Procfile", "web: sleep 600\n")
            program = session.launch()
            program.find("button", "alpha-web")

            unnamed = {}

            def check(page):
                # A page names its controls as it builds them, and the page it replaces may
                # list its own for a moment while they cross-fade: what stays is a fault.
                if not eventually(lambda: not program.unnamed_controls(), 3):
                    unnamed[page] = program.unnamed_controls() or ["(gone at the last look)"]

            check("home")
            for filter_row in ("Pinned", "Running", "Full-stack", "Flutter", "All Projects"):
                program.click("button", filter_row)
                program.wait_text(filter_row)
                check(filter_row)
            program.click("button", "Folders")
            program.find("button", "tools")
            check("folders view")
            program.click("button", "Cards")
            # The outline's row of the same name may linger while the views cross-fade.
            program.wait_text("Collection · 2 projects")
            eventually(lambda: len(program.find_all("button", "tools")) == 1)
            program.click("button", "tools")
            program.find("button", "cli")
            check("collection page")
            program.click("button", "Back to projects")
            program.click("button", "alpha-web")
            for tab in ("Overview", "Tasks", "Terminal", "Logs", "Git", "Files"):
                # The page's tab, not the sidebar's row of the same name.
                program.click("button", tab, last=True)
                check(f"project page, {tab} tab")
            for page in ("Tasks", "AI Assistant", "Profile and settings"):
                program.click("button", page)
                check(page)
            program.click("button", "All Projects")
            program.click("button", "Filter projects")
            check("filter panel")

            self.assertEqual(unnamed, {}, "controls without a name:\n" + "\n".join(
                f"{page}: {where}" for page, places in unnamed.items() for where in places))

    def test_a_card_opens_from_the_keyboard_and_escape_closes_a_dialog(self):
        with Session() as session:
            session.plain_project("alpha-web")
            program = session.launch()
            card = program.find("button", "alpha-web")
            program.focus_main_window()
            # Tab through the window until the card has the focus, then Enter opens it.
            for _ in range(40):
                if card.states().contains(__import__("pyatspi").STATE_FOCUSED):
                    break
                program.keys("Tab")
            self.assertTrue(card.states().contains(__import__("pyatspi").STATE_FOCUSED),
                            "Tab never reaches the project card")
            program.keys("Return")
            program.find("button", "Logs")

            # The add menu's "New folder…" opens a dialog; Escape closes it.
            program.click("button", "Back to projects")
            program.click("button", "Add a project")
            check_menu = program.unnamed_controls()
            self.assertEqual(check_menu, [], "unnamed controls in the add menu")
            program.click("button", "New folder…")
            program.wait_text("Add project")
            program.keys("Escape")
            self.assertTrue(eventually(lambda: "Add project" not in program.texts(), 10),
                            "Escape left the dialog open")


if __name__ == "__main__":
    unittest.main()
