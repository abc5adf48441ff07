"""What Brantic keeps and what it says when something did not go as asked. A port typed into
Settings › Projects that is no port changes nothing stored and says why until its text changes,
and the field shows the stored port again once its edit ends; a blank command shows the command
that runs. A service that ends by itself, with code 0 as much as with an error, is said where
the user is: a toast with its last line, heard, and the way to its logs."""

import unittest

from brantic_e2e import BUTTON_ROLES, Keyboard, Node, Session, eventually

VITE = '{"scripts": {"dev": "vite"}, "devDependencies": {"vite": "5.0.0"}}'
REFUSED = "Not saved: a port is a number from 1 to 65535."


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


def button_of_toast(title, name):
    """A button of the toast whose title is `title`, found from the title without a walk of
    the whole window: the toast goes after a while."""
    around = title.accessible.parent
    while around is not None:
        found = next((node for node in Node(around).walk() if node.name == name and node.role in BUTTON_ROLES), None)
        if found:
            return found
        around = around.parent
    raise AssertionError(f"the toast {title} has no button {name!r}")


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


if __name__ == "__main__":
    unittest.main()
