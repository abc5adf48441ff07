"""What a screen reader finds in the accessibility tree is what a person can use, each once:
what the walkthrough or a sheet covers is not there until they go, the quit question offers
each answer once, and the options of the Appearance are a group of that name."""

import json
import unittest

from brantic_e2e import Session, eventually

# What the quit question explains on this desktop, which has no tray.
IN_THE_BACKGROUND = ("Quit and stop everything, or keep it all running in the background. Opening Brantic "
                     "again brings its window back.")

# The controls of the page under the walkthrough and the sheets.
PAGE = ("Search projects", "Filter projects", "Scan for projects again")


class ScreenReaderTree(unittest.TestCase):
    def covered(self, program):
        """The page's controls still in the tree (shown or not, as a script that looks for the
        first field finds them)."""
        found = []
        for node in program.find_all():
            try:
                if node.name in PAGE or node.name.startswith("All Projects"):
                    found.append(node)
            except Exception:
                continue  # gone while the tree was read: a page that cross-fades
        return found

    def test_what_the_walkthrough_and_a_sheet_cover_is_not_in_the_tree(self):
        with Session(settings={"onboardingCompleted": False}) as session:
            session.write("web-app/package.json", json.dumps({"name": "web-app", "scripts": {"dev": "node server.js"}}))
            program = session.launch()
            program.find("button", "Get started")
            self.assertEqual(self.covered(program), [], "the page under the walkthrough is in the tree")
            program.click("button", "Get started")
            for page in ("What should we call you?", "Found 1 project.", "Tell git who you are"):
                program.wait_text(page)
                program.click("button", "Continue")
            program.wait_text("Make it yours")
            # The options of the look are read as one group, by its name.
            for option in ("System", "Light", "Dark"):
                group = program.find("radio button", option).accessible.parent
                self.assertEqual((group.getRoleName(), group.name), ("grouping", "Appearance"), option)
            self.assertEqual(self.covered(program), [], "the page under the walkthrough is in the tree")
            for page in ("Make it yours", "Meet your AI assistant"):
                program.wait_text(page)
                program.click("button", "Continue")
            program.click("button", "Finish")
            self.assertTrue(eventually(lambda: len(self.covered(program)) >= len(PAGE), 15),
                            "the page did not come back into the tree after the walkthrough")

            program.click("button", "Run web-app")
            program.wait_text("web-app needs its dependencies before it can run. This happens once.")
            self.assertTrue(eventually(lambda: not self.covered(program), 10),
                            f"the page under the setup sheet is in the tree: {self.covered(program)}")
            program.click("button", "Cancel")
            self.assertTrue(eventually(lambda: len(self.covered(program)) >= len(PAGE), 15),
                            "the page did not come back into the tree after the sheet")

    def test_the_quit_question_offers_each_answer_once(self):
        with Session() as session:
            folder, _ = session.web_service("shop-web")
            program = session.launch()
            program.click("button", "Run shop-web")
            self.assertTrue(eventually(lambda: session.processes_in(folder), 30), "shop-web never started")
            program.focus_main_window()
            program.keys("ctrl+q")
            program.wait_text(IN_THE_BACKGROUND)
            question = next(window for window in program.windows() if window.name == "1 service still running")
            answers = [node.name for node in question.walk() if node.role == "push button"]
            self.assertEqual(sorted(answers), ["Cancel", "Keep Running in Background", "Stop and Quit"])
            program.keys("Escape")
            program.wait_gone("label", IN_THE_BACKGROUND)


if __name__ == "__main__":
    unittest.main()
