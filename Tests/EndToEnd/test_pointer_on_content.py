"""The pointer as most people use it, with real presses, moves and releases: a drag over a
service's log selects the lines it covers, and a drag that starts on content (the log, a diff, the
Changes list, a disabled switch) never moves the window, which only its bare background moves; the
AI panel's edge resizes the panel, within its bounds, and leaves the window where it is; a click
on a settings row's title flips its switch, one on a running service's address opens it, and the
Open of a project with a frontend and a backend opens the frontend; a double click on a card's Run
or Stop runs or stops it and leaves the card shut; a project's name cut short on its card shows
whole under the pointer, and no control shows a tooltip while a menu is open."""

import time
import unittest

from brantic_e2e import Session, answers, eventually, free_port, git_project, web_and_api_project

TALK = "for number in range(40):\n    print(f'line {number:02} of what the service says', flush=True)\n" \
       "import time\ntime.sleep(600)\n"
# A stand-in for Vite's dev server, which `npm run dev` starts: it says where it serves as Vite
# does, and serves there.
VITE = """#!/bin/sh
[ "$1" = run ] || exit 1
exec python3 -u -c '
import http.server
print("  VITE v5.0.0  ready in 212 ms")
print("  \u279c  Local:   http://localhost:{port}/")
http.server.HTTPServer(("127.0.0.1", {port}), http.server.SimpleHTTPRequestHandler).serve_forever()'
"""
# The page header's bar, where nothing lies left of the breadcrumb.
HEADER_BACKGROUND = (400, 27)
# From the AI panel's leading edge to its task field: the panel's border, padding and the
# field's own inset.
TASK_INSET = 25
LONG_NAME = "customer-analytics-dashboard-with-a-very-long-name-for-truncation-checks"


def talking_project(session, name):
    session.write(f"{name}/talk.py", TALK)
    session.write(f"{name}/Procfile", "web: python3 -u talk.py\n")


def inside(node, dx, dy):
    """A point of the main window `dx`, `dy` from the node's top left corner."""
    x, y, _, _ = node.extents()
    return x + dx, y + dy


def selected_text(node):
    text = node.accessible.queryText()
    return "".join(text.getText(*text.getSelection(index)) for index in range(text.getNSelections()))


def hover(program, node, until, timeout=20):
    """Rests the pointer on the middle of `node` until `until()` gives a true value, which it
    returns (None if it never does). A page that is still settling moves the node from under a
    pointer that stays put: it is found again after each rest, the pointer moved a pixel."""
    nudge = [0]

    def rest():
        x, y, width, height = node.extents()
        left, top = program.content_origin()
        nudge[0] ^= 1
        program.session.xdotool("mousemove", str(left + x + width // 2 + nudge[0]), str(top + y + height // 2))
        return eventually(until, 2)

    return eventually(rest, timeout, 0)


def stands_still(node):
    """Whether `node` keeps its place on screen for a moment."""
    where = node.extents()
    time.sleep(0.5)
    return node.extents() == where


def popups_of(program):
    """The geometry of each window the program shows besides its main window: a menu, or a
    tooltip, which GTK draws in a window of its own that assistive technologies are not told of."""
    main = program.main_window()
    return [tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))
            for window, values in program.shown_windows() if main is None or window != main[0]]


def tooltip_of(program):
    """The geometry of the tooltip the program shows where it shows no menu, None while it shows none."""
    shown = popups_of(program)
    return shown[0] if shown else None


class DragsOnContent(unittest.TestCase):
    def assertWindowStays(self, program, origin, what):
        # A window that a drag moves has moved once the program has taken the drag's motion.
        moved = eventually(lambda: program.window_origin() != origin, 2)
        self.assertFalse(moved, f"a drag {what} moved the window from {origin} to {program.window_origin()}")

    def test_a_drag_over_the_log_selects_its_lines_and_only_the_bare_background_moves_the_window(self):
        with Session() as session:
            talking_project(session, "talky")
            program = session.launch()
            program.resize(1280, 800)
            program.click("button", "talky")
            program.click("button", "Run")
            program.click("button", "Logs", last=True)
            log = program.find("text", "Logs of talky")
            self.assertTrue(eventually(lambda: "line 39" in log.text(), 30), log.text())
            origin = program.window_origin()

            program.pointer_drag(inside(log, 40, 12), inside(log, 300, 130))
            self.assertTrue(eventually(lambda: selected_text(log).count("\n") >= 3, 10),
                            f"the drag selected only {selected_text(log)!r}")
            self.assertEqual(program.window_origin(), origin, "the drag over the log moved the window")

            # The page header's bare bar still moves the window.
            start = HEADER_BACKGROUND
            program.pointer_drag(start, (start[0] + 50, start[1] + 60))
            self.assertTrue(eventually(lambda: program.window_origin() == (origin[0] + 50, origin[1] + 60), 10),
                            f"a drag on the header's background left the window at {program.window_origin()}")

    def test_a_drag_on_a_diff_a_change_or_a_disabled_switch_leaves_the_window(self):
        with Session(settings={"notificationsEnabled": False}) as session:
            git_project(session, "shop")
            session.write("shop/notes.md", "".join(f"note {number}\n" for number in range(30)))
            program = session.launch()
            program.resize(1280, 800)
            program.click("button", "shop")
            program.click("button", "Git", last=True)
            program.act(program.find("panel", "notes.md, Untracked"), "click")
            program.wait_text("+note 0")
            origin = program.window_origin()

            lines = program.find("table", "Changed lines")
            program.pointer_drag(inside(lines, 60, 30), inside(lines, 260, 200))
            self.assertWindowStays(program, origin, "over the diff")
            change = program.find("panel", "README.md, Untracked")
            program.pointer_drag(inside(change, 80, 10), inside(change, 200, 90))
            self.assertWindowStays(program, origin, "over a change")

            program.click("button", "Profile and settings")
            program.click("button", "Notifications")
            switch = program.find(None, "A service is ready (its port is up)", last=True)
            self.assertFalse(switch.is_sensitive())
            program.pointer_drag(inside(switch, 10, 8), inside(switch, 110, 108))
            self.assertWindowStays(program, origin, "on a disabled switch")


class TheAIPanelsEdge(unittest.TestCase):
    def test_a_drag_of_the_edge_resizes_the_panel_within_its_bounds_and_leaves_the_window(self):
        with Session() as session:
            session.plain_project("shop")
            program = session.launch()
            program.resize(1280, 800)
            program.click("button", "shop")
            program.click("button", "Ask AI")
            task = program.find("text", "Task")
            origin = program.window_origin()
            # The panel reaches the window's trailing edge; its task field keeps its place inside
            # the panel's leading edge.
            end = sum(program.windows()[0].extents()[0::2])

            def panel_width():
                return end - (task.extents()[0] - TASK_INSET)

            self.assertTrue(eventually(lambda: panel_width() == 380, 5), f"the panel opened {panel_width()} wide")
            left = task.extents()[0]
            edge = (left - TASK_INSET + 2, 400)
            # Leftwards widens it, up to its widest, 520.
            program.pointer_drag(edge, (edge[0] - 200, edge[1]), steps=20)
            self.assertTrue(eventually(lambda: panel_width() == 520, 5), f"the panel is {panel_width()} wide")
            self.assertEqual(program.window_origin(), origin, "the drag of the panel's edge moved the window")
            # A slow drag rightwards narrows it by as much as the pointer went.
            edge = (edge[0] - 140, edge[1])
            program.pointer_drag(edge, (edge[0] + 60, edge[1]), steps=30)
            self.assertTrue(eventually(lambda: panel_width() == 460, 5), f"the panel is {panel_width()} wide")
            self.assertEqual(program.window_origin(), origin, "the drag of the panel's edge moved the window")


class PointerClicks(unittest.TestCase):
    def test_a_click_on_a_settings_rows_title_flips_its_switch(self):
        with Session() as session:
            program = session.launch()
            program.click("button", "Profile and settings")
            program.click("button", "General")
            switch = program.find(None, "Launch Brantic when I log in", last=True)
            self.assertFalse(switch.is_checked())
            title = program.find("label", "Launch Brantic when I log in")
            program.pointer_click(title)
            self.assertTrue(eventually(switch.is_checked, 10), "a click on the title left the switch off")
            self.assertTrue(eventually(lambda: (session.home / ".config/autostart/brantic.desktop").exists(), 10))
            program.pointer_click(title)
            self.assertTrue(eventually(lambda: not switch.is_checked(), 10), "a second click left the switch on")

    def test_a_name_cut_short_on_its_card_shows_whole_under_the_pointer(self):
        with Session() as session:
            session.plain_project(LONG_NAME)
            session.plain_project("shop")
            program = session.launch()
            program.resize(960, 640)
            program.go("All Projects")
            # The suggestions take the first screen there: the cards are further down.
            program.wheel(10)
            name = program.find("label", LONG_NAME)
            tooltip = hover(program, name, lambda: tooltip_of(program))
            self.assertIsNotNone(tooltip, "no tooltip over the cut name")
            self.assertGreater(tooltip[2], name.extents()[2], "the tooltip is no wider than the cut name")
            # A name shown whole has none.
            self.assertTrue(hover(program, program.find("label", "shop"), lambda: tooltip_of(program) is None),
                            "a tooltip over a whole name")

    def test_a_click_on_a_running_services_address_opens_it_as_open_does(self):
        with Session() as session:
            _, port = session.web_service("shop")
            program = session.launch()
            program.click("button", "shop")
            program.click("button", "Run")
            address = program.find("label", f"localhost:{port}", timeout=30)
            program.pointer_click(address)
            # Nothing on this desktop opens web addresses: the toast says which it was asked to.
            program.wait_toast(f"No web browser could open http://localhost:{port}.")

    def test_the_open_of_a_project_with_a_frontend_and_a_backend_opens_the_frontend(self):
        with Session(settings={"quickPanelShortcutEnabled": True}) as session:
            # The backend on the lower port, as Express on 3000 beside Vite on 5173.
            ports = set()
            while len(ports) < 2:
                ports.add(free_port())
            api_port, web_port = sorted(ports)
            web_and_api_project(session, "market",
                                "require('http').createServer((_, reply) => reply.end('api'))"
                                f".listen({api_port}, '127.0.0.1', () => console.log('Listening on http://localhost:{api_port}'));\n")
            session.tool("npm", VITE.format(port=web_port))
            program = session.launch()
            program.resize(1280, 800)
            program.click("button", "Run Both in market")
            self.assertTrue(eventually(lambda: answers(api_port) and answers(web_port), 30), "market never served")

            # Running now lists both addresses, lowest first; its one Open opens the frontend's.
            program.wait_text(f"localhost:{api_port} \u00b7 localhost:{web_port}", timeout=30)
            open_ = program.find("button", contains="Open market at ")
            self.assertEqual(open_.name, f"Open market at localhost:{web_port}")
            program.pointer_click(open_)
            program.wait_toast(f"No web browser could open http://localhost:{web_port}.")

            # The quick panel's row offers the same.
            program.keys("ctrl+alt+super+l")
            panel = eventually(lambda: next((w for w in program.windows() if program.find_all(
                "button", "Open Brantic", window=w)), None), 15)
            self.assertIsNotNone(panel, "the quick panel did not open")
            self.assertTrue(program.find_all("button", f"Open market at localhost:{web_port}", window=panel),
                            "the quick panel's Open opens another address")
            program.keys("ctrl+alt+super+l")

    def test_a_double_click_on_a_cards_run_or_stop_runs_or_stops_it_and_leaves_the_card_shut(self):
        # The first click moves the card under the still pointer: alone, shop's run brings
        # "Running now" in above the grid; beside a running project, its row joins the others.
        for running_beside in (False, True):
            with self.subTest(running_beside=running_beside), Session() as session:
                folder, port = session.web_service("shop")
                session.plain_project("blog")
                if running_beside:
                    _, other_port = session.web_service("zed")
                program = session.launch()
                program.resize(1280, 800)
                program.go("All Projects")
                if running_beside:
                    program.click("button", "Run zed")
                    self.assertTrue(eventually(lambda: answers(other_port), 30), "zed never served")
                    program.wait_text("Running now")
                for pill, done in (("Run shop", lambda: answers(port)),
                                   ("Stop shop", lambda: not session.processes_in(folder))):
                    program.pointer_to(program.find("button", pill))
                    session.xdotool("click", "--repeat", "2", "--delay", "90", "1")
                    self.assertTrue(eventually(done, 30), f"a double click on {pill} did not do what it says")
                    self.assertFalse(eventually(lambda: program.find_all("button", "Logs"), 3),
                                     f"a double click on {pill} opened shop's page")

    def test_a_folder_opened_in_the_folders_view_stays_under_the_pointer(self):
        with Session(settings={"viewMode": "folders"}) as session:
            for group in range(14):
                for part in range(4):
                    (session.projects / f"group{group:02}" / f"part{part}" / "inner").mkdir(parents=True)
            program = session.launch()
            program.resize(1280, 800)
            name = program.find("label", "group05")
            program.wheel(3)
            self.assertTrue(eventually(lambda: stands_still(name), 10), "the page never came to rest")
            # Opened, its folders show under it, and it stays where the click was; so it does
            # closed again.
            for chevron, shown in (("Show the folders in group05", True), ("Hide the folders in group05", False)):
                where = name.extents()
                program.pointer_click(program.find("button", chevron))
                self.assertTrue(eventually(lambda: program.find_all("label", "part3") if shown
                                           else not program.find_all("label", "part3"), 15), f"{chevron} did nothing")
                self.assertFalse(eventually(lambda: name.extents() != where, 3),
                                 f"the row moved from {where} to {name.extents()} under the pointer")

    def test_no_control_shows_a_tooltip_while_a_changes_or_a_split_runs_menu_is_open(self):
        with Session(settings={"notificationsEnabled": False}) as session:
            git_project(session, "shop")
            web_and_api_project(session, "market")
            program = session.launch()
            program.resize(1280, 800)

            # The split Run's arrow explains itself under the pointer, and says nothing while the
            # menu it opened is open, the pointer resting where it clicked.
            arrow = program.find("button", "Choose what to run in market")
            self.assertIsNotNone(hover(program, arrow, lambda: tooltip_of(program)), "no tooltip over the arrow")
            session.xdotool("click", "1")
            self.assertMenuShowsAlone(program, "Run market: Frontend")
            program.keys("Escape")

            # A change shows its path under the pointer; a secondary click there opens its menu,
            # over which the path stays quiet.
            program.click("button", "shop")
            program.click("button", "Git", last=True)
            change = program.find("panel", "README.md, Untracked")
            self.assertIsNotNone(hover(program, change, lambda: tooltip_of(program)), "no tooltip over the change")
            session.xdotool("click", "3")
            self.assertMenuShowsAlone(program, "Discard changes\u2026")

    def assertMenuShowsAlone(self, program, item):
        self.assertTrue(eventually(lambda: any(node.is_visible() for node in program.find_all("button", item)), 10),
                        f"the menu with {item!r} never opened")
        self.assertTrue(eventually(lambda: len(popups_of(program)) == 1, 10), "the tooltip stayed as the menu opened")
        self.assertFalse(eventually(lambda: len(popups_of(program)) > 1, 3), f"a tooltip over the menu with {item!r}")

    def test_a_control_says_nothing_on_hover_while_its_menu_is_open(self):
        with Session() as session:
            session.plain_project("shop")
            program = session.launch()
            program.resize(1280, 800)
            filters = program.find("button", "Filter projects")
            self.assertIsNotNone(hover(program, filters, lambda: popups_of(program)), "no tooltip over Filter projects")

            # Over the open menu's own title, and back on the control, nothing but the menu shows.
            program.pointer_click(filters)
            title = program.find("label", "Filter projects")
            self.assertEqual(len(eventually(lambda: popups_of(program), 10)), 1)
            program.pointer_to(title)
            self.assertFalse(eventually(lambda: len(popups_of(program)) > 1, 3), "a tooltip over the open menu")
            program.pointer_to(filters)
            self.assertFalse(eventually(lambda: len(popups_of(program)) > 1, 3), "a tooltip over the menu's control")


if __name__ == "__main__":
    unittest.main()
