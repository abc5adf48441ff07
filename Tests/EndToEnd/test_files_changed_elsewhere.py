"""Another program writes Brantic's files while it runs (a hand edit, a sync tool, a second
Brantic on another session): a task it adds to tasks.json and a setting it changes in
settings.json are kept when the window then saves a change of its own, and the window shows
the task."""

import json
import unittest
import uuid

from brantic_e2e import Session, eventually


def write_where_it_stands(path, data):
    """Writes the file over its bytes where it stands, as a hand edit in a plain editor does."""
    with open(path, "w") as file:
        file.write(json.dumps(data, indent=1))


def titles(session):
    tasks = session.support_json("tasks.json")
    return [task.get("title") for task in tasks] if isinstance(tasks, list) else []


class FilesChangedElsewhere(unittest.TestCase):
    def test_a_task_another_program_added_is_kept_and_shown(self):
        with Session() as session:
            project = session.plain_project("alpha-web")
            program = session.launch()
            program.find("button", "alpha-web")
            program.go("Tasks")
            program.wait_text("All caught up")
            program.focus_main_window()

            def add(title):
                program.focus(program.find(name="Task title"))
                program.type(title)
                program.keys("Return")
                program.find("check box", title)

            add("UI-one")
            self.assertTrue(eventually(lambda: titles(session) == ["UI-one"], 10), titles(session))
            tasks = session.support_json("tasks.json")
            tasks.append({"id": str(uuid.uuid4()).upper(), "projectID": project, "projectName": "alpha-web",
                          "title": "HAND", "notes": "", "createdAt": 700000000.0})
            write_where_it_stands(session.support / "tasks.json", tasks)

            add("UI-two")
            self.assertTrue(eventually(lambda: sorted(titles(session)) == ["HAND", "UI-one", "UI-two"], 10),
                            titles(session))
            # The window takes their task as its own: it shows, and counts.
            program.find("check box", "HAND")
            program.wait_text("3 open tasks")
            self.assertEqual(list(session.support.glob("tasks.json.*")), [], "nothing clashed, nothing set aside")
            program.screenshot("tasks-joined")

    def test_a_setting_another_program_changed_is_kept(self):
        with Session() as session:
            project = session.plain_project("shop")
            program = session.launch()
            program.find("button", "shop")
            settings = session.support_json("settings.json")
            settings["defaultBranch"] = "trunk"
            write_where_it_stands(session.support / "settings.json", settings)

            program.click("button", "Pin shop to tray and widget")
            saved = lambda: session.support_json("settings.json")
            self.assertTrue(eventually(lambda: saved().get("pinnedProjectIDs") == [project], 10), saved())
            self.assertEqual(saved().get("defaultBranch"), "trunk")
            self.assertEqual(list(session.support.glob("settings.json.*")), [])


if __name__ == "__main__":
    unittest.main()
