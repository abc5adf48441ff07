"""What reaches Brantic from outside its window: the quick panel on its hot key (the floating
panel, since this desktop has no tray), a run link handed over by a second launch, and a
SIGTERM while services run."""

import unittest

from brantic_e2e import Session, eventually, http_get, run_link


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
            # The row's Open, Stop and address widen the panel, which stays wholly on screen.
            self.assertTrue(eventually(lambda: not program.windows_off_screen(), 10),
                            f"a window reaches past the screen: {program.windows_off_screen()}")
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


def _answers(port):
    try:
        return http_get(port)[0] == 200
    except OSError:
        return False


if __name__ == "__main__":
    unittest.main()
