"""Brantic is killed (kill -9) while a service runs, so it cannot stop it: its watcher, which
outlives it, ends the service within the grace, and the shell of its terminal gets its hang-up,
while what the user set apart from the terminal (a tmux server with its session, a nohup'd
program) lives on. Where the watcher was killed first, the next start ends what was left running
and says so, leaves what the terminal started alone, and a run then starts one copy of the
service."""

import os
import signal
import unittest

from brantic_e2e import Session, answers, eventually
from test_quitting_leaves_nothing import TerminalPrograms


def servers_in(session, folder):
    """The service's own server processes (not the shells around them)."""
    found = []
    for pid in session.processes_in(folder):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                arguments = cmdline.read().split(b"\0")
        except OSError:
            continue
        if os.path.basename(arguments[0]).startswith(b"python") and b"server.py" in arguments:
            found.append(pid)
    return found


def watchers_of(session):
    """The watchers Brantic left for its end, by their name and the session's home."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/comm") as comm, open(f"/proc/{pid}/environ", "rb") as environ:
                if comm.read().strip() == "brantic-watch" and \
                        f"HOME={session.home}".encode() in environ.read().split(b"\0"):
                    found.append(int(pid))
        except OSError:
            continue
    return found


class AKilledBrantic(unittest.TestCase):
    def run_the_service_and_a_terminal(self, session):
        """Brantic with the service `api` running and a terminal of the project `shop`."""
        folder, port = session.web_service("api")
        session.plain_project("shop")
        program = session.launch()
        program.click("button", "api")
        program.click("button", "Run")
        program.wait_text(f"localhost:{port}", timeout=30)
        program.go("All Projects")
        return program, folder, port, TerminalPrograms(self, session, program)

    def test_its_watcher_ends_the_service_and_its_terminal_hangs_up(self):
        with Session() as session:
            program, folder, port, terminal = self.run_the_service_and_a_terminal(session)
            try:
                self.assertEqual(len(servers_in(session, folder)), 1, "one server runs")
                os.kill(program.process.pid, signal.SIGKILL)
                program.process.wait()
                self.assertTrue(eventually(lambda: not session.processes_in(folder), 15),
                                f"still running: {session.processes_in(folder)}")
                terminal.assert_hung_up()
            finally:
                terminal.end()

    def test_the_next_start_ends_what_it_left_running(self):
        with Session() as session:
            program, folder, port, terminal = self.run_the_service_and_a_terminal(session)
            try:
                left = servers_in(session, folder)
                self.assertEqual(len(left), 1, "one server runs")

                # Its watcher first, so nothing ends the service as the program goes (a watcher
                # that was not found lets the service end, and the test fail, below).
                for watcher in watchers_of(session):
                    os.kill(watcher, signal.SIGKILL)
                os.kill(program.process.pid, signal.SIGKILL)
                program.process.wait()
                # (Asked for a page, it would log the request to a pipe nobody reads, and end.)
                self.assertEqual(servers_in(session, folder), left, "the killed program's service outlives it")

                program = session.launch()
                program.wait_toast("Stopped 1 service left running by an earlier Brantic.", timeout=30)
                program.screenshot("strays-stopped")
                self.assertTrue(eventually(lambda: not session.processes_in(folder), 15),
                                f"still running: {session.processes_in(folder)}")
                terminal.assert_hung_up()
            finally:
                terminal.end()

            program.go("All Projects")
            program.click("button", "api")
            program.click("button", "Run")
            program.wait_text(f"localhost:{port}", timeout=30)
            self.assertTrue(eventually(lambda: answers(port), 15))
            self.assertEqual(len(servers_in(session, folder)), 1, "one copy runs")
            program.click("button", "Stop")
            self.assertTrue(eventually(lambda: not session.processes_in(folder), 15))


if __name__ == "__main__":
    unittest.main()
