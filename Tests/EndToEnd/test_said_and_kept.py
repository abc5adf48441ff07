"""What Brantic keeps and what it says when something did not go as asked. A port typed into
Settings › Projects that is no port changes nothing stored and says why until its text changes,
and the field shows the stored port again once its edit ends; a blank command shows the command
that runs. A service that ends by itself, with code 0 as much as with an error, is said where
the user is: a toast with its last line, heard, and the way to its logs. The quick panel's key,
held by another program as Brantic starts, is said to be taken, and is taken once it is free.
The walkthrough's git step with half an identity says what is missing instead of moving on and
dropping it, a photo that cannot be saved or drawn says so, and a custom agent command of spaces
asks for its command."""

import ctypes
import unittest

from brantic_e2e import Keyboard, Session, button_of_toast, eventually, heard

VITE = '{"scripts": {"dev": "vite"}, "devDependencies": {"vite": "5.0.0"}}'
REFUSED = "Not saved: a port is a number from 1 to 65535."
SIDEBAR_WIDTH = 240


class ThePortField(unittest.TestCase):
    def test_an_entry_that_is_no_port_keeps_the_stored_port_and_says_why(self):
        with Session() as session:
            session.write("shop-web/package.json", VITE)
            program = session.launch()
            program.find("button", "shop-web")
            program.click("button", "Profile and settings")
            program.click("button", "Projects")
            program.wait_text("Your projects")
            program.focus_main_window()
            keys = Keyboard(program)
            field = keys.tab_to("Port of shop-web · frontend", role="text", presses=80)
            key = f"{session.projects}/shop-web|frontend"

            def overrides():
                return session.support_json("overrides.json")

            def typed(text):
                keys.press("ctrl+a")
                if text:
                    program.type(text)
                else:
                    keys.press("BackSpace")
                self.assertTrue(eventually(lambda: field.text() == text, 10), field.text())

            typed("5999")
            keys.press("Return")
            self.assertTrue(eventually(lambda: overrides() == {key: {"port": 5999}}, 10), overrides())

            # Each entry that is no port stores nothing, and says so on the field and under it.
            for entry in ("0", "70000", "59x", "abc", "99999999999999999999"):
                typed(entry)
                self.assertNotIn(REFUSED, program.texts())
                keys.press("Return")
                program.wait_heard(REFUSED)
                program.wait_text(REFUSED)
                self.assertEqual(overrides(), {key: {"port": 5999}}, entry)
                self.assertEqual(field.text(), entry)

            # Escape ends the edit: the field shows the stored port, and the error goes with the
            # text it was about. Leaving the field does the same.
            keys.press("Escape")
            self.assertTrue(eventually(lambda: field.text() == "5999", 10), field.text())
            self.assertNotIn(REFUSED, program.texts())
            typed("59x")
            keys.press("Return")
            program.wait_text(REFUSED)
            keys.press("shift+Tab")
            self.assertTrue(eventually(lambda: field.text() == "5999", 10), field.text())
            self.assertEqual(overrides(), {key: {"port": 5999}})

            # A command of spaces runs the detected one, which its field then shows.
            command = keys.now()
            self.assertEqual(command.name, "Command of shop-web · frontend")
            detected = command.text()
            keys.press("ctrl+a")
            program.type("   ")
            keys.press("Return")
            self.assertTrue(eventually(lambda: command.text() == detected, 10), repr(command.text()))

            # An emptied port field asks for the detected port: the entry goes.
            keys.press("Tab")
            typed("")
            keys.press("Return")
            self.assertTrue(eventually(lambda: overrides() == {}, 10), overrides())
            program.screenshot("said-and-kept-port")


class AServiceThatEndsByItself(unittest.TestCase):
    def test_is_said_with_its_last_line_and_the_way_to_its_logs_whatever_its_code(self):
        moved = 'Command "pnpm dev" has been removed. Use "composer dev" instead.'
        with Session() as session:
            session.write("koel/dev.sh", f"echo 'starting'\necho '{moved}'\necho\nexit 0\n")
            session.write("koel/Procfile", "web: sh ./dev.sh\n")
            session.write("crashy/Procfile", "web: echo 'address already in use' >&2; exit 3\n")
            program = session.launch()
            program.click("button", "koel")
            program.focus_main_window()
            program.click("button", "Run")
            said = f"koel stopped: Exited with code 0: {moved}"
            toast = program.wait_toast(said, timeout=30)
            show_logs = button_of_toast(toast, "Show logs")
            program.wait_heard(said)
            program.screenshot("said-and-kept-clean-end")
            # Its button opens the project's logs, where what it printed is.
            self.assertTrue(show_logs.do_action(), show_logs.action_names())
            program.find("text", "Logs of koel")
            program.wait_text(moved)

            # An error is said the same way.
            program.go("All Projects")
            program.click("button", "crashy")
            program.click("button", "Run")
            program.wait_toast("crashy stopped: Exited with code 3: address already in use", timeout=30)

    def test_its_toast_rises_over_the_content_column_clear_of_the_sidebar(self):
        with Session() as session:
            session.write("crashy/Procfile", "web: echo 'address already in use' >&2; exit 3\n")
            program = session.launch()
            program.resize(960, 640)
            program.click("button", "crashy")
            program.click("button", "Run")
            toast = program.wait_toast("crashy stopped: Exited with code 3: address already in use", timeout=30)
            sidebar_end = sum(program.find("button", "Profile and settings").extents()[0::2])
            close = button_of_toast(toast, "Dismiss message")
            program.screenshot("said-and-kept-toast-at-the-narrowest")
            self.assertGreater(toast.extents()[0], sidebar_end + 12, "the toast lies over the sidebar")
            # Centred on the page beside the sidebar: as far from its end as from the window's.
            page_end = program.windows()[0].extents()[2]
            self.assertLessEqual(abs((toast.extents()[0] - SIDEBAR_WIDTH) - (page_end - sum(close.extents()[0::2]))),
                                 24, f"the toast from {toast.extents()} to {close.extents()} is off the page's middle")


class KeyOfAnotherProgram:
    """Ctrl+Alt+Super+L held by another X client, as a desktop's own shortcut holds it, until
    `release`."""

    CONTROL, ALT, SUPER = 1 << 2, 1 << 3, 1 << 6
    KEY_L = 0x6C
    GRAB_ASYNC = 1

    def __init__(self, display_name):
        self.xlib = ctypes.CDLL("libX11.so.6")
        self.xlib.XOpenDisplay.restype = ctypes.c_void_p
        self.xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.xlib.XDefaultRootWindow.restype = ctypes.c_ulong
        self.xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.xlib.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.xlib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xlib.XGrabKey.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int,
                                       ctypes.c_int, ctypes.c_int]
        self.xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = self.xlib.XOpenDisplay(display_name.encode())
        if not self.display:
            raise AssertionError(f"cannot open display {display_name}")
        key = self.xlib.XKeysymToKeycode(self.display, self.KEY_L)
        self.xlib.XGrabKey(self.display, key, self.CONTROL | self.ALT | self.SUPER,
                           self.xlib.XDefaultRootWindow(self.display), 0, self.GRAB_ASYNC, self.GRAB_ASYNC)
        self.xlib.XSync(self.display, 0)

    def release(self):
        if self.display:
            self.xlib.XCloseDisplay(self.display)
            self.display = None


class TheQuickPanelsKey(unittest.TestCase):
    def test_held_by_another_program_at_start_is_said_and_taken_once_free(self):
        conflict = "Another app already uses Ctrl+Alt+Super+L."
        with Session(settings={"quickPanelShortcutEnabled": True}) as session:
            session.plain_project("alpha-web")
            other = KeyOfAnotherProgram(session.env["DISPLAY"])
            try:
                program = session.launch()
                # Said as Brantic starts, as it is when the switch is turned on.
                program.wait_toast(conflict)
                program.click("button", "Profile and settings")
                program.click("button", "General")
                program.wait_text(conflict)
                switch = program.find(None, "Open the quick panel from anywhere with Ctrl+Alt+Super+L", last=True)
                self.assertTrue(switch.is_checked())
                self.assertIn(conflict, heard(switch))
                program.screenshot("said-and-kept-key-held")
            finally:
                other.release()

            # Let go of, the key is taken when the settings open again, and opens the quick panel.
            program.go("All Projects")
            program.click("button", "Profile and settings")
            program.click("button", "General")
            program.wait_text("The basics")
            self.assertTrue(eventually(lambda: conflict not in program.texts(), 10), program.texts())
            program.focus_main_window()
            program.keys("ctrl+alt+super+l")
            self.assertTrue(eventually(lambda: any(program.find_all("button", "Open Brantic", window=window)
                                                   for window in program.windows()), 15),
                            "the quick panel did not open")


class HalfDone(unittest.TestCase):
    def test_the_walkthroughs_git_step_says_what_half_an_identity_lacks(self):
        missing = "Add your email too, or clear the name to skip this step."
        with Session(settings={"onboardingCompleted": False}) as session:
            session.plain_project("alpha-web")
            program = session.launch()
            program.click("button", "Get started")
            program.wait_text("What should we call you?")
            program.click("button", "Continue")
            program.wait_text("Found 1 project.")
            program.click("button", "Continue")
            program.wait_text("Tell git who you are")
            program.focus_main_window()
            program.type("Ada Lovelace")
            program.wait_text(missing)
            self.assertIn(missing, heard(program.find("text", "Name")))
            self.assertFalse(program.find("button", "Continue").is_sensitive())
            program.screenshot("said-and-kept-half-an-identity")
            program.keys("Tab")
            program.type("ada@example.com")
            self.assertTrue(eventually(lambda: missing not in program.texts(), 10), program.texts())
            program.click("button", "Continue")
            program.wait_text("Make it yours")

    def test_a_photo_that_cannot_be_saved_or_drawn_says_so(self):
        with Session() as session:
            session.plain_project("alpha-web")
            pictures = session.home / "Pictures"
            pictures.mkdir(exist_ok=True)
            (pictures / "holiday.jpg").write_bytes(b"a photo")
            (pictures / "Portrait.HEIC").write_bytes(b"ftypheic, but no image the system draws")
            # Where the copy would go stands a folder of the same name: the copy cannot go there.
            (session.support / "avatar.jpg" / "taken").mkdir(parents=True)
            program = session.launch()
            program.click("button", "Profile and settings")
            program.wait_text("You, at a glance")

            def choose(photo):
                program.click("button", "Choose photo")
                chooser = eventually(lambda: next((w for w in program.windows() if w.name == "Choose a photo"), None),
                                     15)
                self.assertIsNotNone(chooser, "the photo chooser did not open")
                # Once the chooser is up, typing a path opens its location field.
                program.find("button", contains="Cancel", window=chooser)
                program.type(str(photo))
                program.click("button", contains="Choose", window=chooser)

            choose(pictures / "holiday.jpg")
            toast = program.wait_toast("Couldn't save your photo: ")
            self.assertTrue(toast.name.endswith(". Your avatar stays as it was."), toast.name)
            self.assertNotIn("avatarPhotoPath", session.support_json("settings.json"))
            program.screenshot("said-and-kept-photo-not-saved")

            choose(pictures / "Portrait.HEIC")
            program.wait_toast("Your system can't show \u201cPortrait.HEIC\u201d, so your avatar shows your initials.")
            self.assertTrue(eventually(lambda: session.support_json("settings.json").get("avatarPhotoPath")
                                       == str(session.support / "avatar.heic"), 10),
                            session.support_json("settings.json"))

    def test_a_custom_agent_command_of_spaces_asks_for_its_command(self):
        with Session(settings={"customAgentCommand": "   "}) as session:
            session.plain_project("alpha-web")
            program = session.launch()
            program.go("AI Assistant")
            program.wait_text("Set its command in Settings\u00a0\u2192\u00a0AI")


if __name__ == "__main__":
    unittest.main()
