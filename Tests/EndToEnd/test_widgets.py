"""The desktop widgets beside the real program: Running Services follows what Brantic runs, and a
Quick Launch click runs a pinned project, starting Brantic through the desktop's handler of
brantic:// links when it is not running and handing the link to it when it is, or before any
handler is registered, through the brantic program beside the widgets."""

import json
import os
import shutil
import subprocess
import unittest

import brantic_e2e
from brantic_e2e import BRANTIC, Node, Program, Session, answers, eventually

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


def show_widget(session, kind, family="medium", program=None):
    process = session.start(program or WIDGETS, "--kind", kind, "--family", family)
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


def write_snapshot(session, snapshot):
    """What Brantic writes for the widgets, written by the test."""
    (session.support / "widget-snapshot.json").write_text(json.dumps(snapshot))


def first_focus(widget):
    """The name of what has the focus in the widget's window, Tab pressed if nothing has it."""
    widget.focus_main_window()
    if not eventually(widget.focused, 3):
        widget.keys("Tab")
    found = eventually(widget.focused, 10)
    return found.name if found else None


def focus_after(widget, key):
    """The name of what has the focus once `key` moved it on."""
    before = widget.focused()
    widget.keys(key)
    moved = eventually(lambda: (lambda node: node if node is not None and node.name != before.name else None)(
        widget.focused()), 10)
    return moved.name if moved else None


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
    def setUp(self):
        if not os.path.exists(WIDGETS):
            raise SystemExit("BRANTIC_WIDGETS must name the built widgets program")

    def test_quick_launch_runs_pinned_projects_with_or_without_brantic_running(self):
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
            # Quick Launch offers no run for the project that runs.
            launch.find("button", "shop, running")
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

    def test_running_services_names_each_service_and_counts_those_left_out(self):
        with Session() as session:
            write_snapshot(session, {
                "running": [{"projectName": "voting", "kind": "docker", "service": name} for name in
                            ("result", "vote", "worker")]
                + [{"projectName": "shop", "kind": "frontend", "port": 5173},
                   {"projectName": "blog", "kind": "app", "port": 4000},
                   {"projectName": "docs", "kind": "app", "port": 4001}],
                "pinned": [], "tasks": [], "openTaskCount": 0})
            running = show_widget(session, "RunningServices")
            running.wait_text("voting · result")
            running.wait_text("voting · vote")
            texts = running.texts()
            shown = sum(1 for text in texts if text.startswith("voting · ") or text in ("shop", "blog", "docs"))
            running.wait_text(f"+{6 - shown} more")
            # Each row is an item the keyboard reaches and a screen reader names: the window starts
            # on the first, Down goes to the next.
            row = running.find("list item", "voting · result, docker")
            self.assertTrue(row.states().contains(brantic_e2e.pyatspi.STATE_FOCUSABLE), f"{row} takes no focus")
            self.assertEqual(running.accessibility_faults(), [])
            self.assertEqual(first_focus(running), "voting · result, docker")
            self.assertEqual(focus_after(running, "Down"), "voting · vote, docker")
            running.screenshot("widget-running-services-more")

    def test_tasks_say_which_are_done(self):
        with Session() as session:
            write_snapshot(session, {
                "running": [], "pinned": [], "openTaskCount": 1,
                "tasks": [{"title": "Ship it", "projectName": "shop", "done": True},
                          {"title": "Write the docs", "projectName": "blog", "done": False}]})
            tasks = show_widget(session, "Tasks")
            # What the marks draw is in each row's name; the keyboard reaches the rows.
            tasks.find("list item", "Ship it, shop, done")
            tasks.find("list item", "Write the docs, blog, not done")
            self.assertEqual(tasks.accessibility_faults(), [])
            self.assertEqual(first_focus(tasks), "Ship it, shop, done")
            self.assertEqual(focus_after(tasks, "Down"), "Write the docs, blog, not done")

    def test_quick_launch_marks_a_project_that_runs(self):
        with Session() as session:
            write_snapshot(session, {
                "running": [{"projectName": "shop", "kind": "frontend", "port": 5173}],
                "pinned": [{"id": "/p/shop", "name": "shop", "running": True}, {"id": "/p/blog", "name": "blog"}],
                "tasks": [], "openTaskCount": 0})
            launch = show_widget(session, "QuickLaunch")
            launch.find("button", "shop, running")
            launch.find("button", "blog")
            launch.screenshot("widget-quick-launch-running")

    def test_a_snapshot_without_one_of_its_keys_shows_the_empty_states(self):
        with Session() as session:
            write_snapshot(session, {
                "running": [{"projectName": "shop", "kind": "frontend", "port": 5173}],
                "pinned": [{"id": "/p/shop", "name": "shop"}], "openTaskCount": 2})
            running = show_widget(session, "RunningServices")
            running.wait_text("All quiet")
            self.assertNotIn("shop", running.texts())
            launch = show_widget(session, "QuickLaunch")
            launch.wait_text("No pins yet")

    def test_before_install_a_click_starts_the_brantic_beside_the_widgets_or_says_what_is_missing(self):
        with Session() as session:
            shop, shop_port = session.web_service("shop")
            session.settings.update(pinnedProjectIDs=[shop])
            session.write_settings()
            write_snapshot(session, {"running": [], "pinned": [{"id": shop, "name": "shop"}],
                                     "tasks": [], "openTaskCount": 0})
            # The widgets program alone in a folder, and no brantic on the PATH: nothing takes the link.
            alone = session.root / "bin"
            alone.mkdir()
            shutil.copy(WIDGETS, alone / "brantic-widgets")
            session.env["PATH"] = "/usr/bin:/bin"
            launch = show_widget(session, "QuickLaunch", program=str(alone / "brantic-widgets"))
            launch.click("button", "shop")
            launch.wait_text("make install")
            launch.screenshot("widget-quick-launch-nothing-takes-links")
            self.assertIsNone(brantic_pid())

            # With brantic beside it, a click starts Brantic with the link, which runs the project.
            os.symlink(BRANTIC, alone / "brantic")
            launch.click("button", "shop")
            started = eventually(brantic_pid, 20)
            try:
                self.assertIsNotNone(started, "the click started Brantic")
                self.assertTrue(eventually(lambda: answers(shop_port), 40), "the clicked project serves")
            finally:
                # Started by the click, not by the session: ended here, with what it runs.
                if started:
                    os.kill(started, 15)
                    self.assertTrue(eventually(lambda: brantic_pid() is None and not session.processes_in(shop), 20))


if __name__ == "__main__":
    unittest.main()
