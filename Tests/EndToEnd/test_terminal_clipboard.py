"""A person pastes into a terminal as terminals on this desktop let them: text copied in the
program (Ctrl+C in a terminal's text to read) goes in with Ctrl+Shift+V, with Shift+Insert and
with Paste in the menu a secondary click (or the Menu key) opens, and runs there; text selected
in the terminal is copied with Ctrl+Shift+C, and a middle click pastes what was selected last.
A terminal's tab has a close button a pointer finds, and a middle click on a tab closes it."""

import unittest

from brantic_e2e import Keyboard, Session, caret_line, eventually

TERMINAL = "Terminal in clients"


class TerminalClipboard(unittest.TestCase):
    def test_pasting_into_a_terminal_and_closing_its_tabs(self):
        with Session() as session:
            session.web_service("clients")
            self.program = program = session.launch()
            program.focus_main_window()
            program.click("button", "clients")
            program.click("button", "Open a terminal here")
            self.keys = Keyboard(program)
            self.terminal = self.keys.wait(lambda node: node.name == TERMINAL, "the new terminal takes the focus")

            copied = "clipboard-$((6*7))"
            self.copy_a_line_from_the_terminals_text(copied)
            self.paste("by-keys-", lambda: self.keys.press("ctrl+shift+v"), copied)
            self.paste("by-insert-", lambda: self.keys.press("shift+Insert"), copied)
            self.paste("by-menu-", self.paste_from_the_menu, copied)
            self.read_until(lambda lines: all(f"by-{way}-clipboard-42" in lines for way in ("keys", "insert", "menu")),
                            "every pasted command ran")
            self.back_to_the_terminal()
            # Selected in the terminal: the primary selection, and the clipboard once copied.
            selected = "primary-$((6*5))"
            self.select_a_printed_line(selected)
            self.paste("by-middle-", lambda: program.session.xdotool("click", "2"), selected)
            self.keys.press("ctrl+shift+c")
            self.paste("copied-", lambda: self.keys.press("ctrl+shift+v"), selected)
            self.read_until(lambda lines: "by-middle-primary-30" in lines and "copied-primary-30" in lines,
                            "every pasted command ran")
            self.back_to_the_terminal()

            self.close_tabs_with_the_pointer()
            self.assertEqual(session.complaints(), [])

    def read_until(self, check, what):
        """Shows the terminal's text to read, which keeps up with it, until `check` holds for its
        lines."""
        keys = self.keys
        keys.press("ctrl+shift+r")
        reader = keys.wait(lambda node: node.role == "text" and node.name.startswith("Text of terminal"),
                           "Ctrl+Shift+R shows the text to read")
        lines = []

        def holds():
            lines[:] = reader.text().split("\n")
            return check(lines)
        self.assertTrue(eventually(holds, 20), f"{what}: {lines[-6:]}")
        return reader

    def back_to_the_terminal(self):
        self.keys.press("Escape", looked=True)
        self.keys.wait(lambda node: node.name == TERMINAL, "Escape goes back to the terminal")

    def copy_a_line_from_the_terminals_text(self, line):
        """Ctrl+C in the text to read, as in any text of the program."""
        keys = self.keys
        self.program.type(f"printf '%s\\n' '{line}'\n")
        self.read_until(lambda lines: line in lines, "the line to copy is printed")
        for _ in range(4):
            if caret_line(keys.now()) == line:
                break
            keys.press("Up", looked=True)
        self.assertEqual(caret_line(keys.now()), line)
        keys.press("Home", "shift+End", "ctrl+c")
        self.back_to_the_terminal()

    def paste(self, typed, paste, pasted):
        """Types the start of a command, pastes its end and, once the pasted text is at the
        prompt (a paste arrives a moment after its key or click), runs it."""
        self.program.type(f"echo {typed}")
        paste()
        self.read_until(lambda lines: any(f"echo {typed}{pasted}" in line for line in lines),
                        f"{typed}: the pasted text is at the prompt")
        self.back_to_the_terminal()
        self.keys.press("Return", looked=True)

    def paste_from_the_menu(self):
        program, keys = self.program, self.keys
        # The keyboard's way to the same menu, and back.
        keys.press("Menu", looked=True)
        keys.wait(lambda node: node.role == "menu item", "the Menu key opens the terminal's menu")
        keys.press("Escape", looked=True)
        keys.wait(lambda node: node.name == TERMINAL, "Escape gives the keys back to the terminal")
        program.pointer_click(self.terminal, button=3)
        program.find("menu item", "Copy")
        program.screenshot("terminal-menu")
        program.click("menu item", "Paste")
        keys.wait(lambda node: node.name == TERMINAL, "the menu gives the keys back to the terminal")

    def select_a_printed_line(self, line):
        """A triple click on a line the terminal printed at its top selects it."""
        self.program.type(f"clear; printf '%s\\n' '{line}'\n")
        self.read_until(lambda lines: line in lines, "the line to select is printed")
        self.back_to_the_terminal()
        x, y, _, _ = self.terminal.extents()
        origin = self.program.window_origin()
        session = self.program.session
        # The first row, inside the terminal's padding.
        session.xdotool("mousemove", str(origin[0] + x + 40), str(origin[1] + y + 18))
        session.xdotool("click", "--repeat", "3", "--delay", "80", "1")

    # The tabs ---------------------------------------------------------------------------------

    def close_tabs_with_the_pointer(self):
        program = self.program
        _, _, width, height = program.find("button", "Close terminal clients").extents()
        self.assertGreaterEqual(min(width, height), 24, f"a close button the pointer finds: {width} x {height}")
        program.click("button", "New terminal in clients")
        program.screenshot("terminal-tabs")
        program.pointer_click(program.find("button", "clients (2)"), button=2)
        program.wait_gone("button", "clients (2)")
        program.pointer_click(program.find("button", "Close terminal clients"))
        program.wait_gone("button", "clients")
        program.wait_text("Run things by hand")


if __name__ == "__main__":
    unittest.main()
