"""An open task's circle, which a click ticks off, is drawn wherever tasks are listed outside
the main window (the quick panel, the Tasks widget) as it is on the Tasks page: it stands at
3:1 or more against what it lies on, in light and in dark, measured from the screen."""

import json
import os
import unittest

from brantic_e2e import Session, eventually
from test_keyboard_only import contrast
from test_widgets import WIDGETS, show_widget, write_snapshot

# The least contrast of a control's edge against what it lies on.
EDGE_CONTRAST = 3.0
TASK = "Write the docs"


def on_screen(program, window, node):
    """Where `node` of the program's `window` (accessible) lies on the screen: the X window's
    place, past the frame GTK draws around the content inside it."""
    _, _, inner_width, inner_height = window.extents()
    for _, values in program.shown_windows():
        left, top, width, height = (int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))
        if abs(width - inner_width) <= 80 and abs(height - inner_height) <= 80:
            x, y, node_width, node_height = node.extents()
            return left + (width - inner_width) // 2 + x, top + (height - inner_height) // 2 + y, node_width, node_height
    raise AssertionError(f"no window of {inner_width} x {inner_height} on screen")


def circle_contrast(program, window, node, width=None):
    """The strongest contrast across the middle of `node`'s leading `width` pixels (all of it by
    default) against the pixel at its leading edge: where a circle is drawn, its ring."""
    x, y, node_width, node_height = on_screen(program, window, node)
    left, top = program.window_origin()
    row = program.pixel_box(x - left, y - top + node_height // 2, width or node_width, 1)[0]
    return max(contrast(row[0], pixel) for pixel in row), row


class TaskCircles(unittest.TestCase):
    def test_an_open_tasks_circle_stands_out_in_the_quick_panel(self):
        for appearance in ("light", "dark"):
            with self.subTest(appearance=appearance), Session(settings={"appearance": appearance}) as session:
                shop = session.plain_project("shop")
                (session.support / "tasks.json").write_text(json.dumps([{
                    "id": "0F8E2C1A-3B4D-4E5F-8A9B-000000000001", "projectID": shop, "projectName": "shop",
                    "title": TASK, "notes": "", "createdAt": 756000000}]))
                program = session.launch()
                program.find("button", "shop")
                session.tray_click(program)
                panel = eventually(lambda: next((window for window in program.windows() if program.find_all(
                    "button", "Open Brantic", window=window)), None), 15)
                self.assertIsNotNone(panel, "the quick panel did not open")
                circle = program.find("button", f"Mark {TASK} as done", window=panel)
                ratio, row = circle_contrast(program, panel, circle)
                program.screenshot(f"task-circle-quick-panel-{appearance}")
                self.assertGreaterEqual(ratio, EDGE_CONTRAST, f"the quick panel's circle: {row}")

    def test_an_open_tasks_circle_stands_out_in_the_tasks_widget(self):
        if not os.path.exists(WIDGETS):
            raise SystemExit("BRANTIC_WIDGETS must name the built widgets program")
        for scheme in ("prefer-light", "prefer-dark"):
            with self.subTest(scheme=scheme), Session() as session:
                session.env["ADW_DEBUG_COLOR_SCHEME"] = scheme
                write_snapshot(session, {"running": [], "pinned": [], "openTaskCount": 1,
                                         "tasks": [{"title": TASK, "projectName": "blog", "done": False}]})
                tasks = show_widget(session, "Tasks")
                row = tasks.find("list item", f"{TASK}, blog, not done")
                window = tasks.windows()[0]
                # The mark leads the row; the title follows it.
                ratio, pixels = circle_contrast(tasks, window, row, width=18)
                tasks.screenshot(f"task-circle-widget-{scheme}")
                self.assertGreaterEqual(ratio, EDGE_CONTRAST, f"the Tasks widget's circle: {pixels}")


if __name__ == "__main__":
    unittest.main()
