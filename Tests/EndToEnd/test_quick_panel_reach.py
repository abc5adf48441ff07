"""How the quick panel is reached from outside Brantic's window, on X11 and on Wayland (a headless
Weston of the test's own). `brantic --quick-panel` opens the panel of the running Brantic, and
starts Brantic with its panel when none runs. A Wayland desktop that keeps no global keys and
shows no tray (this one) is told so once, in the walkthrough and in the settings, with the
command to give a key; one whose portal keeps global shortcuts is asked for the key, and its
press opens the panel. With no tray to keep running in, the quit question says what keeping
running means, stands over the main window, and gives a window back when it is cancelled from
the quick panel."""

import unittest

import brantic_e2e
from brantic_e2e import Events, Session, eventually, heard

COMMAND = "brantic --quick-panel"
KEY = "Ctrl+Alt+Super+L"
IN_THE_BACKGROUND = ("Quit and stop everything, or keep it all running in the background. Opening Brantic again "
                     "brings its window back.")
# What libadwaita says of a question shown over no window: it then stands wherever the desktop
# puts a new window, not over Brantic's.
NO_PARENT = "AdwMessageDialog mapped without a transient parent"


def quick_panel(program, timeout=15):
    """The quick panel's window once it shows, else None."""
    return eventually(lambda: next((window for window in program.windows()
                                    if program.find_all("button", "Open Brantic", window=window)), None), timeout)


def panel_gone(program):
    return eventually(lambda: not program.find_all("button", "Open Brantic"), 15)


def about_the_key(program):
    """What the window says of a key that opens the quick panel."""
    return [text for text in program.texts() if "shortcut" in text or KEY in text or COMMAND in text]


def run_shop(program):
    program.go("All Projects")
    program.click("button", "Run shop")
    program.find("button", "Stop shop", timeout=30)


class QuickPanelReach(unittest.TestCase):
    def test_on_wayland_without_a_key_or_a_tray_one_true_statement_names_the_command_that_opens_the_panel(self):
        with Session(wayland=True, settings={"onboardingCompleted": False, "quickPanelShortcutEnabled": True}) \
                as session:
            session.web_service("shop")
            program = session.launch()
            program.wait_text("Running and pinned projects in a quick panel that brantic --quick-panel opens",
                              contains=False)
            self.assertFalse([text for text in program.texts() if KEY in text or "tray" in text], program.texts())

            program.click("button", "Skip setup")
            program.click("button", "Profile and settings")
            program.click("button", "General")
            program.wait_text(COMMAND)
            said = about_the_key(program)
            self.assertEqual(len(said), 1, said)
            self.assertEqual(said[0], "Your desktop doesn't let apps keep a global shortcut. The command brantic "
                                      "--quick-panel opens the quick panel: give it a key in your desktop's keyboard "
                                      "settings.")
            # No switch that would flip to no effect.
            self.assertFalse(program.find_all(contains="from anywhere"))

            # The command opens the panel of the Brantic that runs, which stays the only one.
            run_shop(program)
            self.assertEqual(session.second_launch("--quick-panel"), 0, session.second_output)
            panel = quick_panel(program)
            self.assertIsNotNone(panel, "the command opened no quick panel")
            self.assertTrue(program.alive())

            # Its Quit asks over the main window, and says what keeping running means here.
            program.click("button", "Quit", window=panel)
            program.wait_text(IN_THE_BACKGROUND)
            self.assertTrue(program.find_all("button", "Keep Running in Background"))
            self.assertFalse(program.find_all("button", "Keep Running in Tray"))
            program.click("button", "Cancel")
            program.wait_gone("label", IN_THE_BACKGROUND)
            self.assertTrue(program.alive())
            self.assertNotIn(NO_PARENT, session.log.read_text(errors="replace"))

    def test_the_command_starts_brantic_with_its_quick_panel_and_opens_it_in_the_running_one(self):
        with Session() as session:
            session.plain_project("shop")
            program = session.launch("--quick-panel")
            self.assertIsNotNone(quick_panel(program), "the first Brantic did not open its quick panel")
            self.assertFalse(program.main_window(), "the first Brantic opened its window instead")
            program.click("button", "Open Brantic")
            program.find("button", "shop")
            program.keys("Escape")
            self.assertTrue(panel_gone(program), "the quick panel stayed open")

            self.assertEqual(session.second_launch("--quick-panel"), 0, session.second_output)
            self.assertIsNotNone(quick_panel(program), "the command opened no quick panel")
            self.assertEqual(len([w for w in program.windows() if w.role == "frame"]), 1, "a second window came")

    def test_without_a_tray_the_quit_question_is_heard_with_what_it_means_and_gives_a_window_back(self):
        with Session() as session:
            session.web_service("shop")
            program = session.launch()
            run_shop(program)

            # Ctrl+Q: the focus starts on the answer that stops, which carries the explanation.
            program.focus_main_window()
            focus = Events(program, "object:state-changed:focused")
            program.keys("ctrl+q")
            answer = focus.wait(lambda node: node.name == "Stop and Quit", "the question's first focus")
            self.assertIn(IN_THE_BACKGROUND, heard(answer))
            self.assertTrue(program.find_all("button", "Keep Running in Background"))
            program.keys("Escape")
            program.wait_gone("label", IN_THE_BACKGROUND)

            # From the quick panel, Quit and then Escape give the keyboard back to the main window.
            self.assertEqual(session.second_launch("--quick-panel"), 0, session.second_output)
            program.click("button", "Quit", window=quick_panel(program))
            program.wait_text(IN_THE_BACKGROUND)
            program.keys("Escape")
            program.wait_gone("label", IN_THE_BACKGROUND)
            self.assertTrue(eventually(lambda: any(window.states().contains(brantic_e2e.pyatspi.STATE_ACTIVE)
                                                   for window in program.windows() if window.role == "frame"), 10),
                            f"no window is active: {program.windows()}")
            self.assertIsNotNone(program.focused(), "nothing has the keyboard focus")
            self.assertNotIn(NO_PARENT, session.log.read_text(errors="replace"))

    def test_where_the_desktops_portal_keeps_shortcuts_the_switch_asks_it_and_its_press_opens_the_panel(self):
        with Session(wayland=True, settings={"quickPanelShortcutEnabled": True}) as session:
            calls, press = session.shortcuts_portal()
            session.plain_project("shop")
            program = session.launch()

            def bound():
                return [call for call in calls() if call["call"] == "BindShortcuts"]
            self.assertTrue(eventually(bound, 20), f"the key was never asked of the portal: {calls()}")
            (shortcut_id, wanted), = bound()[0]["shortcuts"]
            self.assertEqual((shortcut_id, wanted["preferred_trigger"]), ("quick-panel", "CTRL+ALT+LOGO+l"))

            press()
            panel = quick_panel(program)
            self.assertIsNotNone(panel, "the portal's press opened no quick panel")
            program.click("button", "Open Brantic", window=panel)

            program.click("button", "Profile and settings")
            program.click("button", "General")
            program.wait_text("Your desktop keeps this shortcut and may ask you to confirm it or to choose another key.")
            switch = program.find(None, f"Open the quick panel from anywhere with {KEY}", last=True)
            program.click(switch.role, switch.name, last=True)
            session_handle = bound()[0]["session"]
            self.assertTrue(eventually(lambda: {"call": "Close", "session": session_handle} in calls(), 15),
                            f"switched off, the key is still held: {calls()}")

    def test_a_shortcut_the_desktop_does_not_keep_is_said_under_its_switch(self):
        with Session(wayland=True, settings={"quickPanelShortcutEnabled": True}) as session:
            session.shortcuts_portal("refuse")
            session.plain_project("shop")
            program = session.launch()
            program.click("button", "Profile and settings")
            program.click("button", "General")
            program.wait_text("Your desktop didn't keep the shortcut.")

if __name__ == "__main__":
    unittest.main()
