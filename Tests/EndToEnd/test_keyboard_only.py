"""A person who uses only the keyboard and a screen reader does the everyday tasks from the
first start on: real key presses, no pointer, no accessible actions. After every key the focus
is on something they can name: never on nothing, an unnamed object or a bare container. A
control that goes (Run turning into Stop, a task deleted, a sheet closed) hands the focus to
its successor; Tab reaches every search result and enters a list at its start on every pass;
the terminal keeps Tab for the shell but lets go on F6. A service's log is read by its caret,
line by line, a page at a time and to either end, shows its focus in light and dark, and follows
its end only while the caret is there; the Running page narrowed by a filter has a way out."""

import json
import pathlib
import unittest

import brantic_e2e
from brantic_e2e import Keyboard, Session, caret_line, dialog_around, eventually, git, git_project, heard

# An agent whose run says one step and then works until it is stopped.
LONG_CLAUDE = r'''#!/usr/bin/env python3
import json, sys, time
if sys.argv[1:] == ["--version"]:
    print("2.1.0 (Claude Code)"); sys.exit(0)
def say(value):
    print(json.dumps(value), flush=True)
say({"type": "system", "subtype": "init", "session_id": "s-1"})
say({"type": "assistant", "session_id": "s-1",
     "message": {"content": [{"type": "text", "text": "Reading the project."}]}})
time.sleep(600)
'''

# A service that prints its first lines, then three more once each file it waits for is there.
TICKER = r'''import os, time
def tick(first, last):
    for n in range(first, last + 1):
        print(f"tick {n}", flush=True)
def wait_for(name):
    while not os.path.exists(name):
        time.sleep(0.05)
tick(1, 40)
wait_for("more")
tick(41, 43)
wait_for("again")
tick(44, 46)
time.sleep(600)
'''


def shows_caret(node):
    """Whether the caret's line is inside the text's own area on screen."""
    return shows_offset(node, node.accessible.queryText().caretOffset)


def shows_offset(node, offset):
    """Whether the line of the character at `offset` is inside the text's own area on screen."""
    text = node.accessible.queryText()
    x, y, width, height = node.extents()
    at = max(0, min(offset, text.characterCount - 1))
    character = text.getCharacterExtents(at, brantic_e2e.pyatspi.WINDOW_COORDS)
    return y <= character[1] and character[1] + character[3] <= y + height


def contrast(first, second):
    """The contrast ratio of two colours ("#rrggbb"), as the accessibility guidelines count it."""
    def luminance(colour):
        channels = [int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5)]
        linear = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
    lighter, darker = sorted((luminance(first), luminance(second)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


class KeyboardOnly(unittest.TestCase):
    def test_every_everyday_task_from_the_keyboard_alone(self):
        with Session(settings={"onboardingCompleted": False, "quickPanelShortcutEnabled": True}) as session:
            self.session = session
            self.alpha, self.port = session.web_service("alpha-web")
            self.shop = git_project(session, "shop")
            # Without its dependencies, its Run asks for them in the setup sheet first.
            session.write("web-app/package.json", json.dumps({"name": "web-app", "scripts": {"dev": "node server.js"}}))
            session.tool("claude", LONG_CLAUDE)
            self.program = session.launch()
            self.keys = Keyboard(self.program)

            self.walk_through_the_first_start()
            self.find_open_and_run_a_project()
            self.pin_and_unpin()
            self.use_a_terminal()
            self.set_up_sheet_gives_the_focus_back()
            self.add_a_folder()
            self.stage_commit_and_switch_branch()
            self.add_complete_and_delete_a_task()
            self.start_and_stop_an_ai_run()
            self.change_the_theme_and_a_port()
            self.run_and_stop_from_the_quick_panel()
            self.assertEqual(session.complaints(), [])

    def test_a_service_log_is_read_by_its_caret(self):
        with Session() as session:
            self.session = session
            session.write("ticker/ticker.py", TICKER)
            session.write("ticker/Procfile", "web: python3 -u ticker.py\n")
            self.ticker = str(session.projects / "ticker")
            self.program = session.launch()
            self.program.find("button", "ticker")
            self.program.focus_main_window()
            self.keys = Keyboard(self.program)

            self.keys.tab_to("ticker", role="button", presses=60)
            self.keys.press("Return")
            self.program.wait_text("What's inside")
            self.keys.tab_to("Run", role="button")
            self.keys.press("Return")
            self.keys.wait(lambda node: node.name.startswith("Stop"), "Stop takes the focus from Run")
            log = self.open_the_log()
            # The caret starts at the end, on the newest line.
            self.assertTrue(eventually(lambda: caret_line(log) == "tick 40", 15), caret_line(log))
            self.focus_ring_shows("light")
            self.caret_moved_away_stays_as_lines_arrive(log)
            self.keys.tab_to("Stop…", key="shift+Tab", presses=60)
            self.keys.press("Return")
            self.assertTrue(eventually(lambda: not session.processes_in(self.ticker), 20))
            self.read_a_stopped_log_line_by_line(self.keys.tab_to("Logs of ticker", role="text"))
            self.running_page_narrowed_by_a_filter_has_a_way_out()
            self.change_to_dark()
            self.keys.tab_to("ticker", role="button", presses=60)
            self.keys.press("Return")
            self.program.wait_text("What's inside")
            self.open_the_log()
            self.focus_ring_shows("dark")
            self.assertEqual(session.complaints(), [])

    # The tasks, in the order a new user meets them --------------------------------------------

    def walk_through_the_first_start(self):
        program, keys = self.program, self.keys
        program.wait_text("Welcome to Brantic")
        program.focus_main_window()
        # Each step starts on its heading, so a screen reader reads the step; Tab goes on to its
        # controls.
        welcome = keys.wait(lambda node: node.role == "heading" and node.name == "Welcome to Brantic",
                            "the walkthrough starts on its first step's heading")
        self.assertIsNotNone(dialog_around(welcome), "the walkthrough reads as a dialog")
        self.assertTrue(dialog_around(welcome).name, "the walkthrough's dialog has a title")
        keys.tab_to("Get started")
        keys.press("Return")
        program.wait_text("What should we call you?")
        keys.wait(lambda node: node.role == "text", "the name field takes the focus")
        keys.press("ctrl+a")
        keys.type("Ada")
        keys.press("Return")
        program.wait_text("Found 3 projects.")
        self.press_on("Continue", "Tell git who you are")
        keys.tab_to("Name", role="text")
        keys.type("Ada Lovelace")
        keys.tab_to("Email", role="text")
        keys.type("ada@example.com")
        for step in ("Make it yours", "Meet your AI assistant", "Stay in the loop"):
            self.press_on("Continue", step)
        keys.tab_to("Finish")
        keys.press("Return")
        self.assertTrue(eventually(lambda: self.session.support_json("settings.json").get("onboardingCompleted"), 15))
        # The walkthrough gives way to the window, which starts on its first control.
        keys.wait(lambda node: node.name.startswith("All Projects"), "Finish leaves the focus on the first control")

    def find_open_and_run_a_project(self):
        program, keys = self.program, self.keys
        keys.tab_to("Search projects", role="text")
        keys.type("alph")
        program.wait_gone("button", "shop")
        # Tab goes on from the search field to what it found.
        keys.tab_to("alpha-web", passing=("All Projects…",), presses=6)
        keys.press("Return")
        program.wait_text("What's inside")

        run = keys.tab_to("Run", role="button")
        keys.press("Return")
        keys.wait(lambda node: node.name.startswith("Stop"), "Stop takes the focus from Run")
        self.assertTrue(eventually(lambda: self.session.processes_in(self.alpha), 20), "alpha-web never started")
        # Once the service is ready its port is said on the control that stops it.
        program.wait_heard(f":{self.port}", timeout=30)
        keys.now()
        keys.press("Return")
        keys.wait(lambda node: node.name == "Run", "Run takes the focus back from Stop")
        self.assertTrue(eventually(lambda: not self.session.processes_in(self.alpha), 20),
                        f"processes left: {self.session.processes_in(self.alpha)}")
        self.assertEqual(keys.now().extents(), run.extents())

    def pin_and_unpin(self):
        keys = self.keys
        keys.tab_to("Pin to tray and widget")
        keys.press("Return")
        keys.wait(lambda node: node.name == "Unpin", "the pin button says it unpins now")
        self.assertTrue(eventually(lambda: self.session.support_json("settings.json").get("pinnedProjectIDs"), 10))
        keys.press("Return")
        keys.wait(lambda node: node.name == "Pin to tray and widget", "the pin button says it pins again")
        self.assertTrue(eventually(lambda: not self.session.support_json("settings.json").get("pinnedProjectIDs"), 10))

    def use_a_terminal(self):
        program, keys = self.program, self.keys
        keys.tab_to("Open a terminal here")
        keys.press("Return")
        terminal = keys.wait(lambda node: node.name == "Terminal in alpha-web", "the new terminal takes the focus")
        description = heard(terminal)
        for key in ("F6", "Shift+F6", "Ctrl+Shift+W"):
            self.assertIn(key, description, "the terminal says how to leave and close it")
        keys.type("echo typed > typed-by-keys\n")
        marker = pathlib.Path(self.alpha) / "typed-by-keys"
        self.assertTrue(eventually(lambda: marker.exists() and marker.read_text().strip() == "typed", 15),
                        "the shell never ran the typed command")
        # Tab stays the shell's; F6 and Shift+F6 leave the terminal, either way.
        self.assertEqual(keys.press("Tab").name, "Terminal in alpha-web")
        self.assertNotEqual(keys.press("F6").name, "Terminal in alpha-web")
        keys.tab_to("Terminal in alpha-web", key="shift+Tab")
        self.assertNotEqual(keys.press("shift+F6").name, "Terminal in alpha-web")
        keys.tab_to("Terminal in alpha-web")
        keys.press("ctrl+shift+w")
        program.wait_gone(None, "Terminal in alpha-web")
        keys.wait(lambda node: node.name != "Terminal in alpha-web", "the focus leaves the closed terminal")

    def set_up_sheet_gives_the_focus_back(self):
        program, keys = self.program, self.keys
        self.keys.go_to("All Projects")
        # The search is still on: its Clear button goes, and the focus to its neighbour.
        keys.tab_to("Clear search")
        keys.press("Return")
        program.find("button", "web-app")
        keys.tab_to("web-app")
        run = keys.press("Tab")
        self.assertEqual(run.name, "Run web-app")
        keys.press("Return")
        program.wait_text("web-app needs its dependencies before it can run. This happens once.")
        sheet = dialog_around(keys.wait(lambda node: dialog_around(node) is not None, "the setup sheet takes the focus"))
        self.assertTrue(sheet.name, "the setup sheet has a title")
        keys.press("Escape")
        program.wait_gone("button", "Set up and run")
        back = keys.wait(lambda node: node.name == "Run web-app", "Escape gives the focus back to Run")
        self.assertEqual(back.extents(), run.extents())

    def add_a_folder(self):
        program, keys = self.program, self.keys
        opener = keys.tab_to("Add a project")
        keys.press("Return")
        keys.tab_to("New folder…", role="button")
        keys.press("Return")
        program.wait_text("Create a folder or clone a repository.")
        node = keys.wait(lambda node: dialog_around(node) is not None, "the sheet takes the focus")
        self.assertEqual(dialog_around(node).name, "Add project")
        keys.press("Escape")
        program.wait_gone(None, "Create a folder or clone a repository.")
        back = keys.wait(lambda node: node.name == "Add a project", "Escape gives the focus back to Add a project")
        self.assertEqual(back.extents(), opener.extents())

        keys.press("Return")
        keys.tab_to("New folder…", role="button")
        keys.press("Return")
        keys.tab_to("Project name", role="text")
        keys.type("fresh-app")
        keys.press("Return")
        self.assertTrue(eventually(lambda: (self.session.projects / "fresh-app/.git").is_dir(), 15))
        # Create opens the new project's page, and the focus is there, on its title.
        program.find("button", "Back to projects")
        keys.wait(lambda node: dialog_around(node) is None and node.role == "heading" and node.name == "fresh-app",
                  "the new project's page has the focus")

    def stage_commit_and_switch_branch(self):
        program, keys = self.program, self.keys
        self.keys.go_to("All Projects")
        keys.tab_to("shop")
        keys.press("Return")
        program.wait_text("What's inside")
        keys.tab_to("Git", role="radio button")
        keys.press("space")
        keys.tab_to("README.md", presses=60)
        keys.tab_to("notes.md", key="Down")
        keys.press("space")
        keys.wait(lambda node: node.name == "notes.md" and "Added, staged" in heard(node),
                  "the staged change keeps the focus and says it is staged")
        # The changes are one stop of Tab: out of the list and in again, it is entered at the
        # change left.
        keys.tab_to("README.md", key="Down")
        keys.tab_to("Stage all changes", key="shift+Tab")
        self.assertEqual(keys.press("Tab").name, "README.md")

        keys.tab_to("Summary", role="text")
        keys.type("Add notes")
        keys.tab_to("Commit…")
        keys.press("Return")
        self.assertTrue(eventually(lambda: "Add notes" in git(self.shop, "log", "--oneline", env=self.session.env), 15))
        keys.now()

        keys.tab_to("Branch…", key="shift+Tab")
        keys.press("Return")
        keys.tab_to("feature", key="Down", role="menu item")
        keys.press("Return")
        self.assertTrue(eventually(lambda: git(self.shop, "branch", "--show-current", env=self.session.env).strip()
                                   == "feature", 15))
        keys.wait(lambda node: node.name != "feature", "the focus leaves the closed branch menu for a control")

        # Pinned for the quick panel at the end.
        keys.tab_to("Pin to tray and widget", key="shift+Tab")
        keys.press("Return")
        keys.wait(lambda node: node.name == "Unpin", "the pin button says it unpins now")

    def add_complete_and_delete_a_task(self):
        program, keys = self.program, self.keys
        self.keys.go_to("Tasks")
        keys.tab_to("Task title", role="text")
        for title in ("Write the docs", "Tidy the shelf"):
            keys.type(title)
            keys.press("Return")
            program.wait_text(title)
        keys.tab_to("Write the docs", role="check box")
        keys.press("space")
        self.assertTrue(eventually(lambda: self.task("Write the docs").get("doneAt"), 10))
        keys.now()
        keys.tab_to("Write the docs", role="check box")
        keys.press("Menu")
        keys.tab_to("Delete", key="Down", role="menu item")
        keys.press("Return")
        self.assertTrue(eventually(lambda: not self.task("Write the docs"), 10))
        program.wait_gone("check box", "Write the docs")
        keys.now()

    def start_and_stop_an_ai_run(self):
        program, keys = self.program, self.keys
        self.keys.go_to("AI Assistant")
        program.wait_text("Installed · 2.1.0 (Claude Code)", timeout=30)
        keys.tab_to("Task", role="text")
        keys.type("Read the project")
        keys.tab_to("Start")
        keys.press("Return")
        program.wait_text("Reading the project.", timeout=30)
        keys.tab_to("Stop…")
        keys.press("Return")
        program.wait_text("Stopped", timeout=20)
        keys.now()

    def change_the_theme_and_a_port(self):
        program, keys = self.program, self.keys
        keys.press("ctrl+comma")
        program.wait_text("The basics")
        # The keys go on at the section shown, General: Appearance is two rows up.
        keys.tab_to("Appearance", key="shift+Tab", presses=3)
        keys.press("Return")
        program.wait_text("Make it yours")
        # The theme cards are one stop, on the chosen theme; the arrows choose.
        keys.tab_to("Tolvane Ember theme")
        self.assertEqual(keys.press("Right").name, "Ocean theme")
        self.assertTrue(eventually(lambda: self.session.support_json("settings.json").get("theme") == "ocean", 10))
        # The section list comes before the section: back from it, past no other section.
        keys.tab_to("Projects", key="shift+Tab", presses=80, passing=("Appearance",))
        keys.press("Return")
        program.wait_text("Your projects")
        keys.tab_to("Port of alpha-web…", role="text", presses=80)
        # A port out of range is refused where it is typed, and the field keeps the focus.
        keys.type("99999")
        field = keys.press("Return")
        self.assertTrue(field.name.startswith("Port of alpha-web"), f"the focus left the port field for {field}")
        program.wait_text("Not saved: a port is a number from 1 to 65535.")
        heard_on = program.wait_heard("Not saved: a port is a number from 1 to 65535.")
        self.assertTrue(heard_on.name.startswith("Port of alpha-web"), f"the port's error is read on {heard_on}")

    def run_and_stop_from_the_quick_panel(self):
        program, keys = self.program, self.keys
        keys.press("ctrl+alt+super+l")
        keys.wait(lambda node: node.name == "Open Brantic" or node.name.startswith("Run"), "the quick panel takes the focus")
        # The panel lists several projects: each Run and Stop names the one it acts on.
        keys.tab_to("Run shop")
        keys.press("Return")
        self.assertTrue(eventually(lambda: self.session.processes_in(self.shop), 20), "shop never started")
        keys.wait(lambda node: node.name == "Stop shop", "Stop takes the focus from Run in the quick panel")
        keys.press("Return")
        self.assertTrue(eventually(lambda: not self.session.processes_in(self.shop), 20))
        keys.wait(lambda node: node.name == "Run shop", "Run takes the focus back from Stop in the quick panel")

    # A service's log ------------------------------------------------------------------------

    def open_the_log(self):
        self.keys.tab_to("Logs", role="radio button")
        self.keys.press("space")
        return self.keys.tab_to("Logs of ticker", role="text")

    def focus_ring_shows(self, look):
        """The focused log is ringed: across its left edge, from the page into the log's margin,
        the ring stands out from the log's own background as a control's outline must (3:1), in
        the light and the dark look."""
        x, y, width, height = self.keys.now().extents()
        row = self.program.pixel_row(x - 12, y + height // 2, 40)
        self.program.screenshot(f"log-focused-{look}")
        # The ring is 2 points wide; the log's margin beside it holds no text.
        ring = next((index for index, colour in enumerate(row[:-4]) if contrast(colour, row[index + 4]) >= 3), None)
        self.assertIsNotNone(ring, f"no focus ring across the focused log's edge: {row} ({look})")

    def caret_moved_away_stays_as_lines_arrive(self, log):
        program = self.program
        for line in ("tick 39", "tick 38", "tick 37"):
            program.keys("Up")
            self.assertTrue(eventually(lambda: caret_line(log) == line, 10), f"Up reads {caret_line(log)!r}, not {line!r}")
        offset = log.accessible.queryText().caretOffset
        self.session.write("ticker/more", "")
        self.assertTrue(eventually(lambda: log.text().endswith("tick 43"), 15), log.text()[-40:])
        self.assertEqual((caret_line(log), log.accessible.queryText().caretOffset), ("tick 37", offset))
        self.assertTrue(shows_caret(log), "the view left the line the caret is on")
        # Back at the end, the log follows it again; the caret stays on the line it was put on,
        # which is not read out again for each line that comes.
        program.keys("ctrl+End")
        self.assertTrue(eventually(lambda: caret_line(log) == "tick 43", 10), caret_line(log))
        self.session.write("ticker/again", "")
        self.assertTrue(eventually(lambda: log.text().endswith("tick 46")
                                   and shows_offset(log, log.accessible.queryText().characterCount), 15),
                        "the log did not follow its end")
        self.assertEqual(caret_line(log), "tick 43")

    def read_a_stopped_log_line_by_line(self, log):
        program, keys = self.program, self.keys
        lines = log.text().split("\n")
        self.assertEqual(caret_line(log), lines[-1])
        # Up to the first line and down again, each line read as the caret reaches it.
        for key, order in (("Up", range(len(lines) - 2, -1, -1)), ("Down", range(1, len(lines)))):
            for index in order:
                program.keys(key)
                self.assertTrue(eventually(lambda: caret_line(log) == lines[index], 10),
                                f"{key} reads {caret_line(log)!r}, not {lines[index]!r}")
        keys.now()
        # A page at a time, and to either end.
        program.keys("Page_Up")
        self.assertTrue(eventually(lambda: lines.index(caret_line(log)) < len(lines) - 5, 10), caret_line(log))
        program.keys("ctrl+Home")
        self.assertTrue(eventually(lambda: log.accessible.queryText().caretOffset == 0, 10), caret_line(log))
        self.assertEqual(caret_line(log), lines[0])
        program.keys("Page_Down")
        self.assertTrue(eventually(lambda: lines.index(caret_line(log)) > 5, 10), caret_line(log))
        program.keys("ctrl+End")
        self.assertTrue(eventually(lambda: caret_line(log) == lines[-1] and shows_caret(log), 10), caret_line(log))
        keys.now()

    def running_page_narrowed_by_a_filter_has_a_way_out(self):
        program, keys = self.program, self.keys
        keys.go_to("Running")
        program.wait_text("Nothing is running")
        keys.tab_to("Filter projects", presses=60)
        keys.press("Return")
        keys.tab_to("Collections: Only collections", presses=60)
        keys.press("space")
        keys.press("Escape")
        keys.wait(lambda node: node.name == "Filter projects", "Escape gives the focus back to Filter projects")
        for text in ("No matches", "Try a different search or filter."):
            program.wait_text(text)
        keys.tab_to("Clear filters", presses=60)
        keys.press("Return")
        program.wait_gone("button", "Clear filters")
        # All projects again, the one that is no collection among them.
        program.wait_text("All Projects")
        program.find("button", "ticker")
        self.assertNotIn("No matches", program.texts())
        keys.now()

    def change_to_dark(self):
        program, keys = self.program, self.keys
        keys.press("ctrl+comma")
        program.wait_text("The basics")
        keys.tab_to("Appearance")
        keys.press("Return")
        program.wait_text("Make it yours")
        # The appearance is one stop, on its choice; the arrows choose.
        keys.tab_to("System", role="radio button", presses=60)
        keys.press("Right", "Right")
        self.assertTrue(eventually(lambda: self.session.support_json("settings.json").get("appearance") == "dark", 10))
        keys.go_to("All Projects")

    # Helpers ----------------------------------------------------------------------------------

    def press_on(self, control, shows):
        """Tabs to `control`, presses it and waits until the window shows the step `shows`,
        whose title is read where the focus lands: on its heading, or on its first field."""
        self.keys.tab_to(control)
        self.keys.press("Return")
        self.program.wait_text(shows)
        self.keys.wait(lambda node: node.name == shows if node.role == "heading" else shows in heard(node),
                       f"the focus reads the new step {shows!r}")

    def task(self, title):
        return self.session.stored_task(title)


if __name__ == "__main__":
    unittest.main()
