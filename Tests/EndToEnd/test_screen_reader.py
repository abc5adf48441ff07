"""A person who cannot use a pointer opens a project, runs and stops it, sets up one whose
dependencies are missing, adds a project and changes the theme, all through the accessible
actions a screen reader runs. While a sheet is up the page under it does nothing, whoever asks;
a click on the dimmed area around a sheet closes it, but never the setup sheet."""

import json
import pathlib
import time
import unittest

from brantic_e2e import Session, eventually, http_get

# The stand-in package manager: "install" makes the folder the stack looks for, "run dev"
# starts the app's own server.
FAKE_NPM = r'''#!/bin/sh
case "$1" in
  install) echo "added 1 package"; sleep 1; mkdir -p node_modules ;;
  run) exec python3 -u server.py ;;
  *) exit 1 ;;
esac
'''


def node_app(session, name):
    """A Node project without its dependencies, whose dev server is a small web server."""
    folder, port = session.web_service(name)
    (pathlib.Path(folder) / "Procfile").unlink()
    session.write(f"{name}/package.json", json.dumps({"name": name, "scripts": {"dev": "node server.js"}}))
    session.tool("npm", FAKE_NPM)
    return folder, port


class ScreenReader(unittest.TestCase):
    def test_a_project_runs_is_set_up_and_added_and_the_theme_changes_through_actions_alone(self):
        with Session() as session:
            alpha, port = session.web_service("alpha-web")
            web, web_port = node_app(session, "web-app")
            program = session.launch()
            running_row = program.sidebar_row("Running")

            # A card opens its project; Run and Stop work the service.
            program.click("button", "alpha-web")
            program.find("button", "Logs")
            program.click("button", "Run")
            program.wait_text(f"localhost:{port}", timeout=30)
            self.assertEqual(http_get(port)[0], 200)
            # The control that stops it says where it runs.
            self.assertTrue(eventually(lambda: f"Running on localhost:{port}" in (
                program.find("button", "Stop").accessible.description or "")), "the Stop never said where it runs")
            program.click("button", "Stop")
            self.assertTrue(eventually(lambda: not session.processes_in(alpha), 15),
                            f"processes left: {session.processes_in(alpha)}")

            # A project without its dependencies asks first; the steps say where they are.
            program.go("All Projects")
            program.click("button", "Run web-app")
            program.wait_text("web-app needs its dependencies before it can run. This happens once.")
            program.find("image", "Pending")
            # The page under the sheet ignores what a screen reader asks of it.
            self.assertFalse(running_row.do_action(), "a sidebar row under the sheet took its click")
            time.sleep(1)
            program.click("button", "Set up and run")
            program.wait_text(f"localhost:{web_port}", timeout=60)
            self.assertEqual(http_get(web_port)[0], 200)
            self.assertFalse(program.find_all(None, "Nothing is running"), "the Running page opened")
            program.click("button", "Stop web-app")
            self.assertTrue(eventually(lambda: not session.processes_in(web), 15))

            # A new folder from the add menu.
            program.click("button", "Add a project")
            program.click("button", "New folder…")
            program.focus(program.find("text", "Project name"))
            program.type("fresh-app")
            program.click("button", "Create")
            self.assertTrue(eventually(lambda: (session.projects / "fresh-app/.git").is_dir(), 15))

            # The theme and the light or dark look: the chosen one says so.
            program.click("button", "Profile and settings")
            program.click("button", "Appearance")
            program.wait_text("Make it yours")
            program.click("radio button", "Ocean theme")
            program.click("radio button", "Dark")
            self.assertTrue(eventually(lambda: session.support_json("settings.json").get("theme") == "ocean", 15))
            self.assertTrue(eventually(lambda: session.support_json("settings.json").get("appearance") == "dark", 15))
            self.assertTrue(eventually(lambda: program.find("radio button", "Ocean theme").is_checked()))
            self.assertTrue(program.find("radio button", "Dark").is_checked())
            self.assertFalse(program.find("radio button", "Light").is_checked())

    def test_a_click_on_the_dimmed_area_closes_a_sheet_but_not_the_setup_sheet(self):
        with Session() as session:
            node_app(session, "web-app")
            program = session.launch()
            program.find("button", "web-app")

            program.click("button", "Add a project")
            program.click("button", "New folder…")
            program.wait_text("Create a folder or clone a repository.")
            time.sleep(1)
            program.pointer_click_at(60, 400)  # over the sidebar, outside the panel
            self.assertTrue(eventually(lambda: "Create a folder or clone a repository." not in program.texts(), 10),
                            "the sheet stayed open")

            program.click("button", "Run web-app")
            program.wait_text("web-app needs its dependencies before it can run. This happens once.")
            time.sleep(1)
            program.pointer_click_at(60, 400)
            time.sleep(1)
            program.wait_text("web-app needs its dependencies before it can run. This happens once.", timeout=1)
            program.click("button", "Cancel")


if __name__ == "__main__":
    unittest.main()
