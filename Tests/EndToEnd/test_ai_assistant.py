"""A person hands a task to a coding agent from the AI page: the agent works in the project they
chose, its steps and its answer show on the run's card, and a run that goes on and on stops
with Stop, its helper processes with it; the project's AI panel lists the same runs. The agent
is a fake `claude` on the search path that replays a recorded stream-json session."""

import os
import pathlib
import time
import unittest

from brantic_e2e import Session, eventually

# Replays a short session: a step said, two tools, the answer and its cost. A task holding
# "forever" says one step and then waits, with a helper process in its group, until stopped; one
# holding "steps:N" says N steps (said and tools in turn) before its answer, one holding "slowly"
# three steps a while apart.
FAKE_CLAUDE = r'''#!/usr/bin/env python3
import json, os, re, subprocess, sys, time
if sys.argv[1:] == ["--version"]:
    print("2.1.0 (Claude Code)"); sys.exit(0)
task = sys.argv[-1]
here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "calls.log"), "a") as log:
    log.write(os.getcwd() + " " + task + "\n")
def say(value):
    print(json.dumps(value), flush=True)
def step(item):
    say({"type": "assistant", "session_id": "s-1", "message": {"content": [item]}})
say({"type": "system", "subtype": "init", "session_id": "s-1"})
if "forever" in task:
    step({"type": "text", "text": "Watching the build."})
    helper = subprocess.Popen(["sleep", "600"])
    with open(os.path.join(here, "helper.pid"), "w") as f:
        f.write(str(helper.pid))
    helper.wait()
    sys.exit(0)
count = re.search(r"steps:(\d+)", task)
if count:
    for n in range(1, int(count.group(1)) + 1):
        if n % 2:
            step({"type": "text", "text": f"Step {n}: reading part {n} of the settings page."})
        else:
            step({"type": "tool_use", "name": "Read", "input": {"file_path": os.getcwd() + f"/src/part{n}.tsx"}})
elif "slowly" in task:
    for n in range(1, 4):
        time.sleep(1.5)
        step({"type": "text", "text": f"Slow step {n} of three."})
    time.sleep(1)
else:
    step({"type": "text", "text": "I'll look at the settings page first."})
    step({"type": "tool_use", "name": "Read", "input": {"file_path": os.getcwd() + "/src/Settings.tsx"}})
    step({"type": "tool_use", "name": "Bash", "input": {"command": "npm test -- settings"}})
say({"type": "result", "subtype": "success", "is_error": False, "session_id": "s-1",
     "result": "Added a dark mode toggle to the settings page.", "total_cost_usd": 0.04219})
'''


def start_task(program, task):
    """Types the task into the composer and presses Start, as a screen reader user does."""
    program.focus(program.find("text", "Task"))
    program.type(task)
    program.click("button", "Start")


class AIAssistant(unittest.TestCase):
    def test_a_task_runs_in_the_chosen_project_and_a_long_run_stops(self):
        with Session() as session:
            shop = session.plain_project("shop")
            tools = session.tool("claude", FAKE_CLAUDE)
            program = session.launch()

            program.go("AI Assistant")
            program.wait_text("Your AI assistant")
            # The catalog finds the fake agent through the login shell.
            program.wait_text("Installed · 2.1.0 (Claude Code)", timeout=30)
            program.screenshot("ai-page")

            def start(task):
                start_task(program, task)

            start("Add a dark mode toggle")
            program.wait_text("Added a dark mode toggle to the settings page.", timeout=30)
            program.wait_text("Bash · npm test -- settings")
            program.wait_text("Done")
            program.wait_text("$0.042")
            calls = (tools / "calls.log").read_text()
            self.assertIn(f"{os.path.realpath(shop)} Add a dark mode toggle", calls,
                          "the agent ran in the chosen project with the typed task")
            program.screenshot("ai-page-finished")

            start("work forever on the build")
            program.wait_text("Watching the build.", timeout=30)
            program.wait_text("Working")
            helper_file = tools / "helper.pid"
            self.assertTrue(eventually(helper_file.exists, 15), "the long run's helper never started")
            helper = int(helper_file.read_text())
            program.screenshot("ai-page-running")
            program.click("button", "Stop Claude Code in shop")
            program.wait_text("Stopped", timeout=20)
            self.assertTrue(eventually(lambda: not pathlib.Path(f"/proc/{helper}").exists()
                                       or "Z" in pathlib.Path(f"/proc/{helper}/stat").read_text().split()[2], 15),
                            "the helper outlived Stop")
            program.screenshot("ai-page-stopped")
            self.assertEqual(program.unnamed_controls(), [], "every control of the runs has a name")

            # The project's page shows the same runs in its AI panel.
            program.click("button", "Review changes", last=True)
            program.click("button", "Ask AI")
            program.wait_text("Runs in this project")
            program.find("button", "Close the AI panel")
            self.assertEqual(program.unnamed_controls(), [], "every control of the panel has a name")
            program.screenshot("project-ai-panel")

    def test_an_agent_found_outside_the_shells_search_path_runs_from_where_it_was_found(self):
        with Session() as session:
            session.plain_project("shop")
            # Installed the way many agents install themselves, in ~/.local/bin, which the login
            # shell's search path here does not hold.
            local_bin = session.home / ".local" / "bin"
            local_bin.mkdir(parents=True)
            claude = local_bin / "claude"
            claude.write_text(FAKE_CLAUDE)
            claude.chmod(0o755)
            program = session.launch()

            program.go("AI Assistant")
            program.wait_text("Installed · 2.1.0 (Claude Code)", timeout=30)
            start_task(program, "Add a dark mode toggle")
            program.wait_text("Added a dark mode toggle to the settings page.", timeout=30)
            program.wait_text("Done")
            self.assertTrue((local_bin / "calls.log").exists(), "the agent found never ran")

    def test_a_run_of_an_agent_that_is_not_there_says_so_once_and_offers_nothing_more(self):
        with Session() as session:
            session.plain_project("shop")
            # No claude anywhere: the login shell of the run cannot find it either.
            program = session.launch()

            program.go("AI Assistant")
            program.wait_text("Your AI assistant")
            start_task(program, "Add a dark mode toggle")
            program.wait_text("Failed", timeout=30)
            said = program.find_all("label", contains="command not found")
            self.assertEqual(len(said), 1, [label.name for label in said])
            self.assertTrue(said[0].name.startswith("Exited with code 127"), said[0].name)
            self.assertNotIn("Review changes", program.button_names(), "nothing ran, so nothing changed")
            self.assertEqual(program.find_all("text", "Reply"), [], "no one is there to answer a reply")
            program.wheel(15)
            time.sleep(0.5)
            program.screenshot("ai-run-not-found")


if __name__ == "__main__":
    unittest.main()
