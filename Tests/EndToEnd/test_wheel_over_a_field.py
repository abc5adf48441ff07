"""A person turns the mouse wheel with the pointer resting on a text field that has nothing to
scroll: the page around it scrolls, on the AI page and on the Tasks page alike, in the smallest
window, where the pages are longer than the window."""

import json
import time
import unittest

from brantic_e2e import Session, eventually


def many_tasks(session, project, count):
    """`count` open tasks of `project`, written as the program keeps them."""
    tasks = [{"id": f"0F8E2C1A-3B4D-4E5F-8A9B-{index:012X}", "projectID": project, "projectName": "shop",
              "title": f"Task number {index}", "notes": "", "createdAt": 756000000 + index * 60}
             for index in range(count)]
    (session.support / "tasks.json").write_text(json.dumps(tasks))


class WheelOverAField(unittest.TestCase):
    def wheel_moves_the_page(self, program, field, heading, page, down):
        """Brings `field` into sight (the focus scrolls the page to it), then turns the wheel
        over it toward the rest of the page: the page, read at `heading`, moves."""
        program.focus(field)
        time.sleep(0.5)  # the page's scroll to the focus comes to rest
        before = heading.extents()[1]
        program.wheel(5, field, down=down)
        moved = eventually(lambda: abs(heading.extents()[1] - before) > 40, 5)
        program.screenshot(f"wheel-over-field-{page}")
        self.assertTrue(moved, f"on the {page} page the field kept the wheel: the heading stayed at {before}, "
                               f"now {heading.extents()[1]}")

    def test_the_wheel_over_an_empty_field_scrolls_the_page(self):
        with Session() as session:
            shop = session.plain_project("shop")
            many_tasks(session, shop, 12)
            program = session.launch()
            program.resize(960, 640)
            program.find("button", "shop")

            program.go("AI Assistant")
            program.wait_text("Your AI assistant")
            self.wheel_moves_the_page(program, program.find("text", "Task"), program.find("label", "New task"), "AI",
                                      down=False)

            program.go("Tasks")
            program.wait_text("Task number 0")
            self.wheel_moves_the_page(program, program.find("text", "Notes (optional)"),
                                      program.find("check box", "Task number 0"), "Tasks",
                                      down=True)


if __name__ == "__main__":
    unittest.main()
