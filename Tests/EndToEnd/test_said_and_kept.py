"""What Brantic keeps and what it says when something did not go as asked. A port typed into
Settings › Projects that is no port changes nothing stored and says why until its text changes,
and the field shows the stored port again once its edit ends; a blank command shows the command
that runs."""

import unittest

from brantic_e2e import Keyboard, Session, eventually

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


if __name__ == "__main__":
    unittest.main()
