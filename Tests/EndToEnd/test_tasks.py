"""A person keeps a to-do list for a project: the Tasks page from the sidebar, a task typed
into the composer and added with Return, ticked off, then deleted with the Delete key; every
step reaches tasks.json in the support folder at once; notes typed into the composer's notes
field go with the task."""

import json
import unittest

from brantic_e2e import Session, eventually


def stored_tasks(session):
    path = session.support / "tasks.json"
    return json.loads(path.read_text()) if path.exists() else []


class Tasks(unittest.TestCase):
    def test_a_task_added_on_the_tasks_page_is_ticked_off_and_saved(self):
        with Session() as session:
            project = session.plain_project("alpha-web")
            program = session.launch()
            program.find("button", "alpha-web")

            program.go("Tasks")
            program.wait_text("All caught up")
            program.wait_text("No tasks yet. Add one above — pick the project it belongs to.")
            program.focus_main_window()
            program.focus(program.find(name="Task title"))
            program.type("Write the release notes")
            program.keys("Return")

            program.wait_text("1 open task")
            # The field emptied for the next task, and a screen reader hears what was added.
            program.wait_heard("Added \u201cWrite the release notes\u201d to alpha-web")
            box = program.find("check box", "Write the release notes")
            self.assertFalse(box.is_checked())
            saved = eventually(lambda: stored_tasks(session), 10)
            self.assertEqual([(t["title"], t["projectID"], t["projectName"]) for t in saved],
                             [("Write the release notes", project, "alpha-web")])
            self.assertNotIn("doneAt", saved[0])
            program.screenshot("tasks-open")

            program.click("check box", "Write the release notes")
            program.wait_text("All caught up")
            program.wait_text("Recently done")
            self.assertTrue(eventually(lambda: "doneAt" in (stored_tasks(session) or [{}])[0], 10),
                            "the tick reaches tasks.json")
            self.assertTrue(eventually(lambda: program.find("check box", "Write the release notes").is_checked(), 10))
            program.screenshot("tasks-done")

            # What its menu does is in reach without the menu: the Delete key on its box.
            program.focus(program.find("check box", "Write the release notes"))
            program.keys("Delete")
            self.assertTrue(eventually(lambda: stored_tasks(session) == [], 10), stored_tasks(session))

    def test_with_no_project_the_tasks_page_and_its_project_menu_lead_to_adding_one(self):
        with Session() as session:
            program = session.launch()
            program.wait_text("Nothing here yet")  # the scan found no project

            program.go("Tasks")
            program.wait_text("A task belongs to a project, and there is none yet. Add a project first.")
            self.assertNotIn("No tasks yet. Add one above \u2014 pick the project it belongs to.", program.texts())
            program.screenshot("tasks-no-project")
            program.click("button", "Add project")
            program.wait_text("Create a folder or clone a repository.")
            program.keys("Escape")
            self.assertTrue(eventually(lambda: "Create a folder or clone a repository." not in program.texts(), 10),
                            "Escape left the dialog open")

            # The composer's project menu does not open empty: it leads to the same sheet.
            program.click("button", "Project")
            program.click("menu item", "Add project\u2026")
            program.wait_text("Create a folder or clone a repository.")

    def test_notes_typed_into_the_composer_go_with_the_task(self):
        with Session() as session:
            session.plain_project("alpha-web")
            program = session.launch()
            program.find("button", "alpha-web")

            program.go("Tasks")
            program.wait_text("All caught up")
            program.focus_main_window()
            program.pointer_click(program.find(name="Task title"))
            program.type("Write the release notes")
            program.pointer_click(program.find("text", "Notes (optional)"))
            program.type("Mention the new flag")
            program.click("button", "Add")

            saved = eventually(lambda: stored_tasks(session), 10)
            self.assertEqual([(t["title"], t["notes"]) for t in saved],
                             [("Write the release notes", "Mention the new flag")])


if __name__ == "__main__":
    unittest.main()
