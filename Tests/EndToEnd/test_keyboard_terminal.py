"""A person who uses only the keyboard and a screen reader reads what a terminal printed and moves
through the card grid and its menus: real key presses, and after every key the focus is on
something they can name. Shift+Tab walks back exactly the way Tab came across the cards; a
popover or a menu closed gives the focus back to the control that opened it; Run turning into
Stop passes the focus over no container a screen reader would read out; "Back to projects"
lands on a control; the terminal, whose own view offers no text, shows its text to read with
Ctrl+Shift+R, line by line, its last 1,000 rows however many went before, and Escape goes back
to it; terminals of one folder have names of their own and their tabs say which one is shown;
a terminal whose shell has ended says so, and shows it."""

import unittest

from gi.repository import GLib

import brantic_e2e
from brantic_e2e import HOLDER_ROLES, Keyboard, Node, Session, caret_line, eventually, heard


class FocusEvents:
    """Every object that takes the focus, in turn, as a screen reader hears of it: also those
    that hold it only for a moment, which a look at where the focus settled never sees."""

    def __init__(self):
        self.events = []
        brantic_e2e.pyatspi.Registry.registerEventListener(self._heard, "object:state-changed:focused")

    def _heard(self, event):
        if not event.detail1:
            return
        try:
            self.events.append((event.source.getRoleName(), (event.source.name or "").strip()))
        except Exception:
            self.events.append(("gone", ""))

    def since_last(self):
        """The objects that took the focus since the last call, once the events that came
        meanwhile are read."""
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
        events, self.events = self.events, []
        return events


def stop(node):
    """A stop of the focus as a screen reader reads it: role and name (the controls of each card
    come after the card's own name, so a walk of them tells the cards apart)."""
    return node.role, node.name


class KeyboardTerminal(unittest.TestCase):
    def test_the_card_grid_its_menus_and_a_terminal_from_the_keyboard(self):
        with Session() as session:
            self.session = session
            for name in ("alpha", "clients", "gitdemo"):
                session.web_service(name)
            self.program = session.launch()
            self.program.focus_main_window()
            self.program.find("button", "gitdemo")
            self.keys = Keyboard(self.program)
            self.focus_events = FocusEvents()

            self.dismiss_the_invitations()
            self.shift_tab_retraces_tab_across_the_cards()
            self.the_filter_popover_gives_the_focus_back()
            self.the_card_menu_gives_the_focus_back()
            self.run_and_stop_pass_the_focus_over_no_container()
            self.read_what_a_terminal_printed()
            self.read_the_end_of_a_long_output()
            self.terminals_of_one_folder_are_told_apart()
            self.back_to_projects_lands_on_a_control()
            self.assertEqual(session.complaints(), [])

    # The walk --------------------------------------------------------------------------------

    def dismiss_the_invitations(self):
        """Without the invitations above the cards, the grid's first control is a card, made
        only once the page is laid out."""
        for _ in range(8):
            if not self.program.find_all("button", contains="Dismiss"):
                break
            self.keys.tab_to("Dismiss…", presses=40)
            self.keys.press("Return")
            self.keys.now()
        self.assertEqual(self.program.find_all("button", contains="Dismiss"), [])

    def shift_tab_retraces_tab_across_the_cards(self):
        keys = self.keys
        keys.tab_to("alpha", role="button")
        forward = [stop(keys.now())]
        while forward[-1][1] != "gitdemo" or forward[-1][0] != "push button":
            forward.append(stop(keys.press("Tab", looked=True)))
            self.assertLess(len(forward), 30, f"Tab never reached the last card: {forward}")
        # On through the last card's controls, to its last one.
        for _ in range(3):
            forward.append(stop(keys.press("Tab", looked=True)))
        backward = [forward[-1]]
        for _ in range(len(forward) - 1):
            backward.append(stop(keys.press("shift+Tab", looked=True)))
        self.assertEqual(backward, list(reversed(forward)), "Shift+Tab walks back the way Tab came")

    def the_filter_popover_gives_the_focus_back(self):
        keys = self.keys
        opener = keys.tab_to("Filter projects", key="shift+Tab")
        keys.press("Return")
        keys.wait(lambda node: node.name != "Filter projects", "the filter popover takes the focus")
        keys.press("Escape")
        back = keys.wait(lambda node: node.name == "Filter projects", "Escape gives the focus back to Filter projects")
        self.assertEqual(back.extents(), opener.extents())

    def the_card_menu_gives_the_focus_back(self):
        keys, program = self.keys, self.program
        card = keys.tab_to("clients", role="button")
        keys.press("Menu")
        keys.wait(lambda node: node.role == "menu item", "the card's menu takes the focus")
        keys.press("Escape")
        back = keys.wait(lambda node: node.name == "clients", "Escape gives the focus back to the card")
        self.assertEqual(stop(back), stop(card))
        # Return on the card opens its page, as it did before the menu.
        keys.press("Return")
        program.wait_text("What's inside")

    def run_and_stop_pass_the_focus_over_no_container(self):
        keys = self.keys
        keys.tab_to("Run", role="button")
        for key, successor in (("Return", "Stop"), ("Return", "Run")):
            self.focus_events.since_last()
            keys.press(key)
            keys.wait(lambda node: node.name.startswith(successor), f"{successor} takes the focus")
            if successor == "Stop":
                self.assertTrue(eventually(lambda: self.session.processes_in(str(self.session.projects / "clients")), 20))
            passed = self.focus_events.since_last()
            self.assertEqual([role for role, _ in passed if role in HOLDER_ROLES], [],
                             f"on its way to {successor} the focus passed {passed}")
            self.assertEqual([name for _, name in passed if not name.startswith(successor)], [],
                             f"on its way to {successor} the focus passed {passed}")

    def read_what_a_terminal_printed(self):
        keys = self.keys
        keys.tab_to("Open a terminal here")
        keys.press("Return")
        terminal = keys.wait(lambda node: node.name == "Terminal in clients", "the new terminal takes the focus")
        self.assertIn("Ctrl+Shift+R", heard(terminal), "the terminal says how to read it")
        keys.type("echo printed-$((6*7)); echo after\n")
        keys.press("ctrl+shift+r")
        reader = keys.wait(lambda node: node.name == "Text of terminal in clients", "Ctrl+Shift+R shows the text to read")
        self.assertEqual(reader.role, "text")
        self.assertIn("Escape", heard(reader), "the text says how to go back")
        self.assertTrue(eventually(lambda: "printed-42" in keys.now().text().split("\n"), 15),
                        f"the printed line never showed in the text: {keys.now().text()!r}")
        # Line by line from the caret, as a screen reader reads it, up to the printed line.
        for _ in range(6):
            if caret_line(keys.now()) == "printed-42":
                break
            keys.press("Up", looked=True)
        self.assertEqual(caret_line(keys.now()), "printed-42")
        command = next(line for line in keys.now().text().split("\n") if line.endswith("echo printed-$((6*7)); echo after"))
        self.prompt = command[:-len("echo printed-$((6*7)); echo after")].rstrip()
        keys.press("Escape")
        keys.wait(lambda node: node.name == "Terminal in clients", "Escape goes back to the terminal")

    def read_the_end_of_a_long_output(self):
        """However much scrolled by before, the text holds the terminal's last 1,000 rows, up to
        the last line printed and the prompt after it, where the caret is."""
        keys = self.keys
        self.program.type("seq 1 1200; echo END-1200\n")
        keys.press("ctrl+shift+r")
        reader = keys.wait(lambda node: node.name == "Text of terminal in clients", "Ctrl+Shift+R shows the text to read")
        lines = []

        def ended():
            lines[:] = reader.text().split("\n")
            return lines[-2:] == ["END-1200", self.prompt]
        self.assertTrue(eventually(ended, 15), f"the text ends {lines[-4:]}, not with END-1200 and the prompt")
        self.assertEqual(len(lines), 1000)
        # The 998 rows before: the last numbers printed.
        self.assertEqual(lines[0], "203")
        self.assertEqual(caret_line(keys.now()), self.prompt)
        keys.press("Up", looked=True)
        self.assertEqual(caret_line(keys.now()), "END-1200")
        keys.press("Escape", looked=True)
        keys.wait(lambda node: node.name == "Terminal in clients", "Escape goes back to the terminal")

    def terminals_of_one_folder_are_told_apart(self):
        keys, program = self.keys, self.program
        # Shift+Tab is the shell's: Shift+F6 leaves the terminal backwards.
        keys.press("shift+F6")
        keys.tab_to("New terminal in clients", key="shift+Tab")
        keys.press("Return")
        keys.wait(lambda node: node.name == "Terminal in clients (2)", "the second terminal has a name of its own")
        second = program.find("button", "clients (2)")
        tabs = [tab for tab in Node(second.accessible.parent).children() if tab.role == "push button"]
        self.assertEqual([tab.name for tab in tabs], ["clients", "clients (2)"])
        selected = [tab.name for tab in tabs if tab.states().contains(brantic_e2e.pyatspi.STATE_SELECTED)]
        self.assertEqual(selected, ["clients (2)"], "the tab of the terminal shown says it is selected")
        self.an_ended_shell_says_so()
        for name in ("Terminal in clients (2), shell ended", "Terminal in clients"):
            keys.tab_to(name)
            keys.press("ctrl+shift+w")
            program.wait_gone(None, name)
            keys.now()

    def an_ended_shell_says_so(self):
        keys = self.keys
        self.program.type("exit\n")
        ended = keys.wait(lambda node: node.name == "Terminal in clients (2), shell ended",
                          "the terminal's name says its shell has ended")
        self.assertIn("The shell has ended.", heard(ended))
        self.assertIn("Ctrl+Shift+W", heard(ended), "the terminal says how to close it")
        self.program.screenshot("terminal-ended")
        # What it shows says so too.
        keys.press("ctrl+shift+r", looked=True)
        reader = keys.wait(lambda node: node.name == "Text of terminal in clients (2), shell ended",
                           "Ctrl+Shift+R shows the text to read")
        self.assertEqual(reader.text().split("\n")[-1], "The shell has ended.")
        keys.press("Escape", looked=True)
        keys.wait(lambda node: node.name == "Terminal in clients (2), shell ended", "Escape goes back to the terminal")

    def back_to_projects_lands_on_a_control(self):
        keys = self.keys
        keys.tab_to("Back to projects", key="shift+Tab", presses=60)
        keys.press("Return")
        self.program.wait_gone("button", "Back to projects")
        # Never on the grid's scroll pane, whose cards are made once the page is laid out.
        keys.now()


if __name__ == "__main__":
    unittest.main()
