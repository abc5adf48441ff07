"""A person closes the main window whenever they like: while the walkthrough shows, with a menu
open, with a sheet open, while a service starts, while a clone runs, while the setup sheet asks,
and by keeping Brantic running in the tray when quitting. Each time Brantic stays in the tray
without a word on its output, up to its end, and the tray brings back a window that works."""

import socket
import time
import unittest

from brantic_e2e import Session, eventually


class CloseTheWindow(unittest.TestCase):
    def test_closing_at_any_moment_leaves_no_complaint_and_the_tray_brings_it_back(self):
        with Session(settings={"onboardingCompleted": False}) as session:
            session.plain_project("alpha-web")
            # A service that takes its time before it listens, so it is still starting.
            session.write("slow-web/Procfile", "web: sleep 30\n")
            # A server that takes the connection and never answers: the clone keeps running.
            silent = socket.socket()
            silent.bind(("127.0.0.1", 0))
            silent.listen(4)
            self.addCleanup(silent.close)
            program = session.launch()

            program.wait_text("Welcome to Brantic")
            self.close_and_reopen(session, program)
            program.wait_text("Welcome to Brantic")
            program.click("button", "Get started")
            program.click("button", "Skip setup")
            program.find("button", "alpha-web")

            program.click("button", "Add a project")
            program.find("button", "New folder…")
            self.close_and_reopen(session, program)
            program.find("button", "alpha-web")

            program.click("button", "Add a project")
            program.click("button", "New folder…")
            program.wait_text("Create a folder or clone a repository.")
            self.close_and_reopen(session, program)
            program.click("button", "Cancel")
            self.assertTrue(eventually(lambda: "Create a folder or clone a repository." not in program.texts(), 10))

            program.click("button", "slow-web")
            program.click("button", "Run")
            self.assertTrue(eventually(lambda: session.processes_in(session.projects / "slow-web"), 20))
            self.close_and_reopen(session, program)
            program.find("button", "Stop")

            program.go("All Projects")
            program.click("button", "Add a project")
            program.click("button", "Clone repository…")
            program.wait_text("Create a folder or clone a repository.")
            program.focus_main_window()
            program.pointer_click(program.find("text", "Repository URL (https, ssh or git@host:owner/repo)"))
            program.type(f"http://127.0.0.1:{silent.getsockname()[1]}/never.git")
            program.click("button", "Clone")
            program.find("button", "Cancel clone")
            self.close_and_reopen(session, program)

            # The window that came back works: its sheet closes, a project's card opens its page.
            program.click("button", "Cancel")
            self.assertTrue(eventually(lambda: "Create a folder or clone a repository." not in program.texts(), 10))
            program.click("button", "alpha-web")
            program.find("button", "Logs")
            self.assertEqual(session.complaints(), [])

    def test_the_setup_sheet_and_keeping_running_in_the_tray_close_it_quietly(self):
        with Session() as session:
            session.write("shop/package.json", '{"scripts": {"dev": "vite"}, "dependencies": {"vite": "5"}}')
            session.write("slow-web/Procfile", "web: sleep 600\n")
            program = session.launch()
            program.click("button", "slow-web")
            program.click("button", "Run")
            self.assertTrue(eventually(lambda: session.processes_in(session.projects / "slow-web"), 20))

            program.go("All Projects")
            program.click("button", "shop")
            program.click("button", "Run")
            program.find("button", "Set up and run", timeout=20)
            self.close_and_reopen(session, program)
            program.click("button", "Cancel")
            self.assertTrue(eventually(lambda: not program.find_all("button", "Set up and run"), 10))

            # Quitting while a service runs asks; keeping it running (in the background: this desktop
            # has no tray) closes the window.
            program.focus_main_window()
            program.keys("ctrl+q")
            program.click("button", "Keep Running in Background")
            self.assertTrue(eventually(lambda: program.main_window() is None, 10), "the window did not close")
            self.assertTrue(program.alive(), "keeping running ended Brantic")
            self.assertTrue(session.processes_in(session.projects / "slow-web"), "the service stopped")

    def close_and_reopen(self, session, program):
        # GTK 4.8's tooltip delay, started when a popover or sheet appears under the resting
        # pointer, outlives the surface it was started on and complains when it fires after it:
        # the close comes after that delay, as a person's does.
        time.sleep(0.7)
        program.close_window()
        self.assertTrue(eventually(lambda: program.main_window() is None, 10), "the window did not close")
        self.assertTrue(program.alive(), "closing the window ended Brantic")
        self.assertEqual(session.complaints(), [])
        session.tray_click(program)
        program.click("button", "Open Brantic")
        self.assertTrue(eventually(lambda: program.main_window() is not None, 10), "the tray did not bring the window back")


if __name__ == "__main__":
    unittest.main()
