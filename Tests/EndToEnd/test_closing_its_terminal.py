"""Brantic started from a terminal, as `make run` in a terminal window starts it, with a service
and an agent's run going: closing that terminal (the hang-up, SIGHUP) or Ctrl+\\ in it
(SIGQUIT) ends Brantic as SIGTERM does, and no process of the service or of the run is left."""

import fcntl
import os
import pty
import select
import subprocess
import termios
import threading
import unittest

from brantic_e2e import BRANTIC, SLOWNESS, Failure, Program, Session, eventually
from test_ai_assistant import FAKE_CLAUDE, start_task


def running(pid):
    """Whether the process is there and has not ended (a zombie has)."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


class Terminal:
    """A pseudo-terminal whose shell side runs brantic as its controlling process, its output
    copied into the session's log, where its complaints are looked for."""

    def __init__(self, session):
        self.session = session
        self.master, follower = pty.openpty()
        if not (session.support / "settings.json").exists():
            session.write_settings()

        def take_the_terminal():
            os.setsid()
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        self.process = subprocess.Popen([BRANTIC], stdin=follower, stdout=follower, stderr=follower,
                                        env=session.env, cwd=str(session.home), preexec_fn=take_the_terminal)
        os.close(follower)
        self.closing = threading.Event()
        self.copier = threading.Thread(target=self._copy_output, daemon=True)
        self.copier.start()

    def _copy_output(self):
        with open(self.session.log, "ab") as log:
            while not self.closing.is_set():
                if not select.select([self.master], [], [], 0.1)[0]:
                    continue
                try:
                    data = os.read(self.master, 65536)
                except OSError:
                    return
                if not data:
                    return
                log.write(data.replace(b"\r\n", b"\n"))
                log.flush()

    def launch(self):
        program = Program(self.session, self.process)
        self.session.programs.append(program)
        program.application()
        if not eventually(lambda: program.windows(), 20):
            raise Failure("brantic showed no window\n" + self.session.log_tail())
        return program

    def type(self, text):
        os.write(self.master, text)

    def close(self):
        """What closing the terminal window does: its side of the pseudo-terminal goes, and the
        kernel hangs up on the process that holds it as its controlling terminal."""
        self.closing.set()
        self.copier.join()
        os.close(self.master)


class ClosingItsTerminal(unittest.TestCase):
    def run_service_and_agent(self, session, ending):
        api, port = session.web_service("api")
        shop = session.plain_project("shop")
        tools = session.tool("claude", FAKE_CLAUDE)
        terminal = Terminal(session)
        program = terminal.launch()

        program.click("button", "api")
        program.click("button", "Run")
        program.wait_text(f"localhost:{port}", timeout=30)
        program.go("AI Assistant")
        program.wait_text("Installed · 2.1.0 (Claude Code)", timeout=30)
        start_task(program, "work forever on the build")
        program.wait_text("Watching the build.", timeout=30)
        self.assertTrue(eventually((tools / "helper.pid").exists, 15), "the run's helper never started")
        helper = int((tools / "helper.pid").read_text())
        self.assertTrue(session.processes_in(api), "the service runs")
        self.assertTrue(running(helper), "the agent's run goes on")

        ending(terminal)
        try:
            program.process.wait(30 * SLOWNESS)
        except subprocess.TimeoutExpired:
            self.fail("brantic outlived its terminal")
        self.assertTrue(eventually(lambda: not session.processes_in(api) and not session.processes_in(shop)
                                   and not running(helper), 15),
                        f"left running: {session.processes_in(api)} {session.processes_in(shop)} {helper}")
        if not terminal.closing.is_set():
            terminal.close()

    def test_closing_the_terminal_ends_the_service_and_the_agents_run(self):
        with Session() as session:
            self.run_service_and_agent(session, Terminal.close)

    def test_ctrl_backslash_in_the_terminal_ends_them_too(self):
        with Session() as session:
            # The terminal turns Ctrl+\ into SIGQUIT for the program in its foreground.
            self.run_service_and_agent(session, lambda terminal: terminal.type(b"\x1c"))


if __name__ == "__main__":
    unittest.main()
