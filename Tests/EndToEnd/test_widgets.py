"""The desktop widgets beside the real program: Running Services follows what Brantic runs, and a
Quick Launch click runs a pinned project, starting Brantic through the desktop's handler of
brantic:// links when it is not running and handing the link to it when it is."""

import os
import subprocess
import unittest

import brantic_e2e
from brantic_e2e import BRANTIC, Node, Program, Session, answers, eventually, start_desktop

WIDGETS = os.path.abspath(os.environ.get("BRANTIC_WIDGETS", ""))


class Widget(Program):
    """A running `brantic-widgets`, found on the accessibility bus by its process."""

    def application(self, timeout=20.0):
        def find():
            desktop = brantic_e2e.pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.get_process_id() == self.process.pid:
                    return Node(app)
            return None

        app = eventually(find, timeout)
        if app is None:
            raise brantic_e2e.Failure("the widget is not on the accessibility bus")
        return app


def show_widget(session, kind, family="medium"):
    session.env["DISPLAY"] = start_desktop()
    process = subprocess.Popen([WIDGETS, "--kind", kind, "--family", family], env=session.env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=str(session.home))
    widget = Widget(session, process)
    session.programs.append(widget)
    if not eventually(lambda: widget.windows(), 20):
        raise brantic_e2e.Failure(f"the {kind} widget showed no window")
    return widget


def make_brantic_the_link_handler(session):
    """What `make install` does for the user: a desktop entry that opens brantic:// links."""
    applications = session.home / ".local/share/applications"
    applications.mkdir(parents=True, exist_ok=True)
    (applications / "dev.brantic.Brantic.desktop").write_text(
        "[Desktop Entry]\nType=Application\nName=Brantic\n"
        f"Exec={BRANTIC} %u\nMimeType=x-scheme-handler/brantic;\n")
    (session.home / ".config/mimeapps.list").write_text(
        "[Default Applications]\nx-scheme-handler/brantic=dev.brantic.Brantic.desktop\n")


def brantic_pid():
    """The process that holds Brantic's one-instance name on this test's session bus."""
    reply = subprocess.run(["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus",
                            "--object-path", "/org/freedesktop/DBus",
                            "--method", "org.freedesktop.DBus.GetConnectionUnixProcessID", "dev.brantic.Brantic"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout.decode()
    # "(uint32 1234,)"
    parts = reply.split()
    return int(parts[1].rstrip(",)")) if len(parts) == 2 and parts[0] == "(uint32" else None


class Widgets(unittest.TestCase):
    def test_quick_launch_runs_pinned_projects_with_or_without_brantic_running(self):
        if not os.path.exists(WIDGETS):
            raise SystemExit("BRANTIC_WIDGETS must name the built widgets program")
        with Session() as session:
            shop, shop_port = session.web_service("shop")
            blog, blog_port = session.web_service("blog")
            session.settings.update(pinnedProjectIDs=[shop, blog])
            make_brantic_the_link_handler(session)

            # Brantic writes the snapshot the widgets read; it then quits.
            program = session.launch()
            program.find("button", "shop")
            launch = show_widget(session, "QuickLaunch")
            launch.find("button", "blog")
            self.assertEqual(program.terminate(), 0)

            # A click with no Brantic running starts it, and it runs the project.
            launch.click("button", "shop")
            self.assertTrue(eventually(lambda: answers(shop_port), 40), "the clicked project serves")
            started = eventually(brantic_pid, 10)
            self.assertIsNotNone(started, "the click started Brantic")

            # Running Services follows what Brantic runs.
            running = show_widget(session, "RunningServices")
            running.wait_text(f":{shop_port}", timeout=10)
            running.wait_text("shop")
            running.screenshot("widgets-running-and-quick-launch")

            # A click with Brantic running hands the link to it.
            launch.click("button", "blog")
            self.assertTrue(eventually(lambda: answers(blog_port), 30), "the second project serves")
            self.assertEqual(brantic_pid(), started, "in the same Brantic")
            running.wait_text(f":{blog_port}", timeout=10)

            # Brantic stops what it started when it is told to end.
            os.kill(started, 15)
            for folder in (shop, blog):
                self.assertTrue(eventually(lambda: not session.processes_in(folder), 15),
                                f"{folder} left {session.processes_in(folder)}")
            running.wait_text("All quiet", timeout=10)


if __name__ == "__main__":
    unittest.main()
