"""A screen reader speaks every control the keyboard focus passes: Finish, a dialog that opens
and the quit question each put the focus straight where it lands, through no other control on
the way, and the walkthrough shown again from the settings goes back where it was opened."""

import unittest

from brantic_e2e import Events, Keyboard, Session, eventually

# What the quit question explains on this desktop, which has no tray.
IN_THE_BACKGROUND = ("Quit and stop everything, or keep it all running in the background. Opening Brantic "
                     "again brings its window back.")


class FocusPath:
    """The controls that took the keyboard focus, in order, from the moment it is made."""

    def __init__(self, program, left=None):
        self.left = left
        self.events = Events(program, "object:state-changed:focused")

    def names(self):
        values = self.events.details(lambda node: True)
        names = []
        for node, value in zip(self.events.seen, values):
            if value != 1:
                continue
            try:
                names.append(node.name)
            except Exception:
                names.append("(gone)")
        return names

    def wait_for(self, name, timeout=15.0):
        """Waits until `name` took the focus (or a name that starts with it, when it ends with
        "…"); returns every control that took it till then, each named as `name` is when it fits,
        and leaves out `left`, where the focus was: its own state may still come."""
        def fits(seen):
            return seen.startswith(name[:-1]) if name.endswith("…") and len(name) > 1 else seen == name
        taken = eventually(lambda: (lambda seen: seen if any(map(fits, seen)) else None)(self.names()), timeout, 0.1)
        if taken is None:
            raise AssertionError(f"the focus never reached {name!r}; it went to {self.names()}")
        self.events.close()
        path = []
        for seen in taken:
            if seen == self.left:
                continue
            path.append(name if fits(seen) else seen)
            if fits(seen):
                return path
        return path


class FocusGoesStraight(unittest.TestCase):
    def test_finish_puts_the_focus_on_the_projects(self):
        with Session(settings={"onboardingCompleted": False}) as session:
            session.plain_project("alpha-web")
            program = session.launch()
            program.wait_text("Welcome to Brantic")
            program.focus_main_window()
            keys = Keyboard(program)
            for step in ("Step 2 of 7", "Step 3 of 7", "Step 4 of 7", "Step 5 of 7", "Step 6 of 7", "Step 7 of 7"):
                keys.tab_to("Get started" if step == "Step 2 of 7" else "Continue")
                keys.press("Return")
                # Each step is heard with its place among the seven.
                program.wait_heard(step)
            keys.tab_to("Finish")
            path = FocusPath(program, left="Finish")
            keys.press("Return")
            self.assertEqual(path.wait_for("All Projects…"), ["All Projects…"])

    def test_a_new_folder_from_the_add_menu_opens_on_its_name(self):
        with Session() as session:
            program, keys = self.keyboard_on_the_projects(session)
            keys.tab_to("Add a project")
            keys.press("Return")
            keys.tab_to("New folder…")
            path = FocusPath(program, left="New folder…")
            keys.press("Return")
            self.assertEqual(path.wait_for("Project name"), ["Project name"])
            keys.press("Escape")
            keys.wait(lambda node: node.name == "Add a project", "the focus goes back to the add menu")

    def test_the_quit_question_opens_on_its_answer(self):
        with Session() as session:
            session.web_service("alpha-web")
            program = session.launch()
            program.click("button", "Run alpha-web")
            program.find("button", "Stop alpha-web", timeout=30)
            program.focus_main_window()
            path = FocusPath(program)
            program.keys("ctrl+q")
            program.wait_text(IN_THE_BACKGROUND)
            self.assertEqual(path.wait_for("Stop and Quit")[-1:], ["Stop and Quit"])
            self.assertNotIn("Cancel", path.names())
            program.keys("Escape")
            program.wait_gone("label", IN_THE_BACKGROUND)

    def test_the_walkthrough_shown_again_goes_back_to_its_button(self):
        with Session() as session:
            program, keys = self.keyboard_on_the_projects(session)
            keys.press("ctrl+comma")
            program.wait_text("The basics")
            keys.tab_to("Show welcome again")
            keys.press("Return")
            program.wait_heard("Step 1 of 7")
            keys.tab_to("Get started")
            keys.press("Return")
            program.wait_heard("Step 2 of 7")
            # Escape skips, as a dialog's Escape cancels it, and the focus is back on the button.
            keys.press("Escape")
            keys.wait(lambda node: node.name == "Show welcome again", "the focus goes back to Show welcome again")
            self.assertTrue(eventually(lambda: session.support_json("settings.json").get("onboardingCompleted"), 10))
            self.assertTrue(eventually(lambda: "What should we call you?" not in program.texts(), 10))

    @staticmethod
    def keyboard_on_the_projects(session):
        """The program on its projects, one of them, and a person with only a keyboard."""
        session.plain_project("alpha-web")
        program = session.launch()
        program.find("button", "alpha-web")
        program.focus_main_window()
        return program, Keyboard(program)


if __name__ == "__main__":
    unittest.main()
