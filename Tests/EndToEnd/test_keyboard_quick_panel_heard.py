"""A person who uses the keyboard and a screen reader hears what went wrong where they are. In the
quick panel, Open on a running project's address with no web browser on the desktop is said at
once on the control that asked for it, in the panel; back in the main window, no control of it
says the message as its own. Real key presses only."""

import unittest

from brantic_e2e import Events, Keyboard, Session, eventually, heard

# The hot key that opens the quick panel.
QUICK_PANEL = "ctrl+alt+super+l"


class QuickPanelHeard(unittest.TestCase):
    def test_a_failure_in_the_quick_panel_is_heard_there_at_once_and_nowhere_else(self):
        with Session(settings={"quickPanelShortcutEnabled": True}) as session:
            shop, port = session.web_service("vite-shop")
            session.plain_project("broken-api")
            program = session.launch()
            program.find("button", "vite-shop")
            program.focus_main_window()
            keys = Keyboard(program)
            keys.tab_to("Run vite-shop", role="button", presses=80)
            keys.press("Return")
            self.assertTrue(eventually(lambda: session.processes_in(shop), 30), "vite-shop never started")
            program.find("button", f"Open vite-shop at localhost:{port}", timeout=30)
            # The main window's focus rests on a control of its own while the panel is in use.
            keys.tab_to("Run broken-api", role="button", presses=80)

            described = Events(program, "object:property-change:accessible-description")
            keys.press(QUICK_PANEL)
            program.wait_heard("1 service running")
            opener = keys.tab_to(f"Open vite-shop at localhost:{port}", presses=10)
            keys.press("Return")
            message = f"No web browser could open http://localhost:{port}."
            self.assertEqual(program.wait_heard(message).name, opener.name, "the message is heard in the panel")
            keys.press("Escape")
            node = keys.wait(lambda node: node.name == "Run broken-api", "the main window has the keys again")
            self.assertNotIn(message, heard(node))
            told_elsewhere = [text for text in described.told(lambda node: node.name != opener.name)
                              if message in (text or "")]
            self.assertEqual(told_elsewhere, [], "another control said the panel's message as its own")
            self.assertEqual(session.complaints(), [])


if __name__ == "__main__":
    unittest.main()
