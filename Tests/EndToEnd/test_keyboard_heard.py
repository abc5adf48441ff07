"""A person who uses only the keyboard and a screen reader hears where they are and what their
keys did. A page that opens (a project, a collection; the new project after Create is
test_keyboard_only's) starts on its title, read as a heading, and the window is called after it;
the projects after "Back to projects" start on the card that was opened. Each card's controls name their project; the filter's options name their group;
the AI panel's controls say what they close and run. What is otherwise only drawn is said where
the focus is: a run started from the tip card, a run stopped in "Running now" (the focus going to
the nearest card), a task handed to the AI, a failed agent's reason, a finished agent's answer,
the Gemini CLI tile's notice. Real key presses only; after every key the focus is on something
they can name."""

import unittest

from brantic_e2e import Keyboard, Session, eventually, heard

# An agent that fails at once for a task that says so, and otherwise answers.
ANSWERING_CLAUDE = r'''#!/usr/bin/env python3
import json, sys
if sys.argv[1:] == ["--version"]:
    print("2.1.0 (Claude Code)"); sys.exit(0)
if "fail" in sys.argv[-1]:
    print("no credits left", file=sys.stderr, flush=True); sys.exit(3)
def say(value):
    print(json.dumps(value), flush=True)
say({"type": "system", "subtype": "init", "session_id": "s-1"})
say({"type": "result", "subtype": "success", "is_error": False, "session_id": "s-1",
     "result": "All tests pass.", "total_cost_usd": 0.01})
'''

BARE_CARD_NAMES = {"Run", "Stop", "Pin to tray and widget", "Unpin", "Open a terminal here"}


class KeyboardHeard(unittest.TestCase):
    def test_a_page_that_opens_says_its_title_and_names_the_window(self):
        with Session() as session:
            self.session = session
            session.web_service("alpha-web")
            session.write("tools/cli/Procfile", "web: sleep 600\n")
            session.write("tools/lib/Procfile", "web: sleep 600\n")
            self.program = program = session.launch()
            self.keys = keys = Keyboard(program)
            program.find("button", "alpha-web")
            program.focus_main_window()
            keys.wait(lambda node: node.name.startswith("All Projects"), "the window starts on its first control")
            self.assertEqual(self.window_names(), ["Projects \u2013 Brantic"])

            # Among the cards' controls, each names its project.
            keys.tab_to("alpha-web", role="button", presses=60)
            self.assertEqual(keys.press("Tab").name, "Run alpha-web")
            keys.tab_to("Pin alpha-web to tray and widget", presses=6)
            keys.tab_to("Open a terminal in alpha-web", presses=3)
            self.assertEqual(BARE_CARD_NAMES & set(program.button_names()), set())

            keys.tab_to("alpha-web", key="shift+Tab", role="button", presses=10)
            keys.press("Return")
            self.page_heard("alpha-web")
            # Tab goes on from the title to the page's controls.
            keys.tab_to("Run", role="button", presses=5)
            self.back_to_projects("alpha-web")
            self.open_from_its_card("tools")
            self.back_to_projects("tools")

            # The filter's options say which group they belong to.
            keys.go_to("All Projects")
            keys.tab_to("Filter projects", presses=20)
            keys.press("Return")
            self.assertEqual(keys.tab_to("Collections: Hide", presses=20).role, "radio button")
            self.assertEqual(keys.tab_to("Git: Clean", presses=10).role, "radio button")
            keys.press("Escape")
            keys.wait(lambda node: node.name == "Filter projects", "Escape gives the focus back to Filter projects")
            self.assertEqual(session.complaints(), [])

    def test_what_a_control_did_is_heard_where_the_focus_goes(self):
        with Session() as session:
            self.session = session
            self.alpha, _ = session.web_service("alpha-web")
            self.beta, _ = session.web_service("beta-web")
            session.tool("claude", ANSWERING_CLAUDE)
            self.program = program = session.launch()
            self.keys = Keyboard(program)
            program.find("button", "alpha-web")
            program.focus_main_window()
            self.keys.wait(lambda node: node.name.startswith("All Projects"), "the window starts on its first control")

            self.run_from_the_tip_card()
            self.stop_in_running_now()
            self.hand_a_task_to_the_ai()
            self.hear_how_agents_end()
            self.assertEqual(session.complaints(), [])

    def run_from_the_tip_card(self):
        program, keys = self.program, self.keys
        # Run once from its card and stopped, alpha-web is the tip card's to run again.
        self.run_from_its_card("alpha-web")
        keys.press("Return")
        keys.wait(lambda node: node.name == "Run alpha-web", "Run takes the focus back from Stop")
        self.assertTrue(eventually(lambda: not self.session.processes_in(self.alpha), 20))
        program.wait_text("Pick up where you left off")
        keys.go_to("All Projects")
        # The tip card comes before the grid.
        keys.tab_to("Run alpha-web", presses=20)
        keys.press("Return")
        node = program.wait_heard("Starting alpha-web\u2026", timeout=30)
        self.assertEqual(node.name, "Add project", "the focus goes to the next tip card's button")
        self.assertTrue(eventually(lambda: self.session.processes_in(self.alpha), 20), "alpha-web never started")

    def stop_in_running_now(self):
        program, keys = self.program, self.keys
        self.run_from_its_card("beta-web")
        program.wait_text("Running now")
        keys.go_to("All Projects")
        # Running now comes before the grid, alpha-web's card first.
        keys.tab_to("Stop alpha-web", presses=30, passing=("Stop beta-web",))
        keys.press("Return")
        self.assertTrue(eventually(lambda: not self.session.processes_in(self.alpha), 20))
        node = program.wait_heard("Stopped alpha-web.", timeout=20)
        self.assertEqual(node.name, "Stop beta-web", "the focus goes to the same control of the nearest card")
        keys.press("Return")
        self.assertTrue(eventually(lambda: not self.session.processes_in(self.beta), 20))
        node = program.wait_heard("Stopped beta-web.", timeout=20)
        self.assertNotIn(node.name, ("Stop beta-web", "Running now"))
        program.wait_gone("label", "Running now")

    def hand_a_task_to_the_ai(self):
        program, keys = self.program, self.keys
        self.open_from_its_card("beta-web")
        keys.tab_to("Tasks", role="radio button", presses=20)
        keys.press("space")
        keys.tab_to("Task title", role="text", presses=20)
        keys.type("Write the docs")
        keys.press("Return")
        program.wait_text("Write the docs")
        keys.tab_to("Ask AI about \u201cWrite the docs\u201d", presses=20)
        keys.press("Return")
        node = program.wait_heard("\u201cWrite the docs\u201d is in the task field, ready to start.")
        self.assertEqual(node.name, "Ask AI about \u201cWrite the docs\u201d")
        # The panel's controls say what they close and what they run, beside the page's own.
        program.find("button", "Close the AI panel")
        program.find("button", "Run in terminal")

    def hear_how_agents_end(self):
        program, keys = self.program, self.keys
        keys.go_to("AI Assistant")
        self.page_heard("AI Assistant", on_heading=False)
        program.wait_text("Installed \u00b7 2.1.0 (Claude Code)", timeout=30)
        # Cut in the tile, the Gemini CLI's notice is read whole.
        self.assertIn("Still works with a paid Gemini API key.", heard(keys.tab_to("Gemini CLI", presses=30)))
        keys.tab_to("Claude Code", key="shift+Tab", presses=10)
        keys.press("space")
        for task, ending in (("fail at once", ": Failed: Exited with code 3: no credits left"),
                             ("run the tests", ": Done: All tests pass.")):
            keys.tab_to("Task", role="text", presses=30)
            keys.type(task)
            keys.tab_to("Start", presses=10)
            keys.press("Return")
            program.wait_heard(ending, timeout=30)

    # Helpers ----------------------------------------------------------------------------------

    def run_from_its_card(self, name):
        """Tabs on to the project's card's Run and presses it; its Stop takes the focus."""
        self.keys.tab_to(f"Run {name}", presses=60)
        self.keys.press("Return")
        self.keys.wait(lambda node: node.name == f"Stop {name}", "Stop takes the focus from Run")

    def open_from_its_card(self, name):
        self.keys.tab_to(name, role="button", presses=60)
        self.keys.press("Return")
        self.page_heard(name)

    def back_to_projects(self, card):
        self.keys.tab_to("Back to projects", key="shift+Tab", presses=10)
        self.keys.press("Return")
        self.page_heard("Projects", on_heading=False)
        self.keys.wait(lambda node: node.role == "push button" and node.name == card,
                       f"the focus is back on the card of {card!r}")

    def page_heard(self, title, on_heading=True):
        """The page `title` has opened: the focus reads its title first, as a heading (unless the
        page was opened from the sidebar, whose row keeps the focus), and the window is called
        after it."""
        if on_heading:
            self.keys.wait(lambda node: node.role == "heading" and node.name == title,
                           f"the focus starts on the title of {title!r}")
        self.assertTrue(eventually(lambda: self.window_names() == [f"{title} \u2013 Brantic"], 10),
                        f"the window is called {self.window_names()}")

    def window_names(self):
        return [window.name for window in self.program.windows() if window.role == "frame"]


if __name__ == "__main__":
    unittest.main()
