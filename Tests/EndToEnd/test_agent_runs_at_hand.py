"""A person works with the agents' runs by pointer and by keyboard. "Show all 16 steps" shows the
steps at their own height, up to the list's limit, and the wheel over them goes on to the page
where the list cannot go further. A double click on Start starts one run and no composer says
"Describe the task first." for it. "Ask AI" on a task puts the keyboard in the AI page's task
field, which holds the task. Each step of a running agent is told once where the focus is. The
agent is the fake `claude` of the AI page's tests."""

import json
import time
import unittest

from brantic_e2e import Events, Keyboard, Session, eventually
from test_ai_assistant import FAKE_CLAUDE, start_task

DESCRIBE_FIRST = "Describe the task first."
ANSWER = "Added a dark mode toggle to the settings page."


def ai_page_with_claude(session, settings=None):
    session.plain_project("shop")
    tools = session.tool("claude", FAKE_CLAUDE)
    program = session.launch()
    program.go("AI Assistant")
    program.wait_text("Installed · 2.1.0 (Claude Code)", timeout=30)
    return program, tools


def scroll_pane_around(node):
    """The scrolled area that holds `node` (what shows of it, where `node` may reach past it)."""
    accessible = node.accessible.parent
    while accessible is not None and accessible.getRoleName() != "scroll pane":
        accessible = accessible.parent
    return type(node)(accessible)


def at_rest(node):
    """`node`, once the page that scrolled it into sight has stopped moving it."""
    seen = [None]

    def still():
        now, seen[0] = node.extents(), node.extents()
        time.sleep(0.1)
        return node.extents() == now
    eventually(still, 5)
    return node


def wheel_over(program, node, clicks, down=True):
    """Turns the wheel over the middle of the part of `node` the window shows."""
    left, top, width, height = program.window_geometry()
    x, y, node_width, node_height = node.extents()
    shown_top, shown_bottom = max(y, 0), min(y + node_height, height)
    program.session.xdotool("mousemove", str(left + x + node_width // 2), str(top + (shown_top + shown_bottom) // 2))
    time.sleep(0.2)
    program.session.xdotool("click", "--repeat", str(clicks), "--delay", "15", "5" if down else "4")


class AgentRunsAtHand(unittest.TestCase):
    def expanded_steps(self, look, steps, shortest):
        """Runs a task of `steps` steps (the answer the last), shows them all, and looks at the
        list: at least `shortest` high, and a wheel turned over it moves the page once the list
        is at its end."""
        with Session(settings={"appearance": look}) as session:
            program, _ = ai_page_with_claude(session)
            start_task(program, f"Read the settings page, steps:{steps - 1}")
            program.wait_text(ANSWER, timeout=30)
            toggle = program.find("button", f"Show all {steps} steps")
            program.focus(toggle)  # the page scrolls the run card into sight
            program.click("button", f"Show all {steps} steps")
            program.find("button", "Show less")
            pane = scroll_pane_around(program.find(None, "Steps"))
            self.assertTrue(eventually(lambda: pane.extents()[3] >= shortest, 10),
                            f"the {steps} steps stand in a box {pane.extents()[3]} high")
            before = pane.extents()[1]
            wheel_over(program, pane, 25)
            self.assertTrue(eventually(lambda: before - pane.extents()[1] > 40, 5),
                            f"the wheel over the steps never reached the page: they stayed at {before}, "
                            f"now {pane.extents()[1]}")
            program.screenshot(f"run-steps-expanded-{look}")
            program.resize(960, 640)
            program.screenshot(f"run-steps-expanded-{look}-smallest")

    def test_sixteen_steps_shown_all_stand_at_their_height_and_the_wheel_goes_on_to_the_page(self):
        self.expanded_steps("light", 16, 300)

    def test_forty_steps_fill_the_list_and_the_wheel_goes_on_to_the_page_at_its_end(self):
        self.expanded_steps("dark", 40, 500)

    def test_a_double_click_on_start_starts_one_run_and_no_composer_says_describe_it_first(self):
        with Session() as session:
            program, tools = ai_page_with_claude(session)
            program.focus(program.find("text", "Task"))
            program.type("Tidy the settings page")
            # Tab brings Start into sight, where the pointer then finds it.
            start = at_rest(program.focus(program.find("button", "Start")))
            program.pointer_to(start)
            session.xdotool("click", "--repeat", "2", "--delay", "80", "1")
            program.wait_text(ANSWER, timeout=30)
            calls = (tools / "calls.log").read_text().splitlines()
            self.assertEqual(len(calls), 1, calls)
            self.assertTrue(calls[0].endswith(" Tidy the settings page"), calls)
            self.assertNotIn(DESCRIBE_FIRST, program.texts())
            # The project's AI panel was never used: it says nothing of the page's composer.
            program.go("All Projects")
            program.click("button", "shop")
            program.click("button", "Ask AI")
            program.wait_text("Runs in this project")
            self.assertNotIn(DESCRIBE_FIRST, program.texts())

    def test_ask_ai_on_a_task_puts_the_keyboard_in_the_task_field_that_holds_it(self):
        with Session() as session:
            shop = session.plain_project("shop")
            (session.support / "tasks.json").write_text(json.dumps([{
                "id": "0F8E2C1A-3B4D-4E5F-8A9B-000000000001", "projectID": shop, "projectName": "shop",
                "title": "Write the docs", "notes": "", "createdAt": 756000000}]))
            program = session.launch()
            program.go("Tasks")
            program.wait_text("Write the docs")
            program.focus_main_window()
            keys = Keyboard(program)
            keys.tab_to("Ask AI about \u201cWrite the docs\u201d", presses=60)
            keys.press("Return")
            field = keys.wait(lambda node: node.role == "text" and node.name == "Task",
                              "the task field of the AI page takes the keys")
            self.assertEqual(field.text(), "Write the docs")
            program.wait_heard("is in the task field, ready to start")

    def test_each_step_of_a_running_agent_is_told_once(self):
        """A running card's steps are heard where the focus is (here the task field it was
        started from), each as one change of what that control says."""
        with Session() as session:
            program, _ = ai_page_with_claude(session)
            descriptions = Events(program, "object:property-change:accessible-description")
            try:
                start_task(program, "Go through it slowly")
                program.wait_text(ANSWER, timeout=30)
                told = descriptions.told(lambda node: node.role == "text" and node.name == "Task")
            finally:
                descriptions.close()
            steps = ["Slow step 1 of three.", "Slow step 2 of three.", "Slow step 3 of three."]
            self.assertIn(steps[0], told)
            self.assertEqual(told[told.index(steps[0]):][:3], steps)


if __name__ == "__main__":
    unittest.main()
