"""A person who uses only the keyboard moves through the home page's cards with the arrows, and
they never go the wrong way: Left and Up go back, Right and Down forward, from a card or from one
of its controls. On a shelf, Left and Right go from card to card, and from a card's control
through the card's controls, then on to the next card or back to the card itself; Up and Down
leave the shelf for what stands above and below it: the calls to action, the other shelf, the
grid. The calls to action (suggestions) keep the same arrows: Left and Right through each card's
button and dismiss button, never out of the row, Up to the control above the row, Down to the
shelf below, each heard as the focus comes. In the grid, Left and
Right go from card to card, and through a card's controls the same way. Real key presses only,
on a home of 24 projects with three pinned and two running."""

import re
import unittest

from brantic_e2e import Events, Keyboard, Session, eventually

VITE = '{"scripts": {"dev": "vite"}, "devDependencies": {"vite": "5"}}'
PINNED = ["atlas-docs", "beacon", "comet-cli"]
RUNNING = ["billing-api", "delta-web"]


def ancestors(node):
    """The names and roles of what holds `node`, nearest first."""
    found = []
    accessible = node.accessible.parent
    while accessible is not None:
        try:
            found.append((accessible.getRoleName(), accessible.name or ""))
            accessible = accessible.parent
        except Exception:
            break
    return found


def place(node):
    """Where a focused control is: "shelf" in the page's top block (the greeting, the calls to
    action and the shelves), "grid" among the rows of cards."""
    rows = [name for role, name in ancestors(node) if role == "list item"]
    if not rows:
        return None
    return "shelf" if rows[0] == "Overview" else "grid"


class KeyboardArrows(unittest.TestCase):
    def test_the_arrows_go_back_and_forward_on_both_shelves_and_in_the_grid(self):
        with Session() as session:
            names = sorted(PINNED + RUNNING + [f"p{index:02d}" for index in range(19)])
            for name in names:
                if name in RUNNING:
                    session.web_service(name)
                else:
                    session.write(f"{name}/package.json", VITE)
            session.settings.update(pinnedProjectIDs=[str(session.projects / name) for name in PINNED])
            program = session.launch()
            program.wait_text("24 projects", timeout=60)
            for name in RUNNING:
                program.click("button", f"Run {name}")
            for name in RUNNING:
                program.find("button", f"Stop {name}", timeout=30)
            self.program = program
            program.focus_main_window()
            self.keys = keys = Keyboard(program)

            # The pinned shelf, card to card and through a card's Run.
            keys.tab_to("atlas-docs", role="button", presses=80)
            self.assertEqual(place(keys.now()), "shelf")
            self.arrows([("Right", "beacon"), ("Right", "comet-cli"), ("Right", "comet-cli"), ("Left", "beacon"),
                         ("Left", "atlas-docs"), ("Left", "atlas-docs")], "shelf")
            keys.press("Tab")
            keys.wait(lambda node: node.name == "Run atlas-docs", "Tab goes into the card")
            self.arrows([("Right", "beacon"), ("Left", "atlas-docs")], "shelf")
            keys.tab_to("Run beacon", presses=4)
            self.arrows([("Left", "beacon"), ("Left", "atlas-docs")], "shelf")
            # Up leaves the shelf upwards, Down goes on to the running shelf below it, from a card
            # and from a card's control alike.
            keys.press("Right", "Right")
            above = self.y_of(keys.now())
            keys.press("Up")
            keys.wait(lambda node: self.y_of(node) < above and node.name != "Run comet-cli",
                      "Up from a pinned card goes to what stands above the shelf")
            self.arrows([("Down", "atlas-docs")], "shelf")
            keys.tab_to("comet-cli", role="button", presses=20)
            keys.tab_to("Run comet-cli", presses=3)
            self.arrows([("Down", "billing-api")], "shelf")

            # The running shelf: a card's Open and Stop, then the next card; back the same way.
            keys.press("Tab")
            keys.wait(lambda node: node.name.startswith("Open billing-api at localhost:"), "Tab goes to the card's Open")
            keys.press("Tab")
            keys.wait(lambda node: node.name == "Stop billing-api", "Tab goes on to its Stop")
            self.arrows([("Left", "Open billing-api at localhost:…"), ("Left", "billing-api"), ("Right", "delta-web"),
                         ("Right", "delta-web"), ("Left", "billing-api"), ("Up", "atlas-docs")], "shelf")
            keys.press("Down")
            keys.tab_to("Stop billing-api", presses=4)
            self.arrows([("Right", "delta-web")], "shelf")
            # Down from the last shelf goes on to the grid's first card; Up from the grid's first
            # row comes back to the shelf.
            self.arrows([("Down", names[0])], "grid")
            self.arrows([("Up", "billing-api")], "shelf")

            # The grid: card to card, and through a card's controls in their order.
            self.arrows([("Down", names[0]), ("Right", names[1]), ("Right", names[2]), ("Left", names[1]),
                         ("Left", names[0]), ("Left", names[0])], "grid")
            card = names[5]
            keys.press("Right", "Right", "Right", "Right", "Right")
            keys.wait(lambda node: node.name == card, f"Right goes on to {card}")
            keys.tab_to(f"Open a terminal in {card}", presses=8)
            self.arrows([("Left", f"Pin {card} to tray and widget"), ("Left", f"Run {card}"), ("Left", card),
                         ("Left", names[4])], "grid")
            keys.press("Right")
            keys.tab_to(f"Run {card}", presses=3)
            self.arrows([("Right", f"Pin {card} to tray and widget"), ("Right", f"Open a terminal in {card}"),
                         ("Right", names[6])], "grid")
            self.assertEqual(session.complaints(), [])

    def test_the_suggestions_keep_the_arrows_of_the_other_shelves(self):
        with Session() as session:
            for name in ("atlas", "beacon", "comet"):
                session.write(f"{name}/package.json", VITE)
            session.settings.update(pinnedProjectIDs=[str(session.projects / "beacon")])
            program = session.launch()
            program.wait_text("3 projects", timeout=60)
            program.resize(1440, 900)
            program.focus_main_window()
            self.program = program
            self.keys = keys = Keyboard(program)
            # Without a git identity, a folder of projects or a start at login, three suggestions.
            dismiss = [f"Dismiss \u201c{title}\u201d" for title in
                       ("Tell git who you are", "Start something new", "Start with your desktop")]
            buttons = ["Set up: Tell git who you are", dismiss[0], "Add project", dismiss[1],
                       "Turn on: Start with your desktop", dismiss[2]]
            keys.tab_to(buttons[0], presses=40)
            self.heard([("Right", buttons[1]), ("Right", buttons[2]), ("Left", buttons[1]), ("Left", buttons[0]),
                        ("Left", buttons[0])])
            for button in buttons[1:]:
                self.heard([("Right", button)])
            self.heard([("Right", buttons[-1]), ("Down", "beacon"), ("Up", buttons[0])])
            # Up leaves the row for the control above it, from any of its buttons.
            self.heard([("Right", buttons[1]), ("Right", buttons[2]), ("Up", "Add a project")])
            self.assertEqual(session.complaints(), [])

    def heard(self, steps):
        """Presses each key of `steps`: the focus goes to the control it names, and a screen reader
        is told so, or, where it stays, nothing else is told."""
        for key, wanted in steps:
            told = Events(self.program, "object:state-changed:focused")
            stays = self.keys.now().name == wanted
            node = self.keys.press(key)
            if node.name != wanted:
                node = self.keys.wait(lambda node, wanted=wanted: node.name == wanted, f"{key} goes to {wanted}")
            if stays:
                self.assertEqual(told.names(), [], f"{key} on {wanted} moves the focus nowhere")
            else:
                told.wait(lambda node, wanted=wanted: node.name == wanted, f"{key} is heard on {wanted}", detail=1)
            told.close()

    def arrows(self, steps, where):
        """Presses each key of `steps` and checks that the focus went to the control it names
        (a name ending in "…" is its start), in `where` ("shelf" or "grid")."""
        for key, wanted in steps:
            def there(node, wanted=wanted):
                named = (node.name.startswith(wanted[:-1]) if wanted.endswith("…") else node.name == wanted)
                return named and place(node) == where
            node = self.keys.press(key)
            if not there(node):
                self.keys.wait(there, f"{key} goes to {wanted} in the {where}")

    def y_of(self, node):
        return node.extents()[1]


if __name__ == "__main__":
    unittest.main()
