"""What a person notices in the first seconds: the window never claims to be empty while it is
still looking for projects, an empty projects folder says so in lines of a readable length, and
the mouse wheel scrolls the page wherever the pointer rests, over the sideways shelves too."""

import time
import unittest

from brantic_e2e import Session, eventually

EMPTY_WORDS = ("Nothing here yet", "No matches", "0 projects")
# The empty state's message wraps within a column this wide.
MESSAGE_WIDTH = 420


class LookAndFeel(unittest.TestCase):
    def test_the_first_frames_show_the_search_never_an_empty_state(self):
        with Session() as session:
            for index in range(40):
                session.plain_project(f"app-{index:02}")
            program = session.launch()
            seen = []

            def projects_shown():
                texts = program.texts()
                seen.append(texts)
                return "app-00" in texts

            self.assertTrue(eventually(projects_shown, 30, 0.02), "the projects never showed")
            for texts in seen:
                for word in EMPTY_WORDS:
                    self.assertNotIn(word, texts, f"{word!r} showed before the first scan ended")

    def test_the_wheel_over_a_shelf_scrolls_the_page(self):
        with Session() as session:
            pinned = [session.plain_project(f"app-{index:02}") for index in range(12)]
            session.settings.update(pinnedProjectIDs=pinned[:4])
            program = session.launch()
            program.find("button", "app-00")
            greeting = program.find("label", contains=", Robin")  # "Good morning, Robin"
            top_before = greeting.extents()[1]

            # The pinned shelf lists the pinned projects first on the page: its first card.
            shelf_card = program.find("button", "app-00")
            x, y, width, height = shelf_card.extents()
            origin = program.window_origin()
            program.session.xdotool("mousemove", str(origin[0] + x + width // 2), str(origin[1] + y + height // 2))
            time.sleep(0.3)
            program.session.xdotool("click", "--repeat", "4", "--delay", "60", "5")

            moved = eventually(lambda: greeting.extents()[1] < top_before - 40, 5)
            self.assertTrue(moved, f"the page stayed put under the wheel ({top_before} -> {greeting.extents()[1]})")
            program.screenshot("wheel-over-shelf")

    def test_the_empty_states_message_keeps_to_its_column(self):
        with Session() as session:
            program = session.launch()
            program.resize(1280, 800)
            program.wait_text("Nothing here yet", timeout=30)
            message = program.find("label", contains="No projects in ")
            width = eventually(lambda: (lambda w: w if 0 < w <= MESSAGE_WIDTH else None)(message.extents()[2]), 5)
            program.screenshot("nothing-here-yet")
            self.assertIsNotNone(width, f"the message runs {message.extents()[2]} wide, past {MESSAGE_WIDTH}")


if __name__ == "__main__":
    unittest.main()
