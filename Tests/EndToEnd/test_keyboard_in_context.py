"""A person who uses the keyboard and a screen reader hears what each control acts on and what it
did. A suggestion's button names its suggestion, a Running card's Open its project, a project's
section of tasks its Open; "Stop all" says what it stopped where the focus goes; a search on a
page of some projects says which it searched, and Escape clears it, and says so. The task form's
project menu marks the project picked, takes typed letters, and gives the focus back to its
button, which says the choice. A choice of one among options (the appearance) is one stop of
Tab, whose arrows choose; so are the theme cards. In the AI panel, what a run said as it went
(the task, its steps) is read again with Tab, its answer once, and Escape closes the panel, giving
the focus back to the pill that opened it. Real key presses only."""

import unittest

import brantic_e2e
from brantic_e2e import Events, Keyboard, Session, eventually, heard
from test_ai_assistant import FAKE_CLAUDE

VITE = '{"scripts": {"dev": "vite"}, "devDependencies": {"vite": "5"}}'
TREES = ["alder", "aspen", "beech", "birch", "cedar", "cherry", "cypress", "elm", "fir", "ginkgo", "hazel",
         "hemlock", "holly", "juniper", "larch", "laurel", "linden", "magnolia", "maple", "oak", "olive", "palm",
         "pine", "poplar", "redwood", "rowan", "spruce", "sumac", "willow", "yew"]


class KeyboardInContext(unittest.TestCase):
    def start(self, session, shown):
        self.program = program = session.launch()
        program.find("button", shown, timeout=60)
        program.focus_main_window()
        self.keys = keys = Keyboard(program)
        keys.wait(lambda node: node.name.startswith("All Projects"), "the window starts on its first control")
        return program, keys

    def open_appearance(self, session):
        """Opens the settings' Appearance page from the keyboard."""
        session.plain_project("alpha")
        program, keys = self.start(session, "alpha")
        keys.press("ctrl+comma")
        program.wait_text("The basics")
        keys.tab_to("Appearance", key="shift+Tab", presses=3)
        keys.press("Return")
        program.wait_text("Make it yours")
        return program, keys

    def test_controls_name_what_they_act_on_and_say_what_they_did(self):
        with Session() as session:
            shop, port = session.web_service("vite-shop")
            ledger, _ = session.web_service("ledger")
            program, keys = self.start(session, "ledger")
            self.assertIn("Turn on: Start with your desktop", program.button_names())
            for name, folder in (("vite-shop", shop), ("ledger", ledger)):
                keys.tab_to(f"Run {name}", role="button", presses=80)
                keys.press("Return")
                self.assertTrue(eventually(lambda folder=folder: session.processes_in(folder), 30), f"{name} never ran")
            program.find("button", f"Open vite-shop at localhost:{port}", timeout=30)

            keys.go_to("Running")
            program.wait_text("2 services running")
            # Each card's Open names its project, as the shelves' do.
            self.assertIn(f"Open vite-shop at localhost:{port}", program.button_names())
            # A search here searches the running projects, and says so; Escape clears it.
            search = keys.press("ctrl+f")
            self.assertEqual(search.name, "Search projects")
            keys.type("zzz")
            program.wait_heard("No running projects match")
            keys.press("Escape")
            program.wait_heard("Search cleared.")
            self.assertEqual(search.text(), "")
            keys.tab_to("Stop all", presses=20)
            keys.press("Return")
            self.assertTrue(eventually(lambda: not session.processes_in(shop) and not session.processes_in(ledger), 30))
            program.wait_heard("Stopped 2 services.", timeout=30)

            # Each project's section of tasks opens its own project.
            keys.go_to("Tasks")
            keys.tab_to("Task title", role="text", presses=30)
            keys.type("Ship it")
            keys.press("Return")
            program.wait_text("Ship it")
            self.assertIn("Open ledger", program.button_names())
            self.assertEqual(session.complaints(), [])

    def test_the_task_forms_project_menu_marks_takes_letters_and_says_the_choice(self):
        with Session() as session:
            for name in TREES:
                session.write(f"{name}/package.json", VITE)
            program, keys = self.start(session, "alder")
            # Down the sidebar: thirty cards lie behind the way back.
            keys.tab_to("Tasks…", presses=12)
            keys.press("Return")
            keys.tab_to("Task title", role="text", presses=30)
            menu = keys.press("Tab")
            self.assertEqual(menu.name, "alder")
            keys.press("Return")
            picked = keys.wait(lambda node: node.name == "alder", "the menu opens on its first project")
            self.assertTrue(picked.states().contains(brantic_e2e.pyatspi.STATE_CHECKED), "the project picked is marked")
            keys.press("m")
            keys.wait(lambda node: node.name == "magnolia", "a letter goes to the first project it begins")
            keys.press("m")
            keys.wait(lambda node: node.name == "maple", "the same letter goes on to the next")
            told = Events(program, "object:state-changed:focused")
            keys.press("Return")
            # The choice is heard on the menu's button, which the focus comes back to.
            keys.wait(lambda node: node.role == "push button" and node.name == "maple", "the button says the choice")
            told.wait(lambda node: node.name == "maple" and node.role == "push button", "the button is heard", detail=1)
            told.close()
            self.assertNotEqual(keys.now().name, "Task title")
            keys.press("Return")
            chosen = keys.wait(lambda node: node.role in ("menu item", "radio menu item") and node.name == "maple"
                               or node.name == "alder", "the menu opens again")
            for _ in range(30):
                if chosen.name == "maple":
                    break
                chosen = keys.press("Down")
            self.assertTrue(chosen.states().contains(brantic_e2e.pyatspi.STATE_CHECKED), "the choice is marked")
            keys.press("Escape")
            self.assertEqual(session.complaints(), [])

    def test_a_choice_of_one_among_options_is_one_stop_whose_arrows_choose(self):
        with Session() as session:
            program, keys = self.open_appearance(session)
            system = keys.tab_to("System", role="radio button", presses=30)
            self.assertTrue(system.is_checked())
            # The appearance is one stop: Tab leaves it, and Shift+Tab comes back to the choice.
            self.assertFalse(keys.press("Tab").name in ("Light", "Dark"), "Tab goes through the appearance")
            self.assertEqual(keys.press("shift+Tab").name, "System")
            for choice in ("Light", "Dark"):
                self.assertEqual(keys.press("Right").name, choice)
            self.assertTrue(eventually(lambda: session.support_json("settings.json").get("appearance") == "dark", 10))
            self.assertTrue(keys.now().is_checked())
            self.assertEqual(keys.press("Right").name, "Dark", "the arrows stay in the group")
            keys.press("Tab")
            self.assertEqual(keys.press("shift+Tab").name, "Dark", "the group's stop is the choice")
            self.assertEqual(session.complaints(), [])

    def test_the_theme_cards_are_one_stop_whose_arrows_choose(self):
        with Session() as session:
            program, keys = self.open_appearance(session)
            card = keys.tab_to("Tolvane Ember theme", role="radio button", presses=30)
            self.assertTrue(card.is_checked(), "the group's stop is the chosen card")
            told = Events(program, "object:state-changed:focused")
            self.assertFalse(keys.press("Tab").name.endswith(" theme"), "Tab goes through the themes")
            self.assertEqual(keys.press("shift+Tab").name, "Tolvane Ember theme")
            self.assertEqual(keys.press("Right").name, "Ocean theme")
            told.wait(lambda node: node.name == "Ocean theme", "the card the arrow chose is heard", detail=1)
            told.close()
            self.assertTrue(eventually(lambda: session.support_json("settings.json").get("theme") == "ocean", 10))
            self.assertTrue(eventually(lambda: keys.now().is_checked(), 10), "the card the arrow went to is chosen")
            self.assertEqual(keys.press("Left").name, "Tolvane Ember theme")
            self.assertEqual(keys.press("Left").name, "Tolvane Ember theme", "the arrows stay in the group")
            keys.press("Right", "Right")
            keys.press("shift+Tab")
            self.assertEqual(keys.press("Tab").name, "Forest theme", "the group's stop is the choice")
            self.assertTrue(eventually(lambda: session.support_json("settings.json").get("theme") == "forest", 10))
            self.assertEqual(session.complaints(), [])

    def test_the_ai_panels_run_is_reached_by_tab_and_escape_closes_the_panel(self):
        with Session() as session:
            session.plain_project("alpha")
            session.tool("claude", FAKE_CLAUDE)
            program, keys = self.start(session, "alpha")
            keys.tab_to("alpha", role="button", presses=60)
            keys.press("Return")
            keys.tab_to("Ask AI", presses=30)
            keys.press("Return")
            keys.wait(lambda node: node.role == "text", "the panel takes the focus where a task is typed")
            keys.type("Check the tests")
            keys.tab_to("Start", presses=10)
            keys.press("Return")
            program.wait_heard("Done", timeout=30)
            keys.tab_to("Close the AI panel", presses=40)
            # From the panel's first control on through its run, as a screen reader hears it.
            told = Events(program, "object:state-changed:focused")
            keys.tab_to("Review changes", presses=30)
            told.wait(lambda node: node.name == "Review changes", "the run's last control is heard", detail=1)
            stops = told.names()
            told.close()
            self.assertIn("Check the tests", stops, "the prompt is reached")
            self.assertTrue([name for name in stops if name.startswith("Bash \u00b7 ")], "the tool step is reached")
            self.assertEqual(stops.count("Added a dark mode toggle to the settings page."), 1, "the answer is one stop")
            told = Events(program, "object:state-changed:focused")
            keys.press("Escape")
            told.wait(lambda node: node.name == "Ask AI", "the focus goes back to what opened the panel", detail=1)
            told.close()
            program.wait_gone("button", "Close the AI panel")
            self.assertEqual(session.complaints(), [])


if __name__ == "__main__":
    unittest.main()
