"""A person who uses a screen reader meets every sheet, the AI page's runs and the walkthrough
as test_accessibility.py has them meet the main pages and popovers."""

import json
import unittest

from brantic_e2e import Session, Walk, git

# A run of eight steps: more than a collapsed card shows, so it offers "Show all N steps".
EIGHT_STEP_CLAUDE = r'''#!/usr/bin/env python3
import json, sys
if sys.argv[1:] == ["--version"]:
    print("2.1.0 (Claude Code)"); sys.exit(0)
def say(value):
    print(json.dumps(value), flush=True)
say({"type": "system", "subtype": "init", "session_id": "s-1"})
for n in range(8):
    say({"type": "assistant", "session_id": "s-1",
         "message": {"content": [{"type": "text", "text": f"Step {n + 1} is done."}]}})
say({"type": "result", "subtype": "success", "is_error": False, "session_id": "s-1",
     "result": "All eight steps are done.", "total_cost_usd": 0.01})
'''


class AccessibleSheets(unittest.TestCase):
    def test_every_sheet_and_the_runs_of_the_ai_page_read_well(self):
        with Session() as session:
            session.plain_project("alpha-web")
            shop = session.plain_project("shop")
            git(shop, "init", "-q", "-b", "main", env=session.env)
            session.tool("claude", EIGHT_STEP_CLAUDE)
            # Without its dependencies, its Run asks for them first.
            session.write("web-app/package.json", json.dumps({"name": "web-app", "scripts": {"dev": "node server.js"}}))
            program = session.launch()
            walk = Walk(program)

            program.click("button", "Run web-app")
            program.wait_text("web-app needs its dependencies before it can run. This happens once.")
            walk.check("setup sheet")
            program.click("button", "Cancel")

            program.click("button", "Add a project")
            program.click("button", "New folder…")
            program.wait_text("Create a folder or clone a repository.")
            walk.check("add-project sheet, new folder")
            program.click("radio button", "Clone repository")
            walk.check("add-project sheet, clone")
            program.click("button", "Cancel")

            program.click("button", "shop")
            program.click("button", "Git", last=True)
            program.click("button", "Git name and email")
            program.find("radio button", "This repository only")
            self.assertTrue(program.find("radio button", "All repositories").is_checked())
            walk.check("git identity sheet")
            program.click("button", "Cancel")

            program.go("AI Assistant")
            program.wait_text("Installed · 2.1.0 (Claude Code)", timeout=30)
            program.focus(program.find("text", "Task"))
            program.type("Tidy the settings page")
            program.click("button", "Start")
            program.wait_text("All eight steps are done.", timeout=30)
            program.click("button", contains="Show all")
            program.find("button", "Show less")
            walk.check("AI page with a run")

            # Each settings section: test_settings.py.
            program.click("button", "Profile and settings")
            program.click("button", "General")
            program.click("button", "How to add widgets")
            program.find("button", "I've added it")
            walk.check("widgets sheet")
            self.assertEqual(walk.faults, {}, walk.report())

    def test_the_walkthrough_reads_well_and_holds_the_page_under_it(self):
        with Session(settings={"onboardingCompleted": False}) as session:
            session.plain_project("alpha-web")
            program = session.launch()
            walk = Walk(program)
            program.wait_text("Welcome to Brantic")
            # The page under the walkthrough is not there for a screen reader, which could ask it nothing.
            self.assertEqual([node for node in program.find_all("button") if node.name.startswith("Running")], [],
                             "a sidebar row under it is in the tree")
            for page, leave in (("Welcome to Brantic", "Get started"), ("What should we call you?", "Continue"),
                                ("Found 1 project.", "Continue"), ("Tell git who you are", "Continue"),
                                ("Make it yours", "Continue"), ("Meet your AI assistant", "Continue"),
                                ("Stay in the loop", None)):
                program.wait_text(page)
                walk.check(page)
                if leave:
                    program.click("button", leave)
            self.assertEqual(walk.faults, {}, walk.report())


if __name__ == "__main__":
    unittest.main()
