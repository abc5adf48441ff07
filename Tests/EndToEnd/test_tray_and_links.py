"""What reaches Brantic from outside its window: the quick panel on its hot key (the floating
panel, since this desktop has no tray) in its width and place, giving the keyboard back when
Escape puts it away, a run link handed over by a second launch, and a SIGTERM while services
run."""

import unittest

import brantic_e2e
from brantic_e2e import Keyboard, Session, eventually, http_get, run_link


class FromOutsideTheWindow(unittest.TestCase):
    def test_quick_panel_and_run_link_run_pinned_projects_and_sigterm_leaves_nothing(self):
        with Session() as session:
            shop, shop_port = session.web_service("shop")
            blog, blog_port = session.web_service("blog")
            session.settings.update(pinnedProjectIDs=[shop, blog], quickPanelShortcutEnabled=True)
            program = session.launch()
            program.find("button", "shop")

            # Closing the window leaves Brantic running; the quick panel brings the window back.
            program.click("button", "Close")
            self.assertTrue(eventually(lambda: not program.find_all("button", "shop"), 10))
            self.assertTrue(program.alive())
            program.keys("ctrl+alt+super+l")
            program.click("button", "Open Brantic")
            program.find("button", "shop")

            # The hot key opens the quick panel; its Run starts the pinned project.
            program.keys("ctrl+alt+super+l")
            panel = eventually(lambda: next((w for w in program.windows() if program.find_all(
                "button", "Open Brantic", window=w)), None), 15)
            self.assertIsNotNone(panel, "the quick panel did not open")
            # It is told of as a window of its own that comes over the others, by its name.
            self.assertEqual((panel.role, panel.name), ("dialog", "Brantic"))
            program.wait_text("Pinned")
            program.screenshot("quick-panel")
            row_run = program.find_all("button", "Run shop", window=panel) + program.find_all("button", "Run blog",
                                                                                               window=panel)
            self.assertEqual(len(row_run), 2, "a Run button for each pinned project, named after it")
            row_run[0].do_action()
            self.assertTrue(eventually(lambda: session.processes_in(shop) or session.processes_in(blog), 20))
            started, port = (shop, shop_port) if session.processes_in(shop) else (blog, blog_port)
            self.assertTrue(eventually(lambda: _answers(port), 20), "the started project serves")
            program.wait_text(f"localhost:{port}", timeout=20)
            # The row's Open and Stop fit the panel, which keeps its width and its place.
            self.assertTrue(eventually(lambda: _panel_in_its_place(program, panel), 10),
                            f"the quick panel is {_panel_box(program)}: not {PANEL_WIDTH} wide, {PANEL_INSET} in "
                            f"from the screen's right edge")
            self.assertEqual(_pills_cut(program, panel), [])
            program.screenshot("quick-panel-running")

            # A second launch hands a run link to the first, which runs the other project.
            other, other_port = (blog, blog_port) if started == shop else (shop, shop_port)
            self.assertEqual(session.second_launch(run_link(other)), 0)
            self.assertTrue(eventually(lambda: _answers(other_port), 30), "the linked project serves")
            self.assertTrue(program.alive())

            # Each click on the tray icon shows or hides the quick panel; neither they nor the
            # handover made GTK complain (a registration refused twice would show here).
            def panel_shown():
                return any(node.is_visible() for node in program.find_all("button", "Open Brantic"))
            before = panel_shown()
            for shown in (not before, before):
                session.tray_click(program)
                self.assertTrue(eventually(lambda: panel_shown() == shown, 10), f"quick panel shown: {shown}")
            # Escape puts it away too.
            if not panel_shown():
                session.tray_click(program)
                self.assertTrue(eventually(panel_shown, 10), "the quick panel did not open")
            program.keys("Escape")
            self.assertTrue(eventually(lambda: not panel_shown(), 10), "Escape left the quick panel open")
            for output in (session.log_tail(1000), session.second_output):
                self.assertNotIn("CRITICAL", output)

            # SIGTERM stops both services before the program ends.
            program.terminate()
            for folder in (shop, blog):
                self.assertTrue(eventually(lambda: not session.processes_in(folder), 10),
                                f"{folder} left {session.processes_in(folder)}")

    def test_escape_on_the_quick_panel_gives_the_focus_back_where_it_was(self):
        with Session(settings={"quickPanelShortcutEnabled": True}) as session:
            session.plain_project("blog")
            session.plain_project("shop")
            program = session.launch()
            program.find("button", "shop")
            program.focus_main_window()
            keys = Keyboard(program)
            keys.tab_to("shop", role="button")
            after_shop = keys.press("Tab").name
            keys.press("shift+Tab")
            keys.wait(lambda node: node.name == "shop", "shift+Tab goes back to shop")

            keys.press("ctrl+alt+super+l")
            keys.wait(lambda node: node.name in ("Open Brantic", "Run shop", "Run blog"),
                      "the quick panel takes the focus")
            keys.press("Escape")
            keys.wait(lambda node: node.name == "shop", "Escape gives the focus back to shop")
            self.assertEqual(keys.press("Tab").name, after_shop, "Tab goes on from shop")


# The panel's content is 360 wide, inside a frame of 1 on each side where no compositor draws
# its edge as a shadow; it stands 12 in from the work area's right edge (the whole screen here).
PANEL_WIDTH = 360 + 2
PANEL_INSET = 12
# The row's inset and the list's, between a row's last button and the panel's frame.
ROW_END = 16


def _panel_box(program):
    """The quick panel's place on the screen: the program's window that is not the main one."""
    main = program.main_window()
    return next(((int(v["X"]), int(v["Y"]), int(v["WIDTH"]), int(v["HEIGHT"]))
                 for window, v in program.shown_windows() if main is None or window != main[0]), None)


def _panel_in_its_place(program, panel):
    box = _panel_box(program)
    return box is not None and box[2] == PANEL_WIDTH and box[0] + box[2] == brantic_e2e.SCREEN[0] - PANEL_INSET


def _pills_cut(program, panel):
    """The row buttons whose right end runs into the panel's edge or under a scroll bar."""
    width = _panel_box(program)[2]
    bars = [bar.extents()[0] for bar in program.find_all("scroll bar", window=panel)]
    cut = []
    for pill in program.find_all("button", window=panel):
        if not pill.name.startswith(("Open", "Stop ", "Run ")) or pill.name == "Open Brantic":
            continue
        x, _, pill_width, _ = pill.extents()
        end = x + pill_width
        if end > width - 1 - ROW_END or any(bar < end <= bar + 20 for bar in bars):
            cut.append((pill.name, end, width, bars))
    return cut


def _answers(port):
    try:
        return http_get(port)[0] == 200
    except OSError:
        return False


if __name__ == "__main__":
    unittest.main()
