"""A new user opens Brantic for the first time: the walkthrough covers the window, they page
through it with the mouse and the keyboard, and Finish leaves what they chose in the settings
file and in git, then shows their projects. A projects folder that does not exist yet is made
from there."""

import subprocess
import unittest

from brantic_e2e import Events, Session, eventually, heard


NO_NOTIFICATION_SERVICE = ("No notification service is running in this session, so Brantic can't show "
                           "notifications.")


class Walkthrough(unittest.TestCase):
    def test_a_new_user_walks_through_to_finish(self):
        with Session(display_name="Robin", settings={"onboardingCompleted": False}) as session:
            session.plain_project("alpha-web")
            program = session.launch()

            program.wait_text("Welcome to Brantic")
            program.screenshot("walkthrough-welcome")
            # The main button's new title reaches a screen reader that has read the old one.
            renamed = Events(program, "object:property-change:accessible-name")
            program.click("button", "Get started")
            renamed.wait(lambda node: node.role == "push button" and node.name == "Continue",
                         "Get started turned into Continue")
            renamed.close()

            # The name field has the focus and the stored name; typing replaces it, Return moves on.
            program.wait_text("What should we call you?")
            program.focus_main_window()
            program.keys("ctrl+a")
            program.type("Ada")
            program.keys("Return")

            program.wait_text("Found 1 project.")
            # The folder and what was found there are read on the control beside them.
            self.assertIn(f"{session.projects}: Found 1 project.", heard(program.find("button", "Choose…")))
            program.screenshot("walkthrough-projects")
            # The folder chooser's list and location field are named, not read by their types.
            program.click("button", "Choose…")
            program.find(None, "Files")
            chooser = session.xdotool_output("search", "--sync", "--onlyvisible", "--name", "Choose your projects folder")
            session.xdotool("windowfocus", "--sync", chooser.split()[0])
            program.keys("ctrl+l")
            program.find("text", "Location")
            program.click("button", contains="Cancel")
            program.wait_gone(None, "Files")
            program.click("button", "Continue")

            program.wait_text("Tell git who you are")
            program.focus_main_window()
            program.type("Ada Lovelace")
            program.keys("Tab")
            program.type("ada@example.com")
            program.click("button", "Continue")

            # The look is saved as soon as it is picked.
            program.wait_text("Make it yours")
            program.click("button", "Ocean theme")
            program.click("button", "Dark")
            self.assertTrue(eventually(lambda: self.settings(session).get("theme") == "ocean", 10))
            program.screenshot("walkthrough-look")
            program.click("button", "Continue")

            # The new step's heading takes the focus, so a screen reader reads the step.
            program.wait_heard("Meet your AI assistant")
            self.assertIn("Not installed", program.find("button", "Codex").accessible.description or "")
            program.click("button", "Codex")
            # Each level of autonomy says what it allows, as it does on the AI page.
            for level, allows in (("Plan only", "Reads the project and proposes a plan. Changes nothing."),
                                  ("Edit files", "Commands that need approval are refused."),
                                  ("Full auto", "runs any command without asking. Use with care.")):
                self.assertIn(allows, heard(program.find("button", level)))
            program.click("button", "Plan only")
            program.wait_text("Reads the project and proposes a plan. Changes nothing.")
            program.click("button", "Continue")

            program.wait_text("Stay in the loop")
            # This session runs no notification service: the switch goes back off and says why,
            # beside it and on it.
            notify = program.find(None, "Notify me when a service is ready or stops unexpectedly", last=True)
            self.assertTrue(notify.do_action(), f"{notify} offers no toggle: {notify.action_names()}")
            program.wait_text(NO_NOTIFICATION_SERVICE)
            self.assertTrue(eventually(lambda: not notify.is_checked(), 10), "the switch reads as on")
            self.assertIn(NO_NOTIFICATION_SERVICE, heard(notify))
            program.screenshot("walkthrough-extras-without-a-notification-service")
            program.click("button", "Finish")

            # The walkthrough gives way to the projects, and the settings hold the choices.
            program.find("button", "alpha-web")
            self.assertTrue(eventually(lambda: "Stay in the loop" not in program.texts(), 10))
            program.wait_text("Ada")
            settings = self.settings(session)
            self.assertTrue(settings["onboardingCompleted"])
            self.assertEqual(settings["displayName"], "Ada")
            self.assertEqual(settings["theme"], "ocean")
            self.assertEqual(settings["appearance"], "dark")
            self.assertEqual(settings["defaultAgent"], "codex")
            self.assertEqual(settings["agentAutonomy"], "plan")
            self.assertEqual(self.git(session, "user.name"), "Ada Lovelace")
            self.assertEqual(self.git(session, "user.email"), "ada@example.com")
            program.screenshot("walkthrough-finished")

    def test_skip_leaves_everything_but_the_flag(self):
        with Session(display_name="Robin", settings={"onboardingCompleted": False}) as session:
            session.plain_project("alpha-web")
            program = session.launch()
            program.click("button", "Get started")
            program.wait_text("What should we call you?")
            program.click("button", "Skip setup")
            program.find("button", "alpha-web")
            self.assertTrue(eventually(lambda: self.settings(session).get("onboardingCompleted") is True, 10))
            self.assertEqual(self.settings(session)["displayName"], "Robin")
            self.assertEqual(self.git(session, "user.name"), "")

    def test_a_double_click_on_get_started_lands_on_the_name_step(self):
        with Session(display_name="Robin", settings={"onboardingCompleted": False}) as session:
            program = session.launch()
            program.wait_text("Welcome to Brantic")
            # Continue, enabled by the stored name, is drawn where Get started was: the second
            # click of the double click was meant for Get started.
            program.pointer_to(program.find("button", "Get started"))
            session.xdotool("click", "--repeat", "2", "--delay", "40", "1")
            program.wait_text("What should we call you?")
            program.find("button", "Continue")
            # Well past the double-click time, a second click on Continue would have shown it.
            self.assertFalse(eventually(lambda: "Where are your projects?" in program.texts(), 2))
            self.assertIn("What should we call you?", program.texts())
            # A click of its own on the same place goes on.
            program.pointer_click(program.find("button", "Continue"))
            program.wait_text("Where are your projects?")

    def test_a_projects_folder_that_does_not_exist_yet_can_be_made_there(self):
        with Session(settings={"onboardingCompleted": False}) as session:
            folder = session.home / "Documents" / "Tolvane"
            session.settings.update(scanRoot=folder.as_uri() + "/")
            program = session.launch()
            program.click("button", "Get started")
            program.wait_text("What should we call you?")
            program.click("button", "Continue")

            program.wait_text("That folder doesn't exist.")
            self.assertFalse(program.find("button", "Continue").is_sensitive())
            # Why Continue does not go on is said on it, and the folder's state beside the folder.
            self.assertIn("That folder doesn't exist.", heard(program.find("button", "Continue")))
            self.assertIn(f"{folder}: That folder doesn't exist.", heard(program.find("button", "Create folder")))
            program.screenshot("walkthrough-missing-folder")
            program.click("button", "Create folder")
            program.wait_text("No projects found yet")
            self.assertTrue(folder.is_dir())
            self.assertTrue(eventually(lambda: program.find("button", "Continue").is_sensitive(), 10))
            self.assertNotIn("That folder doesn't exist.", heard(program.find("button", "Continue")))
            program.click("button", "Continue")
            program.wait_text("Tell git who you are")

    @staticmethod
    def settings(session):
        return session.support_json("settings.json")

    @staticmethod
    def git(session, key):
        return subprocess.run(["git", "config", "--global", "--get", key], env=session.env,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout.strip()


if __name__ == "__main__":
    unittest.main()
