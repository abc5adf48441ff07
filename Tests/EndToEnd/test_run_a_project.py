"""A person opens Brantic, finds their projects, runs one, reads its log, uses its terminal and
stops it: the home page, a project's page, the run pill, the running shelf, the Logs and
Terminal tabs of the real program. A part of a run that crashed while the run goes on is said on
the project's card, its page and the quick panel until it runs again."""

import os
import shutil
import signal
import time
import unittest

from brantic_e2e import Session, eventually, free_port, http_get, web_and_api_project
from test_quick_panel_reach import quick_panel


class RunAProject(unittest.TestCase):
    def test_home_lists_projects_and_a_project_runs_logs_and_stops(self):
        with Session(display_name="Robin Quill") as session:
            alpha, port = session.web_service("alpha-web", greeting="alpha says hello")
            session.plain_project("beta-api")
            program = session.launch()

            # The home page greets the user by name and lists both projects.
            program.wait_text("Robin")
            program.find("button", "alpha-web")
            program.find("button", "beta-api")
            program.screenshot("home")

            # A card opens its project's page.
            program.click("button", "alpha-web")
            program.find("button", "Logs")

            # Run starts the service; its port shows on the page.
            program.click("button", "Run")
            program.wait_text(f"localhost:{port}", timeout=30)
            self.assertEqual(http_get(port), (200, "hello from alpha-web"))
            self.assertTrue(session.processes_in(alpha), "the service runs in its folder")

            # Logs shows what the service printed.
            program.click("button", "Logs")
            program.wait_text("alpha says hello")
            program.screenshot("project-logs")

            # The running shelf on the home page shows it too.
            program.go("All Projects")
            program.wait_text(f"localhost:{port}")
            program.find("button", f"Open alpha-web at localhost:{port}")
            program.screenshot("home-running")

            # Stop, from the project's page, leaves no process of the service.
            program.click("button", "alpha-web")
            program.click("button", "Stop")
            self.assertTrue(eventually(lambda: not session.processes_in(alpha), 15),
                            f"processes left: {session.processes_in(alpha)}")
            program.find("button", "Run")

    def test_the_run_pill_takes_the_first_click_after_its_menu_was_closed(self):
        with Session() as session:
            alpha, port = session.web_service("alpha-web")
            program = session.launch()
            program.click("button", "alpha-web")
            run = program.find("button", "Run")
            # Press and hold, or a secondary click, lists the actions; Escape closes the list
            # unchosen. Each time, one click after it runs the project. The last secondary click
            # is pressed and released while the program is busy, as on a slow machine, so it
            # reads both at once.
            def secondary_click_while_busy():
                program.pointer_to(run)
                os.kill(program.process.pid, signal.SIGSTOP)
                try:
                    session.xdotool("click", "3")
                    time.sleep(0.3)
                finally:
                    os.kill(program.process.pid, signal.SIGCONT)

            for open_menu in (lambda: program.pointer_hold(run, until=lambda: _menu_items(program)),
                              lambda: program.pointer_click(run, button=3), secondary_click_while_busy):
                open_menu()
                self.assertTrue(eventually(lambda: _menu_items(program), 10), "the run menu opened")
                program.keys("Escape")
                self.assertTrue(eventually(lambda: not _menu_items(program), 10), "the run menu closed")
                program.pointer_click(run)
                stop = program.find("button", "Stop", timeout=10)
                program.wait_text(f"localhost:{port}", timeout=30)
                self.assertEqual(http_get(port)[0], 200)
                program.pointer_click(stop)
                program.find("button", "Run", timeout=15)

    def test_the_run_pills_chevron_opens_its_menu_and_the_chosen_action_runs(self):
        with Session() as session:
            port = free_port()
            web_and_api_project(session, "market",
                                "require('http').createServer((_, reply) => reply.end('hello from api'))"
                                f".listen({port}, '127.0.0.1', () => console.log('Listening on http://localhost:{port}'));\n")
            session.plain_project("solo")
            program = session.launch()
            program.find("button", "solo")

            # Only a pill with a choice to make shows the way into its menu; a screen reader
            # opens it with the same click a pointer gives.
            chevrons = eventually(lambda: program.find_all("button", contains="Choose what to run in "), 15)
            self.assertEqual(len(chevrons or []), 1, "one card offers a choice: market's")
            self.assertTrue(chevrons[0].do_action(), "the chevron has an accessible click")
            self.assertTrue(eventually(lambda: _menu_items(program), 10), "the chevron opened the run menu")
            self.assertEqual([item.name for item in _menu_items(program)],
                             ["Run market: Frontend", "Run market: Backend", "Run market: Both"])
            program.screenshot("run-menu")

            # The chosen action runs, and only it.
            program.click("button", "Run market: Backend")
            program.wait_text(f"localhost:{port}", timeout=30)
            self.assertEqual(http_get(port)[0], 200)
            self.assertEqual(session.processes_in(session.projects / "market/web"), [], "the frontend stays off")

    def test_the_terminal_tab_runs_a_typed_command(self):
        with Session() as session:
            folder = session.plain_project("gamma")
            program = session.launch()
            program.click("button", "gamma")
            program.click("button", "Terminal")
            program.click("button", "Open terminal")
            marker = os.path.join(folder, "typed-here")
            # The shell starts in the project's folder and takes real keys.
            self.assertTrue(eventually(lambda: session.processes_in(folder), 15), "no shell in the project's folder")
            program.focus_main_window()
            program.type("pwd > typed-here\n")
            found = eventually(lambda: os.path.exists(marker) and open(marker).read().strip(), 15)
            self.assertEqual(found, os.path.realpath(folder))
            # The terminal is drawn on the light theme's surface, as the panels around it are.
            x, y, width, height = program.find("text", "Terminal in gamma").extents()
            self.assertEqual(program.pixel(x + width - 4, y + height - 4), "#ffffff")
            program.screenshot("project-terminal")


    def test_a_run_whose_folder_went_is_not_offered_to_pick_up_again(self):
        with Session() as session:
            folder, port = session.web_service("gone-web")
            program = session.launch()
            program.click("button", "gone-web")
            program.click("button", "Run")
            program.wait_text(f"localhost:{port}", timeout=30)
            program.click("button", "Stop")
            self.assertTrue(eventually(lambda: not session.processes_in(folder), 15))
            program.go("All Projects")
            program.wait_text("Pick up where you left off")

            # The folder goes while the window shows its project; running it finds no folder.
            shutil.rmtree(folder)
            program.click("button", "Run gone-web")
            program.wait_text("Folder not found", timeout=30)
            program.wait_gone("label", "Pick up where you left off")
            program.screenshot("home-after-a-folder-went")
            self.assertEqual(session.complaints(), [])


def _proshop(session, port):
    """A project whose service runs two commands as concurrently does, its lines labelled: its
    client's command is not installed and exits, its server runs on, on `port`. Once
    `client-fixed` is there, the client starts and says where it listens."""
    session.write("proshop/dev.sh", (
        "echo '[0] [nodemon] starting `node backend/server.js`'\n"
        f"echo '[0] Server running in development mode on port {port}'\n"
        "echo '[1] > frontend@0.1.0 start'\n"
        "echo '[1] sh: 1: react-scripts: not found'\n"
        "echo '[1] npm run client exited with code 127'\n"
        "until [ -e client-fixed ]; do sleep 0.1; done\n"
        "echo '[1]   Local:            http://localhost:3001'\n"
        "exec sleep 600\n"))
    session.write("proshop/Procfile", "web: sh dev.sh\n")
    return str(session.projects / "proshop")


class APartThatCrashed(unittest.TestCase):
    def test_a_command_that_exited_is_said_on_the_card_the_page_and_the_quick_panel_until_it_runs_again(self):
        cause = "[1] sh: 1: react-scripts: not found"
        with Session(settings={"quickPanelShortcutEnabled": True}) as session:
            port = free_port()
            folder = _proshop(session, port)
            program = session.launch()
            program.click("button", "Run proshop")

            # The card says what failed, in its service's row, while the service runs on.
            program.wait_text(cause, contains=False, timeout=30)
            self.assertTrue(session.processes_in(folder), "the service runs on")
            program.find("button", "Stop proshop")
            program.find("button", "Show logs of proshop")
            program.screenshot("card-of-a-crashed-part")

            # So does its row in the quick panel, which still offers Stop.
            program.keys("ctrl+alt+super+l")
            panel = quick_panel(program)
            self.assertIsNotNone(panel, "the quick panel did not open")
            self.assertTrue(eventually(lambda: cause in program.texts(window=panel), 10), program.texts(window=panel))
            program.find("button", "Stop proshop", window=panel)
            program.screenshot("quick-panel-of-a-crashed-part")
            program.keys("Escape")
            program.wait_gone("button", "Open Brantic")

            # And the project's page, until the command runs again and says where.
            program.click("button", "proshop")
            program.click("button", "Overview")
            program.find("button", "Show logs of proshop")
            program.wait_text(cause, contains=False)
            session.write("proshop/client-fixed", "")
            program.wait_text(f"localhost:{port}", timeout=30)
            program.wait_gone("label", cause)
            program.click("button", "Stop")
            self.assertTrue(eventually(lambda: not session.processes_in(folder), 15))
            self.assertEqual(session.complaints(), [])


def _menu_items(program):
    """The entries of an open run menu, each named after what it runs where ("Run market: Both")."""
    return [node for name in ("Frontend", "Backend", "Both", "App", "Docker")
            for node in program.find_all("button", contains=f": {name}")
            if node.is_visible() and node.name.startswith("Run ") and node.name.endswith(f": {name}")]


if __name__ == "__main__":
    unittest.main()
