"""A person who uses the keyboard and a screen reader hears where they are and what each row shows.
A page opened from the sidebar, whose row keeps the focus, is heard there (its title and the
headline it opens with), as a settings section chosen from the settings' own rows is, as Ctrl+,
is heard; a screen reader is told through the row's description, which it reads again as it
changes. Real key presses only."""

import unittest

from brantic_e2e import Events, Keyboard, Session

VITE = '{"scripts": {"dev": "vite"}, "devDependencies": {"vite": "5"}}'


class ScreenReaderPages(unittest.TestCase):
    def test_a_page_changed_from_the_sidebar_or_a_settings_row_is_heard(self):
        with Session() as session:
            session.write("atlas/package.json", VITE)
            session.web_service("ledger")
            self.program = program = session.launch()
            program.click("button", "Run ledger")
            program.find("button", "Stop ledger", timeout=30)
            program.focus_main_window()
            self.keys = keys = Keyboard(program)
            keys.wait(lambda node: node.name.startswith("All Projects"), "the window starts on its first control")

            for row, said in (("Tasks", "Tasks: All caught up"), ("Running…", "Running: 1 service running"),
                              ("All Projects…", "Projects: 2 projects \u00b7 1 running")):
                keys.tab_to(row, key="Tab" if row == "Tasks" else "shift+Tab", presses=10)
                self.heard_on_return(said)
            keys.press("ctrl+comma")
            self.program.wait_heard("Settings: The basics")
            for row, said in (("Git", "Settings: Git, your way"), ("Appearance", "Settings: Make it yours"),
                              ("Projects", "Settings: Your projects")):
                keys.tab_to(row, key="shift+Tab" if row == "Git" else "Tab", presses=10, role="button")
                self.heard_on_return(said)
            self.assertEqual(session.complaints(), [])

    def heard_on_return(self, said):
        """Return on the focused row opens its page, which is heard there: the row, which keeps
        the focus, tells a screen reader `said` as its new description."""
        row = self.keys.now()
        told = Events(self.program, "object:property-change:accessible-description")
        self.keys.press("Return")
        told.wait(lambda node: node.name == row.name, f"Return on {row.name!r} is heard")
        self.assertTrue(any(said in (text or "") for text in told.told(lambda node: node.name == row.name)),
                        f"{row.name!r} said {told.told(lambda node: node.name == row.name)}, not {said!r}")
        self.assertEqual(self.keys.now().name, row.name, "the row keeps the focus")
        told.close()


if __name__ == "__main__":
    unittest.main()
