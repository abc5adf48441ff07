"""A person who uses the keyboard and a screen reader hears where they are and what each row shows.
A page opened from the sidebar, whose row keeps the focus, is heard there (its title and the
headline it opens with), as a settings section chosen from the settings' own rows is, as Ctrl+,
is heard; a screen reader is told through the row's description, which it reads again as it
changes. A project's row in the Folders view and its card on the pinned shelf say after their
name what its card in the grid says: its stack, why its run ended, its changes. A new terminal
is never said to have ended while its shell is still to start. Real key presses only."""

import unittest

from brantic_e2e import Events, Keyboard, Session, eventually, git, heard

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

    def test_a_row_and_a_pinned_card_say_what_the_grid_card_says(self):
        with Session() as session:
            ledger, _ = session.web_service("ledger")
            git(ledger, "init", "-q", "-b", "main", env=session.env)
            for index in range(36):
                session.write(f"ledger/notes{index:02d}.md", "note\n")
            session.write("broken-api/Procfile", "web: sh -c 'echo cannot reach the database >&2; exit 3'\n")
            session.settings.update(pinnedProjectIDs=[str(session.projects / "broken-api")])
            self.program = program = session.launch()
            program.click("button", "Run broken-api", last=True)
            failure = "Exited with code 3: cannot reach the database"
            program.find("button", "Run broken-api", timeout=30)
            grid_card = program.find("button", "broken-api", last=True)
            self.assertTrue(eventually(lambda: failure in grid_card.description, 30), heard(grid_card))
            card_says = heard(grid_card)
            program.focus_main_window()
            self.keys = keys = Keyboard(program)
            # The pinned shelf's card comes before the grid's.
            keys.tab_to("broken-api", role="button", presses=60)
            program.wait_heard(failure)
            self.assertEqual(heard(keys.now()), card_says)
            # In the Folders view, each project's row says it too.
            keys.tab_to("Folders", key="shift+Tab", presses=60)
            keys.press("space")
            row = keys.tab_to("broken-api", role="button", presses=40)
            program.wait_heard(failure)
            self.assertEqual(heard(row), card_says)
            keys.tab_to("ledger", role="button", presses=40)
            for said in ("Backend \u00b7 Procfile", "Git: 38 changes"):
                program.wait_heard(said)
            self.assertEqual(session.complaints(), [])

    def test_a_new_terminal_is_never_heard_as_ended_before_its_shell_has_ended(self):
        with Session() as session:
            session.web_service("ledger")
            self.program = program = session.launch()
            program.find("button", "ledger")
            program.focus_main_window()
            keys = Keyboard(program)
            keys.tab_to("Open a terminal in ledger", presses=60)
            keys.press("Return")
            keys.wait(lambda node: node.name == "Terminal in ledger", "the terminal takes the focus")
            keys.press("shift+F6")
            keys.tab_to("New terminal in ledger", key="shift+Tab")
            names = Events(program, "object:property-change:accessible-name")
            descriptions = Events(program, "object:property-change:accessible-description")
            focus = Events(program, "object:state-changed:focused")
            keys.press("Return")
            focus.wait(lambda node: node.name == "Terminal in ledger (2)", "the new terminal takes the focus", detail=1)
            program.wait_heard("Tab goes to the shell.")
            told = names.told(lambda node: True) + descriptions.told(lambda node: True)
            self.assertEqual([text for text in told if "ended" in (text or "")], [],
                             "a screen reader was told the new terminal's shell had ended")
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
