"""A person who uses only the keyboard reaches everything there is, however long the list: every
project card, with Tab and with the grid's keys, the page building and scrolling to the cards
as the focus comes, also below a pinned shelf, and, with the arrows of its one stop of Tab,
every change of the Git tab; and the quick
panel keeps its keys while its list empties under them, says each Stop, and opens with its
focus set and its summary heard."""

import re
import unittest

from brantic_e2e import Keyboard, Session, eventually, git, heard

VITE = '{"scripts": {"dev": "vite"}, "devDependencies": {"vite": "5"}}'
# The hot key that opens the quick panel.
QUICK_PANEL = "ctrl+alt+super+l"


def card_of(node):
    """The project a focused control belongs to: a card ("p07") or one of its controls ("Run p07",
    "Pin p07 to tray and widget", "Open a terminal in p07"); None elsewhere."""
    found = re.search(r"\b(p\d\d|alpha|bravo|charlie|delta|echo|foxtrot)\b", node.name)
    return found.group(1) if found and node.role == "push button" else None


class KeyboardReach(unittest.TestCase):
    def open_home(self, session, count):
        program = session.launch()
        program.wait_text(f"{count} project" + ("s" if count != 1 else ""), timeout=60)
        program.focus_main_window()
        return program, Keyboard(program)

    def tab_through_the_cards(self, keys, names):
        """Tab from the first card (a pinned shelf's may come first) to the last, one stop at a
        time; returns the cards visited, in order. Once in the grid, Tab never leaves it."""
        visited = []
        node = keys.tab_to(names[0], role="button", presses=80)
        for _ in range(8 * len(names)):
            card = card_of(node)
            if names[1] in visited:
                self.assertIsNotNone(card, f"Tab left the grid at {node} after {visited}")
            if card and (not visited or visited[-1] != card):
                visited.append(card)
            if node.name == names[-1]:
                return visited
            node = keys.press("Tab", looked=True)
        self.fail(f"Tab never reached {names[-1]}: {visited}")

    def arrow_to(self, keys, key, wanted, presses=40):
        """Presses `key` until the focus is on the card `wanted`; returns the cards passed."""
        passed = [card_of(keys.now())]
        for _ in range(presses):
            node = keys.press(key, looked=True)
            if card_of(node) != passed[-1]:
                passed.append(card_of(node))
            if node.name == wanted:
                return passed
        self.fail(f"{key} never reached {wanted}: it went {passed}")

    def test_tab_and_the_grids_keys_reach_every_one_of_thirty_cards(self):
        with Session() as session:
            names = [f"p{index:02d}" for index in range(30)]
            for name in names:
                session.write(f"{name}/package.json", VITE)
            program, keys = self.open_home(session, 30)
            self.reach_every_card(program, keys, names)

    def test_every_card_below_a_pinned_shelf_is_reached(self):
        names = ["alpha", "bravo", "charlie", "delta", "echo", "foxtrot"]
        with Session() as session:
            for name in names:
                session.write(f"{name}/package.json", VITE)
            session.settings.update(pinnedProjectIDs=[str(session.projects / "alpha")])
            program, keys = self.open_home(session, 6)
            program.find("button", "Unpin alpha")
            self.reach_every_card(program, keys, names)

    def reach_every_card(self, program, keys, names):
        """Tab goes through every card in order, the page scrolling to each; Home and End go to
        the grid's ends; Down and Up keep to their column, as in GTK's own grids, and so do the
        Page keys, a screen at a time."""
        self.assertEqual(self.tab_through_the_cards(keys, names), names)
        self.assertTrue(self.on_screen(program, keys.now()), "the page did not scroll to the last card")
        keys.press("Home")
        keys.wait(lambda node: node.name == names[0], "Home goes to the first card")
        columns = self.columns(keys, names)
        last = len(names) - 1
        self.assertEqual(self.arrow_to(keys, "Down", names[(last // columns) * columns]), names[::columns])
        self.assertTrue(self.on_screen(program, keys.now()), "the page did not scroll to the card Down reached")
        self.assertEqual(self.arrow_to(keys, "Up", names[0]), names[::columns][::-1])
        keys.press("End")
        keys.wait(lambda node: node.name == names[-1], "End goes to the last card")
        keys.press("Page_Up")
        keys.wait(lambda node: card_of(node) in names[:last] and names.index(card_of(node)) % columns == last % columns,
                  "Page Up goes up in the same column")
        keys.press("Home")
        keys.press("Page_Down")
        keys.wait(lambda node: card_of(node) in names[columns::columns], "Page Down goes down in the same column")

    def columns(self, keys, names):
        """How many cards a row holds: Down from the first card goes to the one below it."""
        below = names.index(card_of(keys.press("Down")))
        self.assertGreater(below, 0, "Down did not leave the first row")
        keys.press("Up")
        keys.wait(lambda node: node.name == names[0], "Up goes back to the card above")
        return below

    @staticmethod
    def on_screen(program, node):
        x, y, width, height = node.extents()
        return y >= 0 and y + height <= program.window_geometry()[3]

    def test_the_changes_are_one_stop_whose_arrows_reach_every_one_of_forty(self):
        with Session() as session:
            shop = session.plain_project("shop")
            git(shop, "init", "-q", "-b", "main", env=session.env)
            git(shop, "-c", "user.name=A", "-c", "user.email=a@b.c", "commit", "-q", "--allow-empty", "-m", "first",
                env=session.env)
            files = [f"f{index:02d}.txt" for index in range(40)]
            for name in files:
                session.write(f"shop/{name}", f"{name}\n")
            git(shop, "add", "f05.txt", env=session.env)
            program, keys = self.open_home(session, 1)
            keys.tab_to("shop", role="button", presses=80)
            keys.press("Return")
            program.wait_text("What's inside")
            keys.tab_to("Git", role="radio button")
            keys.press("space")
            program.wait_text("41 changed files", timeout=30)
            # Each change reads as its file, then what changed and whether it is staged.
            node = keys.tab_to("f05.txt", presses=40, passing=files[6:])
            self.assertIn("Added, staged", heard(node))
            node = keys.press("Down", looked=True)
            self.assertEqual(node.name, "Procfile")
            self.assertIn("Untracked, not staged", heard(node))
            # The arrows go on to the last change, in view.
            reached = ["f05.txt", "Procfile"]
            for _ in range(2 * len(files)):
                node = keys.press("Down", looked=True)
                if node.name == reached[-1]:
                    break
                reached.append(node.name)
            self.assertEqual(reached, ["f05.txt", "Procfile"] + [name for name in files if name != "f05.txt"])
            self.assertTrue(self.on_screen(program, node), "the list did not scroll to the last change")
            # One stop of Tab: the next leaves the list, and Shift+Tab comes back to the change left.
            after = keys.press("Tab", looked=True)
            self.assertNotIn(after.name, files + ["Procfile"], "Tab went on from change to change")
            self.assertEqual(keys.press("shift+Tab").name, files[-1])

    def test_the_quick_panel_keeps_its_keys_as_it_stops_two_services(self):
        with Session(settings={"quickPanelShortcutEnabled": True}) as session:
            shop, _ = session.web_service("shop-web")
            worker, _ = session.web_service("worker")
            program, keys = self.open_home(session, 2)
            for name, folder in (("shop-web", shop), ("worker", worker)):
                keys.tab_to(f"Run {name}", role="button", presses=80)
                keys.press("Return")
                self.assertTrue(eventually(lambda: session.processes_in(folder), 30), f"{name} never started")
                keys.wait(lambda node: node.name == f"Stop {name}", f"Stop takes the focus from Run {name}")
            self.assertTrue(eventually(lambda: program.sidebar_row("Running").name == "Running, 2", 30),
                            "the two services never ran")

            # It opens on its first control, which says what its header says.
            keys.press(QUICK_PANEL)
            self.in_the_panel(program, program.wait_heard("2 services running"))
            for name, folder, left in (("shop-web", shop, "1 service running"), ("worker", worker, "Nothing running")):
                keys.tab_to(f"Stop {name}", presses=10)
                keys.press("Return")
                self.assertTrue(eventually(lambda: not session.processes_in(folder), 30), f"{name} never stopped")
                heard = program.wait_heard(f"Stopped {name}.", timeout=30)
                self.in_the_panel(program, heard)
                program.wait_text(left)
            # With its list empty, the focus is on its nearest control, and the panel keeps its keys.
            self.assertEqual(heard.name, "Open Brantic")
            keys.tab_to("Quit", presses=3)
            keys.tab_to("Open Brantic", key="shift+Tab", presses=3)

            # Put away and opened again, it starts on its first control again, and says so.
            keys.press("Escape")
            self.assertTrue(eventually(lambda: self.panel(program) is None, 10), "Escape did not put the panel away")
            keys.press(QUICK_PANEL)
            self.assertEqual(self.in_the_panel(program, program.wait_heard("Nothing running")).name, "Open Brantic")
            keys.tab_to("Quit", presses=3)
            keys.press("Escape")

    @staticmethod
    def panel(program):
        """The quick panel's window while it shows."""
        return next((window for window in program.windows()
                     if any(node.name == "Open Brantic" for node in window.walk())), None)

    def in_the_panel(self, program, node):
        """`node`, which must be in the quick panel."""
        panel = self.panel(program)
        self.assertTrue(panel is not None and any(each.accessible == node.accessible for each in panel.walk()),
                        f"{node} is not in the quick panel")
        return node


if __name__ == "__main__":
    unittest.main()
