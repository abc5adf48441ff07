"""A person who uses only the keyboard and a screen reader hears what changed where the focus is,
for every change that is otherwise only drawn: a task ticked off, on again and deleted (the
focus stays on the task's box as it moves between the lists), a toast, a search's result (once,
when the typing settles, and taken back when the search is erased) and a scan's result, a service that exits at once, an AI run starting and going on (and full autonomy's
warning), and a port field that says how it saves and lets go of its error once the number is
typed again. The history of commits is one stop, entered at the newest. Real key presses only;
after every key the focus is on something they can name."""

import json
import unittest

import brantic_e2e
from brantic_e2e import Keyboard, Session, eventually, git, heard

# An agent whose run says nothing until the test has heard it working (a file "go" beside it),
# then reads a file and works until it is stopped.
SLOW_CLAUDE = r'''#!/usr/bin/env python3
import json, os, sys, time
if sys.argv[1:] == ["--version"]:
    print("2.1.0 (Claude Code)"); sys.exit(0)
def say(value):
    print(json.dumps(value), flush=True)
say({"type": "system", "subtype": "init", "session_id": "s-1"})
while not os.path.exists(os.path.join(os.path.dirname(os.path.abspath(sys.argv[0])), "go")):
    time.sleep(0.05)
say({"type": "assistant", "session_id": "s-1",
     "message": {"content": [{"type": "tool_use", "id": "t-1", "name": "Read",
                              "input": {"file_path": "README.md"}}]}})
time.sleep(600)
'''


class Descriptions:
    """Each description the program gives an object, as a screen reader hears it change: the
    object's name and the new description, from the moment it is made."""

    def __init__(self, program):
        self.program = program
        self.said = []
        brantic_e2e.pyatspi.Registry.registerEventListener(self._heard, self.kind)

    kind = "object:property-change:accessible-description"

    def _heard(self, event):
        try:
            if event.source.get_process_id() == self.program.process.pid:
                self.said.append(((event.source.name or "").strip(), str(event.any_data or "")))
        except Exception:
            pass

    def of(self, name):
        """The descriptions `name` was given so far, the empty ones left out."""
        from gi.repository import GLib
        while GLib.MainContext.default().iteration(False):
            pass
        return [said for source, said in self.said if source == name and said]

    def close(self):
        brantic_e2e.pyatspi.Registry.deregisterEventListener(self._heard, self.kind)


class KeyboardSpoken(unittest.TestCase):
    def test_what_changes_is_heard_where_the_focus_is(self):
        with Session() as session:
            self.session = session
            self.alpha, self.port = session.web_service("alpha-web")
            # A service that ends with an error as soon as it starts.
            session.write("crashy/Procfile", "web: echo 'address already in use' >&2; exit 3\n")
            self.shop = self.repository(session, "shop", commits=3)
            self.agents = session.tool("claude", SLOW_CLAUDE)
            self.program = session.launch()
            self.keys = Keyboard(self.program)
            self.program.find("button", "alpha-web")
            self.program.focus_main_window()
            self.keys.wait(lambda node: node.name.startswith("All Projects"), "the window starts on its first control")

            # Forward through the card grid, back only from pages without one.
            self.tick_untick_and_delete_a_task()
            self.search_and_scan_again()
            self.open_an_address_no_browser_takes()
            self.a_service_that_exits_at_once()
            self.history_is_entered_at_the_newest_commit()
            self.start_an_ai_run()
            self.type_a_port()
            self.assertEqual(session.complaints(), [])

    def tick_untick_and_delete_a_task(self):
        program, keys = self.program, self.keys
        keys.tab_to("Tasks…")
        keys.press("Return")
        keys.tab_to("Task title", role="text")
        keys.type("Write the docs")
        keys.press("Return")
        program.wait_text("Write the docs")
        keys.tab_to("Write the docs", role="check box")
        # Ticked off, the task moves to the done ones, and its box there keeps the focus.
        box = keys.press("space")
        self.assertTrue(eventually(lambda: self.session.stored_task("Write the docs").get("doneAt"), 10))
        program.wait_heard("Marked \u201cWrite the docs\u201d as done")
        box = keys.now()
        self.assertEqual((box.role, box.name), ("check box", "Write the docs"))
        self.assertTrue(box.is_checked(), "the focus is on the done task's box")
        keys.press("space")
        self.assertTrue(eventually(lambda: not self.session.stored_task("Write the docs").get("doneAt"), 10))
        program.wait_heard("Marked \u201cWrite the docs\u201d as not done")
        box = keys.now()
        self.assertEqual((box.role, box.name, box.is_checked()), ("check box", "Write the docs", False))
        keys.press("Delete")
        self.assertTrue(eventually(lambda: not self.session.stored_task("Write the docs"), 10))
        program.wait_heard("Deleted \u201cWrite the docs\u201d")

    def search_and_scan_again(self):
        program, keys = self.program, self.keys
        self.keys.go_to("All Projects")
        keys.tab_to("Search projects", role="text")
        # What a search finds is said once the typing settles, not at every key; erased, the
        # search no longer says it found nothing.
        descriptions = Descriptions(program)
        keys.type("zzz")
        program.wait_heard("No projects match")
        keys.press("BackSpace", "BackSpace", "BackSpace")
        program.find("button", "alpha-web")
        self.assertTrue(eventually(lambda: "No projects match" not in heard(keys.now()), 10), heard(keys.now()))
        self.assertEqual(descriptions.of("Search projects"), ["No projects match"])
        descriptions.close()
        keys.type("alph")
        program.wait_heard("1 project matches")
        keys.press("ctrl+a", "BackSpace")
        keys.tab_to("Scan for projects again", key="shift+Tab")
        keys.press("Return")
        program.wait_heard("Found 3 projects.")

    def a_service_that_exits_at_once(self):
        program, keys = self.program, self.keys
        self.keys.go_to("All Projects")
        keys.tab_to("crashy", presses=60)
        keys.press("Tab")
        keys.tab_to("Run crashy")
        keys.press("Return")
        # Its Stop shows for a moment and goes; the focus goes back to Run, which says why.
        node = program.wait_heard("crashy stopped: Exited with code 3: address already in use", timeout=30)
        self.assertEqual(node.name, "Run crashy")

    def open_an_address_no_browser_takes(self):
        program, keys = self.program, self.keys
        self.open_project("alpha-web")
        keys.tab_to("Run", role="button")
        keys.press("Return")
        program.wait_heard(f":{self.port}", timeout=30)
        keys.tab_to(f"Open localhost:{self.port}", presses=60)
        keys.press("Return")
        # Nothing on this desktop opens web addresses: the toast says so, as an alert of its own,
        # and its words are read where the focus is.
        message = f"No web browser could open http://localhost:{self.port}."
        node = program.wait_heard(message)
        self.assertEqual(node.name, f"Open localhost:{self.port}")
        program.find("alert", message)
        keys.tab_to("Stop", key="shift+Tab", presses=60)
        keys.press("Return")
        self.assertTrue(eventually(lambda: not self.session.processes_in(self.alpha), 20))

    def history_is_entered_at_the_newest_commit(self):
        program, keys = self.program, self.keys
        self.open_project("shop")
        keys.tab_to("Git", role="radio button")
        keys.press("space")
        keys.tab_to("History", role="radio button", presses=60)
        keys.press("space")
        program.wait_text("commit 3")
        # Tab enters at the newest commit; the arrows go down the list; out and back in, Tab
        # enters at the newest again, and so does Shift+Tab from below.
        newest = keys.tab_to("commit 3…", presses=10)
        self.assertEqual(newest.role, "list item")
        self.assertTrue(keys.press("Down").name.startswith("commit 2"))
        keys.press("shift+Tab")
        self.assertTrue(keys.press("Tab").name.startswith("commit 3"))
        keys.press("Down")
        keys.press("Tab")
        self.assertTrue(keys.press("shift+Tab").name.startswith("commit 3"))

    def start_an_ai_run(self):
        program, keys = self.program, self.keys
        self.keys.go_to("AI Assistant")
        program.wait_text("Installed · 2.1.0 (Claude Code)", timeout=30)
        # The address no browser took was a toast over another page, done once it went: the
        # AI page does not show it again.
        self.assertNotIn(f"No web browser could open http://localhost:{self.port}.", program.texts())
        keys.tab_to("Task", role="text")
        keys.type("Read the project")
        # Each level of autonomy says what it allows; full autonomy's warning is heard on it.
        self.assertIn("runs any command without asking. Use with care.", heard(keys.tab_to("Full auto")))
        keys.tab_to("Start")
        keys.press("Return")
        program.wait_heard("Claude Code in alpha-web: Working", timeout=30)
        (self.agents / "go").write_text("")
        program.wait_heard("Read \u00b7 README.md", timeout=30)
        keys.tab_to("Stop…")
        keys.press("Return")
        program.wait_heard("Claude Code in alpha-web: Stopped", timeout=20)

    def type_a_port(self):
        program, keys = self.program, self.keys
        keys.press("ctrl+comma")
        program.wait_text("The basics")
        # The section list's last row, after General: the page's crumb is called Projects too.
        keys.tab_to("General")
        keys.tab_to("Projects")
        keys.press("Return")
        program.wait_text("Your projects")
        field = keys.tab_to("Port of alpha-web…", role="text", presses=80)
        self.assertIn("Press Return to save.", heard(field))
        keys.type("99999")
        keys.press("Return")
        program.wait_heard("Not saved: a port is a number from 1 to 65535. Press Return to save.")
        # Typed again, the number is no longer the one refused.
        keys.press("BackSpace")
        self.assertTrue(eventually(lambda: "Not saved" not in heard(keys.now()), 10), heard(keys.now()))
        self.assertNotIn("Not saved: a port is a number from 1 to 65535.", program.texts())
        keys.press("Return")
        self.assertTrue(eventually(lambda: "9999" in json.dumps(self.session.support_json("overrides.json")), 10),
                        self.session.support_json("overrides.json"))

    def test_the_settings_say_where_the_keys_are_and_what_they_did(self):
        with Session() as session:
            session.plain_project("cleanrepo")
            program = session.launch()
            keys = Keyboard(program)
            program.find("button", "cleanrepo")
            program.focus_main_window()
            keys.wait(lambda node: node.name.startswith("All Projects"), "the window starts on its first control")

            # The settings open on General, where the keys go on, and the page's title is heard.
            keys.press("ctrl+comma")
            program.wait_text("The basics")
            keys.wait(lambda node: node.name == "General", "the focus is on the section shown")
            program.wait_heard("Settings: The basics")

            # Return in the default branch saves it, as Save does; each save is heard where it was
            # asked for, and Save keeps the focus.
            keys.tab_to("Git", key="shift+Tab", presses=5)
            keys.press("Return")
            program.wait_text("Git, your way")
            keys.tab_to("Default branch", role="text")
            keys.press("ctrl+a")
            keys.type("trunk")
            keys.press("Return")
            self.assertTrue(eventually(lambda: self.stored(session, "defaultBranch") == "trunk", 15))
            program.wait_heard("Default branch saved.")
            keys.press("ctrl+a")
            keys.type("main")
            save = keys.tab_to("Save default branch")
            keys.press("Return")
            self.assertTrue(eventually(lambda: self.stored(session, "defaultBranch") == "main", 15))
            self.assertEqual(program.wait_heard("Default branch saved.").name, save.name)

            # A drop-down reads its value, its open list each option, and the chosen one is heard.
            self.choose(program, keys, "When you press Pull", "Fast-forward only (safest)", "Rebase")
            self.assertTrue(eventually(lambda: self.stored(session, "defaultPullStrategy") == "rebase", 10))
            keys.tab_to("AI", key="shift+Tab", presses=20)
            keys.press("Return")
            program.wait_text("Your AI assistant")
            self.choose(program, keys, "Agent", "Claude Code", "Codex")
            self.assertTrue(eventually(lambda: self.stored(session, "defaultAgent") == "codex", 10))

            # A project's pin switch says what it does, for which project.
            keys.tab_to("Projects", key="shift+Tab", presses=20)
            keys.press("Return")
            program.wait_text("Your projects")
            keys.tab_to("Pin cleanrepo for the Quick Launch widget")
            keys.press("space")
            self.assertTrue(eventually(lambda: self.stored(session, "pinnedProjectIDs"), 10))
            self.assertEqual(session.complaints(), [])

    def choose(self, program, keys, label, shown, wanted):
        """Opens the drop-down `label`, which shows `shown`, and chooses `wanted` in its list by the
        arrow keys: every option on the way reads as its title."""
        keys.tab_to(f"{label}: {shown}")
        keys.press("space")
        options = keys.wait(lambda node: node.name == shown, "the open list starts at the chosen option")
        for _ in range(6):
            if options.name == wanted:
                break
            options = keys.press("Down")
            self.assertNotIn(":", options.name, f"{options} is no option of the list")
        keys.press("Return")
        keys.wait(lambda node: node.name == f"{label}: {wanted}", f"the drop-down says {wanted!r} was chosen")

    @staticmethod
    def stored(session, key):
        return session.support_json("settings.json").get(key)

    # Helpers ----------------------------------------------------------------------------------

    def open_project(self, name):
        """Tabs on to a project's card and opens its page."""
        self.keys.tab_to(name, presses=60)
        self.keys.press("Return")
        self.program.wait_text("What's inside")

    @staticmethod
    def repository(session, name, commits):
        """A repository with `commits` commits, "commit 1" the oldest."""
        folder = session.plain_project(name)
        env = session.env
        git(folder, "init", "-q", "-b", "main", env=env)
        for number in range(1, commits + 1):
            session.write(f"{name}/file{number}.txt", f"{number}\n")
            git(folder, "add", ".", env=env)
            git(folder, "-c", "user.name=A", "-c", "user.email=a@b.c", "commit", "-q", "-m", f"commit {number}", env=env)
        return folder


if __name__ == "__main__":
    unittest.main()
