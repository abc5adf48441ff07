"""A person opens Settings, changes their name and the theme, and sees both take effect at once:
settings.json holds them and the home page greets them by the new name."""

import json
import time
import unittest

from brantic_e2e import Session, Walk, eventually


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
            program.click("button", "All Projects")
            program.wait_text("Ada")
            self.assertFalse(any("Robin" in text for text in program.texts()), program.texts())
            program.screenshot("home-after-settings")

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
            time.sleep(1)
            self.assertFalse(switch.is_checked(), "the refused switch reads as on")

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
