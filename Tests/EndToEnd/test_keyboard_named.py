"""A person who uses only the keyboard and a screen reader hears which item a control acts on and
what it did, and finds what opens where the keys are. "Ask AI" on a project's page opens the AI
panel into its task field, which says the panel opened, and the panel comes next after the
page's header, before the tabs (a terminal there keeps Tab); closed, the panel gives the focus
back to the pill and its controls leave the tree. On the Tasks page each "Ask AI" names its task, a task's notes are read with
its box, and the composer's notes come before Add. A filter ticked in "Filter projects" says
what it leaves, and the button says how many filters are on. Run's menu opens with the Menu key
and Shift+F10, as its description says. The folders view names each row's controls after their
project and offers no chevron where none is drawn. Real key presses only; after every key the
focus is on something they can name."""

import os
import unittest

from brantic_e2e import Keyboard, Session, eventually, heard, web_and_api_project

PANEL_FIRST_CONTROL = "Open the AI page"


class KeyboardNamed(unittest.TestCase):
    def test_ask_ai_opens_into_the_panel_and_gives_the_focus_back_as_it_closes(self):
        with Session() as session:
            session.plain_project("shop")
            program, keys = self.start(session, "shop")
            keys.tab_to("shop", role="button", presses=60)
            keys.press("Return")
            keys.wait(lambda node: node.role == "heading" and node.name == "shop", "the page starts on its title")
            # A terminal on the tab shown, which keeps Tab for its shell.
            keys.tab_to("Terminal", role="radio button", presses=20)
            keys.press("space")
            keys.tab_to("Open terminal", presses=10)
            keys.press("Return")
            keys.wait(lambda node: node.name == "Terminal in shop", "the new terminal takes the focus")
            keys.press("shift+F6")

            # Ask AI opens the panel into its task field, which says so.
            keys.tab_to("Ask AI", key="shift+Tab", presses=20)
            keys.press("Return")
            field = program.wait_heard("Opened the AI panel for shop.")
            self.assertEqual((field.role, field.name), ("text", "Task"))
            # The panel follows the header's controls, before the tabs and the terminal.
            keys.tab_to("Hide AI", key="shift+Tab", presses=6)
            self.assertEqual(keys.press("Tab").name, PANEL_FIRST_CONTROL)
            keys.tab_to("Overview", role="radio button", presses=20, passing=("Terminal in shop",))
            keys.tab_to("Start", key="shift+Tab", presses=6)

            # Closed from inside, the panel gives the focus back to the pill that opens it.
            keys.tab_to("Close the AI panel", key="shift+Tab", presses=20)
            keys.press("Return")
            keys.wait(lambda node: node.name == "Ask AI", "the focus goes back to Ask AI")
            # Closed, its controls are gone for a screen reader too, as they are from the screen.
            self.assertTrue(eventually(lambda: not program.find_all("button", "Close the AI panel")),
                            "the closed panel's controls are still in the tree")
            # Opened and hidden again from the pill, the pill keeps it.
            keys.press("Return")
            program.wait_heard("Opened the AI panel for shop.")
            keys.tab_to("Hide AI", key="shift+Tab", presses=6)
            keys.press("Return")
            keys.wait(lambda node: node.name == "Ask AI", "Hide AI, now Ask AI, keeps the focus")

    def test_each_task_says_its_notes_and_its_ask_ai_names_it(self):
        with Session() as session:
            session.plain_project("shop")
            program, keys = self.start(session, "shop")
            keys.go_to("Tasks")
            keys.tab_to("Task title", role="text", presses=30)
            keys.type("Write the docs")
            # The notes come before Add, which adds them with the title.
            self.assertEqual(keys.press("Tab").name, "shop")
            notes = keys.press("Tab")
            self.assertEqual((notes.role, notes.name), ("text", "Notes (optional)"))
            keys.type("Cover the setup")
            self.assertEqual(keys.press("Tab").name, "Add")
            keys.press("Return")
            program.wait_heard("Added \u201cWrite the docs\u201d to shop")
            self.assertEqual(session.stored_task("Write the docs").get("notes"), "Cover the setup")
            keys.tab_to("Task title", role="text", key="shift+Tab", presses=10)
            keys.type("Tidy the shelf")
            keys.press("Return")
            program.wait_text("Tidy the shelf")

            # A task's box reads its notes after its title; its Ask AI names it.
            box = keys.tab_to("Write the docs", role="check box", presses=20)
            self.assertIn("Cover the setup", heard(box))
            self.assertEqual(keys.press("Tab").name, "Ask AI about \u201cWrite the docs\u201d")
            keys.tab_to("Ask AI about \u201cTidy the shelf\u201d", presses=6)
            self.assertNotIn("Ask AI", program.button_names())

    def test_a_filter_says_what_it_leaves_and_the_button_how_many_are_on(self):
        with Session() as session:
            session.plain_project("api")
            session.write("site/package.json", '{"name":"site","scripts":{"dev":"vite"},"devDependencies":{"vite":"5"}}')
            (session.projects / "site" / "node_modules").mkdir()
            program, keys = self.start(session, "site")
            keys.tab_to("Filter projects", presses=30)
            keys.press("Return")
            keys.tab_to("Backend", role="check box", presses=20)
            keys.press("space")
            program.wait_heard("1 project matches")
            keys.press("Escape")
            button = keys.wait(lambda node: node.name == "Filter projects", "Escape gives the focus back")
            self.assertIn("1 filter on", heard(button))
            program.wait_gone("button", "site")

    def test_runs_menu_opens_from_the_keyboard(self):
        with Session() as session:
            web_and_api_project(session, "market", "require('http').createServer().listen(0);\n")
            program, keys = self.start(session, "market")
            run = keys.tab_to("Run Both in market", presses=60)
            self.assertIn("Shift+F10", heard(run))
            self.assertNotIn("Click", heard(run))
            for key in ("Menu", "shift+F10"):
                keys.press(key)
                item = keys.wait(lambda node: node.name in ("Run market: Frontend", "Run market: Backend", "Run market: Both"), f"{key} opens the run menu")
                self.assertEqual(item.role, "push button")
                keys.press("Escape")
                keys.wait(lambda node: node.name == "Run Both in market", "Escape gives the focus back to Run")
            self.assertEqual(session.processes_in(session.projects / "market"), [], "nothing ran")

    def test_the_folders_view_names_its_rows_controls_and_offers_no_chevron_not_drawn(self):
        with Session(settings={"viewMode": "folders"}) as session:
            session.plain_project("shop")
            session.plain_project("tools/cli")
            (session.projects / "b").mkdir()
            os.symlink(session.projects / "tools", session.projects / "lnk")
            program, keys = self.start(session, "shop")
            program.wait_text("lnk")
            names = program.button_names()
            for name in ("Run shop", "Pin shop to tray and widget", "Open a terminal in shop", "Open a terminal in b",
                         "Show the folders in tools"):
                self.assertIn(name, names)
            for name in ("Run", "Pin", "Open a terminal here", "Show the folders in b", "Show the folders in lnk"):
                self.assertNotIn(name, names)
            pin = keys.tab_to("Pin shop to tray and widget", presses=60)
            self.assertEqual(heard(pin), "Pin shop to tray and widget", "the pin says nothing twice")

    # Helpers ----------------------------------------------------------------------------------

    def start(self, session, shown):
        """Starts brantic, waits for the project `shown`, and gives the window the keys."""
        program = session.launch()
        keys = Keyboard(program)
        program.find("button", shown)
        program.focus_main_window()
        keys.wait(lambda node: node.name.startswith("All Projects"), "the window starts on its first control")
        return program, keys


if __name__ == "__main__":
    unittest.main()
