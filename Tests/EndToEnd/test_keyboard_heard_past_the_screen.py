"""A person who uses a screen reader hears every card and control the keyboard focus comes to,
the first time it comes, wherever it was: past the first screen of a grid of 26 projects at 1440
x 900, reached with Tab, with the arrows, and on the way back from a project's page (Alt+Left). A
screen reader hears of the focus through the events it is sent as the focus moves, which these
tests listen to. Real key presses only."""

import unittest

from brantic_e2e import Events, Keyboard, Session, eventually

VITE = '{"scripts": {"dev": "vite"}, "devDependencies": {"vite": "5"}}'
NAMES = [f"p{index:02d}" for index in range(26)]


def stops_of(card):
    """What Tab stops at in a card, in order: the card, then its controls."""
    return [card, f"Run {card}", f"Pin {card} to tray and widget", f"Open a terminal in {card}"]


class HeardPastTheScreen(unittest.TestCase):
    def test_every_card_is_heard_the_first_time_the_focus_comes_to_it(self):
        with Session() as session:
            for name in NAMES:
                session.write(f"{name}/package.json", VITE)
            self.program = program = session.launch()
            program.wait_text("26 projects", timeout=60)
            program.resize(1440, 900)
            program.focus_main_window()
            self.keys = keys = Keyboard(program)
            keys.tab_to(NAMES[0], role="button", presses=80)

            # Tab goes through each card and its controls, each told as it takes the focus.
            told = Events(program, "object:state-changed:focused")
            for before, card in zip(NAMES, NAMES[1:]):
                program.keys("Tab", "Tab", "Tab", "Tab")
                self.told_in_turn(told, stops_of(before)[1:] + [card])
            told.close()
            # The rows far above gave their cards up on the way: Home and Down make them anew.
            self.heard_after("Home", NAMES[0])
            columns = self.columns()
            for card in NAMES[columns::columns]:
                self.heard_after("Down", card)
            # The way back from a project's page lands on its card, and says so.
            card = NAMES[-2]
            keys.tab_to(card, role="button", presses=8)
            keys.press("Return")
            keys.wait(lambda node: node.role == "heading" and node.name == card, "the project's page opens")
            self.heard_after("alt+Left", card)
            self.assertEqual(session.complaints(), [])

    def told_in_turn(self, told, stops):
        """The last objects a screen reader was told took the focus are `stops`, in order."""
        if not eventually(lambda: told.names()[-len(stops):] == stops, 15):
            self.fail(f"a screen reader was told the focus went to {told.names()[-len(stops):]}, not to {stops}")

    def heard_after(self, key, card):
        """Presses `key`; the card `card` then takes the focus and a screen reader is told."""
        told = Events(self.program, "object:state-changed:focused")
        self.keys.press(key)
        self.keys.wait(lambda node: node.role == "push button" and node.name == card, f"the focus is on {card}")
        told.wait(lambda node: node.name == card, f"{key} takes the focus to {card}, and a screen reader is told",
                  detail=1)
        told.close()

    def columns(self):
        """How many cards a row holds: the card Down goes to from the first."""
        below = NAMES.index(self.keys.press("Down").name)
        self.keys.press("Up")
        self.keys.wait(lambda node: node.name == NAMES[0], "Up goes back to the first card")
        return below


if __name__ == "__main__":
    unittest.main()
