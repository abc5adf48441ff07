"""A person with services running points Brantic at another projects folder: what still runs
stays on the Running page, the running shelf and the quick panel, each with its Stop, until it
stops."""

import unittest

from brantic_e2e import Session, answers, eventually


class ProjectsFolderChange(unittest.TestCase):
    def test_services_of_projects_outside_the_new_folder_stay_listed_and_stoppable(self):
        with Session(settings={"quickPanelShortcutEnabled": True}) as session:
            shop, shop_port = session.web_service("shop")
            blog, blog_port = session.web_service("blog")
            elsewhere = session.home / "Elsewhere"
            (elsewhere / "notes").mkdir(parents=True)
            (elsewhere / "notes" / "Procfile").write_text("web: sleep 600\n")
            program = session.launch()

            for name, port in (("shop", shop_port), ("blog", blog_port)):
                program.go("All Projects")
                program.click("button", name)
                program.click("button", "Run")
                self.assertTrue(eventually(lambda: answers(port), 30), f"{name} never served")
                program.wait_text(f"localhost:{port}", timeout=30)

            # Settings -> General -> the projects folder, chosen in the folder chooser.
            program.click("button", "Profile and settings")
            program.click("button", "General")
            program.wait_text("The basics")
            program.click("button", "Choose projects folder")
            chooser = eventually(lambda: next((w for w in program.windows() if w.name == "Choose your projects folder"),
                                              None), 15)
            self.assertIsNotNone(chooser, "the folder chooser did not open")
            # Once the chooser is up, typing a path opens its location field.
            program.find("button", contains="Cancel", window=chooser)
            program.type(str(elsewhere) + "/")
            program.screenshot("folder-chooser")
            program.click("button", contains="Choose", window=chooser)
            program.wait_text(str(elsewhere), timeout=15)

            # The home page lists the new folder's project; the Running page still lists what runs.
            program.go("All Projects")
            program.find("button", "notes", timeout=20)
            program.go("Running")
            program.wait_text("2 services running")
            program.find("button", "shop")
            program.find("button", "blog")
            self.assertNotIn("Nothing is running", program.texts())
            program.screenshot("running-after-folder-change")

            # The quick panel lists both with their Stop.
            program.keys("ctrl+alt+super+l")
            panel = eventually(lambda: next((w for w in program.windows() if program.find_all(
                "button", "Open Brantic", window=w)), None), 15)
            self.assertIsNotNone(panel, "the quick panel did not open")
            self.assertEqual(len(program.find_all("button", "Stop shop", window=panel)
                                 + program.find_all("button", "Stop blog", window=panel)), 2,
                             "a Stop for each running project in the quick panel, named after it")
            program.keys("ctrl+alt+super+l")

            # Stop, from the project's page reached from the Running page, stops it.
            program.click("button", "shop")
            program.click("button", "Stop")
            self.assertTrue(eventually(lambda: not session.processes_in(shop), 15),
                            f"shop left {session.processes_in(shop)}")
            self.assertTrue(answers(blog_port), "blog still serves")

            # The running shelf on the home page still offers the other one's Stop.
            program.go("All Projects")
            program.wait_text(f"localhost:{blog_port}")
            program.click("button", "Stop blog")
            self.assertTrue(eventually(lambda: not session.processes_in(blog), 15),
                            f"blog left {session.processes_in(blog)}")
            program.go("Running")
            program.wait_text("Nothing is running")


if __name__ == "__main__":
    unittest.main()
