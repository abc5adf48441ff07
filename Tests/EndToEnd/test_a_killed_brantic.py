"""Brantic is killed (kill -9) while a service runs, so it cannot stop it. The next start ends
what it left running and says so, and a run then starts one copy of the service."""

import os
import signal
import unittest

from brantic_e2e import Session, answers, eventually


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


class AKilledBrantic(unittest.TestCase):
    def test_the_next_start_ends_what_it_left_running(self):
        with Session() as session:
            folder, port = session.web_service("api")
            program = session.launch()
            program.click("button", "api")
            program.click("button", "Run")
            program.wait_text(f"localhost:{port}", timeout=30)
            left = servers_in(session, folder)
            self.assertEqual(len(left), 1, "one server runs")

            os.kill(program.process.pid, signal.SIGKILL)
            program.process.wait()
            # (Asked for a page, it would log the request to a pipe nobody reads, and end.)
            self.assertEqual(servers_in(session, folder), left, "the killed program's service outlives it")

            program = session.launch()
            program.wait_toast("Stopped 1 service left running by an earlier Brantic.", timeout=30)
            program.screenshot("strays-stopped")
            self.assertTrue(eventually(lambda: not session.processes_in(folder), 15),
                            f"still running: {session.processes_in(folder)}")

            program.click("button", "api")
            program.click("button", "Run")
            program.wait_text(f"localhost:{port}", timeout=30)
            self.assertTrue(eventually(lambda: answers(port), 15))
            self.assertEqual(len(servers_in(session, folder)), 1, "one copy runs")
            program.click("button", "Stop")
            self.assertTrue(eventually(lambda: not session.processes_in(folder), 15))


if __name__ == "__main__":
    unittest.main()
