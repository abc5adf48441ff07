"""Whatever ends Brantic, the services and agents it started end with it, and its terminals
behave as terminals: "Stop and Quit" and SIGTERM hang up each shell's session, so a plain
program in one ends, while what the user set apart from the terminal (a tmux server with its
session, a nohup'd program) lives on. The display going away under it (the X server ending at a
logout or a crash of the desktop, or the Wayland compositor ending) ends its service, in a
Brantic with its window and in one a widget's click started without any."""

import os
import signal
import subprocess
import unittest

from brantic_e2e import BRANTIC, SLOWNESS, Keyboard, Session, eventually, run_link

# What the terminal starts, told apart from every other process by their arguments.
IN_TMUX = ["sleep", "4242"]
NOHUPPED = ["sleep", "4321"]
PLAIN = ["sleep", "4322"]


def running_as(session, arguments):
    """The processes (not zombies) of the session's projects whose command line is `arguments`."""
    found = []
    for pid in session.processes_in(session.projects):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                words = cmdline.read().split(b"\0")[:-1]
            with open(f"/proc/{pid}/stat") as stat:
                zombie = stat.read().rsplit(")", 1)[1].split()[0] == "Z"
        except OSError:
            continue
        if not zombie and [word.decode(errors="replace") for word in words] == arguments:
            found.append(int(pid))
    return found


class TerminalPrograms:
    """The terminal of the project `shop`, opened from the projects' grid, running a tmux server
    with a session of its own, a program nohup'd into the background and, in the foreground, a
    plain one."""

    def __init__(self, test, session, program):
        self.test = test
        self.session = session
        self.socket = session.root / "tmux.socket"
        program.focus_main_window()
        program.click("button", "shop")
        program.click("button", "Open a terminal here")
        Keyboard(program).wait(lambda node: node.name == "Terminal in shop", "the new terminal takes the focus")
        program.type(f"tmux -S {self.socket} new -d -s inner '{' '.join(IN_TMUX)}'\n")
        program.type(f"nohup {' '.join(NOHUPPED)} >/dev/null 2>&1 &\n")
        program.type(f"{' '.join(PLAIN)}\n")
        test.assertTrue(eventually(lambda: all(running_as(session, each) for each in (IN_TMUX, NOHUPPED, PLAIN)), 20),
                        "the terminal's programs did not start")

    def tmux_session_lives(self):
        return subprocess.run(["tmux", "-S", str(self.socket), "has-session", "-t", "inner"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0

    def assert_hung_up(self):
        """The plain program got its hang-up, and what was set apart lives on."""
        self.test.assertTrue(eventually(lambda: not running_as(self.session, PLAIN), 15),
                             "the terminal's plain program did not get its hang-up")
        self.test.assertTrue(running_as(self.session, NOHUPPED), "the nohup'd program was ended")
        self.test.assertTrue(running_as(self.session, IN_TMUX), "the tmux session's program was ended")
        self.test.assertTrue(self.tmux_session_lives(), "the tmux server was ended")

    def end(self):
        """What the test leaves running, ended."""
        subprocess.run(["tmux", "-S", str(self.socket), "kill-server"], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        for pid in running_as(self.session, NOHUPPED) + running_as(self.session, IN_TMUX) + \
                running_as(self.session, PLAIN):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass


def display_of_its_own():
    """An X server for one program, which the test may end under it; returns its name and
    process."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                               "-noreset"], pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        raise unittest.SkipTest("Xvfb did not start")
    return f":{number}", server


class QuittingLeavesNothing(unittest.TestCase):
    def assert_nothing_left(self, session, left):
        """Waits until `left()` lists nothing; what it still lists then is ended here, and fails
        the test."""
        eventually(lambda: not left(), 15)
        remains = left()
        for pid in remains:
            os.kill(pid, signal.SIGKILL)
        self.assertEqual(remains, [], "left running")

    def test_stop_and_quit_hangs_up_the_terminals_and_leaves_what_was_set_apart(self):
        with Session() as session:
            session.plain_project("shop")
            program = session.launch()
            terminal = TerminalPrograms(self, session, program)
            try:
                # Out of the terminal, which keeps its keys for its shell.
                program.keys("F6")
                program.keys("ctrl+q")
                program.click("button", "Stop and Quit")
                program.process.wait(30 * SLOWNESS)
                terminal.assert_hung_up()
            finally:
                terminal.end()

    def test_sigterm_hangs_up_the_terminals_and_leaves_what_was_set_apart(self):
        with Session() as session:
            session.plain_project("shop")
            program = session.launch()
            terminal = TerminalPrograms(self, session, program)
            try:
                self.assertEqual(program.terminate(), 0)
                terminal.assert_hung_up()
            finally:
                terminal.end()

    def end_the_display_under_a_service(self, start):
        """Starts Brantic on a display of its own with `start`, which runs the project `shop`
        (a `sleep 600`); ends the display, and finds nothing of the service left."""
        with Session() as session:
            folder = session.plain_project("shop")
            session.settings.update(pinnedProjectIDs=[folder])
            display, server = display_of_its_own()
            try:
                session.env["DISPLAY"] = display
                process = start(session, folder)
                self.assertTrue(eventually(lambda: session.processes_in(folder), 30), "the service did not start")
                server.terminate()
                server.wait(15 * SLOWNESS)
                try:
                    process.wait(30 * SLOWNESS)
                except subprocess.TimeoutExpired:
                    self.fail("brantic outlived its display")
                self.assert_nothing_left(session, lambda: session.processes_in(folder))
            finally:
                server.kill()
                server.wait()

    def test_the_displays_end_ends_the_service_of_a_window(self):
        def from_the_window(session, folder):
            program = session.launch()
            program.click("button", "shop")
            program.click("button", "Run")
            return program.process
        self.end_the_display_under_a_service(from_the_window)

    def test_the_compositors_end_ends_the_service(self):
        """On Wayland GDK ends the process itself when the compositor goes: what Brantic ran ends
        all the same."""
        with Session(wayland=True) as session:
            folder = session.plain_project("shop")
            program = session.launch()
            program.click("button", "shop")
            program.click("button", "Run")
            self.assertTrue(eventually(lambda: session.processes_in(folder), 30), "the service did not start")
            compositor = session.servers[-1]
            compositor.terminate()
            compositor.wait(15 * SLOWNESS)
            try:
                program.process.wait(30 * SLOWNESS)
            except subprocess.TimeoutExpired:
                self.fail("brantic outlived its compositor")
            self.assert_nothing_left(session, lambda: session.processes_in(folder))

    def test_the_displays_end_ends_the_service_a_widgets_click_started(self):
        def from_a_widget(session, folder):
            # A Quick Launch click starts Brantic with the run link alone: no window opens.
            session.write_settings()
            return session.start(BRANTIC, run_link(folder))
        self.end_the_display_under_a_service(from_a_widget)


if __name__ == "__main__":
    unittest.main()
