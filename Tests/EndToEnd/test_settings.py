"""A person opens Settings, changes their name and the theme, and sees both take effect at once:
settings.json holds them and the home page greets them by the new name. They override a
service's port, and typing goes on where it was."""

import json
import time
import unittest

from brantic_e2e import Session, Walk, eventually, heard


class Settings(unittest.TestCase):
    def test_the_name_and_theme_changed_in_settings_reach_the_file_and_the_greeting(self):
        with Session(display_name="Robin Quill") as session:
            session.plain_project("alpha-web")
            program = session.launch()
            program.wait_text("Robin")

            def saved():
                try:
                    return json.loads((session.support / "settings.json").read_text())
                except (OSError, ValueError):
                    return {}

            # Ctrl+comma opens the settings; the profile row opens them on the profile.
            program.focus_main_window()
            program.keys("ctrl+comma")
            program.wait_text("The basics")
            program.click("button", "Profile and settings")
            program.wait_text("You, at a glance")

            # A text field's accessible action is Return: typing needs the keyboard's focus.
            program.focus(program.find("text", "Name"))
            program.keys("ctrl+a")
            program.type("Ada Byron")
            self.assertTrue(eventually(lambda: saved().get("displayName") == "Ada Byron", 15),
                            f"settings.json holds {saved().get('displayName')!r}")
            program.screenshot("settings-profile")

            program.click("button", "Appearance")
            program.click("button", "Ocean theme")
            self.assertTrue(eventually(lambda: saved().get("theme") == "ocean", 15),
                            f"settings.json holds the theme {saved().get('theme')!r}")
            self.assertEqual(saved().get("displayName"), "Ada Byron")
            program.screenshot("settings-appearance-ocean")

            # The home page greets the user by the new name.
            program.go("All Projects")
            program.wait_text("Ada")
            self.assertFalse(any("Robin" in text for text in program.texts()), program.texts())
            program.screenshot("home-after-settings")

    def test_a_blank_name_is_greeted_without_a_trailing_comma(self):
        with Session(display_name="   ") as session:
            session.plain_project("alpha-web")
            program = session.launch()
            program.find("button", "alpha-web")
            greeting = program.wait_text("Good ")
            self.assertIn(greeting, ["Good morning", "Good afternoon", "Good evening", "Good night"])
            program.screenshot("home-without-a-name")

    def test_a_refused_login_item_reads_as_off(self):
        with Session() as session:
            session.plain_project("alpha-web")
            # A file where the autostart folder would be: the entry cannot be written.
            (session.home / ".config/autostart").write_text("")
            program = session.launch()
            program.click("button", "Profile and settings")
            program.click("button", "General")
            program.wait_text("The basics")
            switch = program.find(None, "Launch Brantic when I log in", last=True)
            self.assertFalse(switch.is_checked())
            self.assertTrue(switch.do_action(), f"{switch} offers no toggle: {switch.action_names()}")
            # The error names the entry, not the temporary file the write went through.
            program.wait_text(f"Could not write “{session.home}/.config/autostart/brantic.desktop”: "
                              "Not a directory")
            self.assertFalse(switch.is_checked(), "the refused switch reads as on")

    def test_notifications_without_a_notification_service_say_why_they_stay_off(self):
        with Session() as session:
            session.plain_project("alpha-web")
            program = session.launch()
            program.click("button", "Profile and settings")
            program.click("button", "Notifications")
            program.wait_text("Stay in the loop")
            switch = program.find(None, "Notify me about my projects", last=True)
            self.assertTrue(switch.do_action(), f"{switch} offers no toggle: {switch.action_names()}")
            words = "No notification service is running in this session, so Brantic can't show notifications."
            program.wait_text(words)
            self.assertFalse(switch.is_checked(), "the switch reads as on")
            self.assertIn(words, heard(switch))
            program.screenshot("settings-notifications-without-a-service")
            self.assertFalse(session.support_json("settings.json").get("notificationsEnabled", False))

    def test_a_saved_override_keeps_the_focus_and_says_which_folder_and_why_a_port_was_not_saved(self):
        with Session() as session:
            for index in range(6):
                session.plain_project(f"app-{index:02}")
            vite = '{"scripts": {"dev": "vite"}, "devDependencies": {"vite": "5.0.0"}}'
            session.write("stack/frontend/package.json", vite)
            session.write("stack/admin/package.json", vite)
            session.write("stack/api/package.json",
                          '{"scripts": {"start": "node server.js"}, "dependencies": {"express": "4.0.0"}}')
            program = session.launch()
            program.find("button", "stack")
            program.click("button", "Profile and settings")
            program.click("button", "Projects")
            program.wait_text("Your projects")

            # Two frontends of one project: each heading says which folder.
            program.find("label", "stack · frontend · /admin")
            # Down the page, where the rows of the last project are.
            _, _, _, window_height = program.window_geometry()
            name = "Port of stack · frontend · /frontend"
            for _ in range(30):
                fields = program.find_all("text", name)
                if fields and 0 < fields[0].extents()[1] < window_height - 80:
                    break
                program.wheel(2)
            field = program.find("text", name)
            program.pointer_click(field)
            program.type("4000")
            top = field.extents()[1]
            program.keys("Return")
            frontend = f"{session.projects}/stack/frontend|frontend"
            self.assertTrue(eventually(lambda: self.overrides(session).get(frontend) == {"port": 4000}, 10),
                            self.overrides(session))
            # The rescan the save started (a few folders: well within this) has ended.
            time.sleep(3)

            # The next keys go on in the same field, which stayed where it was.
            program.keys("BackSpace")
            program.type("1")
            program.keys("Return")
            self.assertTrue(eventually(lambda: self.overrides(session).get(frontend) == {"port": 4001}, 10),
                            self.overrides(session))
            self.assertEqual(len(self.overrides(session)), 1, self.overrides(session))
            self.assertEqual(program.find("text", name).extents()[1], top)

            # A number that is no port is not stored, and the row says why.
            program.pointer_click(program.find("text", "Port of stack · frontend · /admin"))
            program.type("70000")
            program.keys("Return")
            program.wait_text("Not saved: a port is a number from 1 to 65535.")
            # A screen reader hears why on the field it was typed in.
            program.wait_heard("Not saved: a port is a number from 1 to 65535.")
            self.assertNotIn(f"{session.projects}/stack/admin|frontend", self.overrides(session))
            program.screenshot("settings-overrides")

    def test_a_command_changed_and_left_by_a_click_is_saved(self):
        with Session() as session:
            session.plain_project("alpha-web")
            session.plain_project("beta-api")
            program = session.launch()
            program.find("button", "alpha-web")
            program.click("button", "Profile and settings")
            program.click("button", "Projects")
            program.wait_text("Your projects")
            self.assertNotIn("Press Return to save.", program.texts())
            field = program.find("text", "Command of alpha-web · backend")
            self.assertEqual(field.text(), "sleep 600")
            program.pointer_click(field)
            # How the field saves is on screen while it is being edited.
            program.wait_text("Press Return to save.")
            program.keys("End")
            program.type("1")
            program.screenshot("settings-command-being-edited")
            # A click in another field leaves this one: what was typed is stored.
            program.pointer_click(program.find("text", "Command of beta-api · backend"))
            self.assertTrue(eventually(lambda: "sleep 6001" in json.dumps(self.overrides(session)), 10),
                            self.overrides(session))
            # Another section and back: the field shows what was stored.
            program.click("button", "General")
            program.wait_text("The basics")
            program.click("button", "Projects")
            program.wait_text("Your projects")
            self.assertTrue(eventually(lambda: program.find("text", "Command of alpha-web · backend").text() == "sleep 6001", 10),
                            program.find("text", "Command of alpha-web · backend").text())

    @staticmethod
    def overrides(session):
        return session.support_json("overrides.json")

    def test_every_section_reads_well_to_a_screen_reader(self):
        with Session() as session:
            session.plain_project("alpha-web")
            program = session.launch()
            program.click("button", "Profile and settings")
            walk = Walk(program)
            for section, hero in (("Profile", "You, at a glance"), ("Git", "Git, your way"),
                                  ("AI", "Your AI assistant"), ("Appearance", "Make it yours"),
                                  ("Notifications", "Stay in the loop"), ("General", "The basics"),
                                  ("Projects", "Your projects")):
                program.click("button", section)
                program.wait_text(hero)
                walk.check(f"settings, {section}")
            self.assertEqual(walk.faults, {}, walk.report())


if __name__ == "__main__":
    unittest.main()
