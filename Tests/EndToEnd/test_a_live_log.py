"""A person reads the log of a service that goes on printing. The scroll bar's thumb, taken and
dragged up with the pointer, holds the view back where it was let go, as the wheel does; back at
the end, the view follows again. "Show logs" on a failed project's Overview, and on the toast
that says it failed, puts the keyboard in the log on its newest line; a full log followed at its
end while the keyboard is in it goes on without reading each new line out."""

import time
import unittest

import brantic_e2e
from brantic_e2e import Events, Keyboard, Session, button_of_toast, caret_line, eventually

# Prints its first `first` lines at once, then one every `pause` seconds.
TICKER = r'''import itertools, sys, time
first, pause = int(sys.argv[1]), float(sys.argv[2])
for n in range(1, first + 1):
    print(f"line {n}", flush=True)
for n in itertools.count(first + 1):
    time.sleep(pause)
    print(f"line {n}", flush=True)
'''


def ticker_running(session, name, first, pause):
    """Brantic on the Logs tab of a ticker project that it runs, and the ticker's log."""
    session.write(f"{name}/ticker.py", TICKER)
    session.write(f"{name}/Procfile", f"web: python3 -u ticker.py {first} {pause}\n")
    program = session.launch()
    program.click("button", name)
    program.click("button", "Run")
    program.click("button", "Logs")
    return program, program.find("text", f"Logs of {name}")


def line_top(log, number, lines):
    """Where line `number` (1-based, of `lines`) stands on screen, in window coordinates."""
    offset = sum(len(line) + 1 for line in lines[:number - 1])
    return log.accessible.queryText().getCharacterExtents(offset, brantic_e2e.pyatspi.WINDOW_COORDS)[1]


def first_shown_line(log):
    """The number of the first line whose top is inside the log's area on screen."""
    lines = log.text().split("\n")
    top = log.extents()[1]
    low, high = 1, len(lines)
    while low < high:
        middle = (low + high) // 2
        if line_top(log, middle, lines) >= top:
            high = middle
        else:
            low = middle + 1
    return low


def newest_number(log):
    """The number of the newest line the log shows."""
    return int(log.text().rsplit("\n", 1)[-1].split()[-1])


def caret_number(log):
    """The number of the line at the log's caret, 0 while it stands on none."""
    words = caret_line(log).split()
    return int(words[-1]) if words and words[-1].isdigit() else 0


def newest_line_shown(log):
    lines = log.text().split("\n")
    x, y, width, height = log.extents()
    return line_top(log, len(lines), lines) < y + height


def scroll_bar_of(program, log):
    """The vertical scroll bar along the log's right edge."""
    x, y, width, height = log.extents()
    for bar in program.find_all("scroll bar"):
        bx, by, bwidth, bheight = bar.extents()
        if x <= bx <= x + width + bwidth and by < y + height and by + bheight > y and bheight > bwidth:
            return bar
    raise AssertionError(f"no scroll bar beside the log at {log.extents()}")


class ALiveLog(unittest.TestCase):
    def test_its_scroll_bar_thumb_holds_the_view_back_while_lines_arrive(self):
        with Session() as session:
            program, log = ticker_running(session, "ticker", 300, 0.1)
            self.assertTrue(eventually(lambda: log.text().count("\n") > 310 and newest_line_shown(log), 30),
                            "the log never reached its newest lines")

            # The thumb, pressed where it stands at the bottom of the bar, dragged up and let go.
            bar = scroll_bar_of(program, log)
            left, top = program.window_origin()
            bx, by, bwidth, bheight = bar.extents()
            x = left + bx + bwidth // 2
            session.xdotool("mousemove", str(x), str(top + by + bheight - 4))
            time.sleep(0.3)  # the bar shows itself under the pointer
            session.xdotool("mousedown", "1")
            # A hand takes the thumb before it moves it, while the log goes on.
            lines_then = log.text().count("\n")
            self.assertTrue(eventually(lambda: log.text().count("\n") > lines_then + 2, 10), "the service stopped")
            for step in range(1, 11):
                session.xdotool("mousemove", str(x), str(top + by + bheight - 4 - step * bheight // 20))
                time.sleep(0.05)
            session.xdotool("mouseup", "1")
            self.assertTrue(eventually(lambda: not newest_line_shown(log), 5),
                            "the drag of the thumb did not take the view off the end")
            held = first_shown_line(log)
            lines_then = log.text().count("\n")
            self.assertTrue(eventually(lambda: log.text().count("\n") > lines_then + 10, 15), "the service stopped")
            self.assertEqual(first_shown_line(log), held, "the view went on with the log after the thumb let it go")
            self.assertFalse(newest_line_shown(log))

            # Dragged back down to the end of the bar, the log follows its end again.
            session.xdotool("mousemove", str(x), str(top + by + bheight // 2))
            time.sleep(0.3)
            session.xdotool("mousedown", "1")
            session.xdotool("mousemove", str(x), str(top + by + bheight + 40))
            time.sleep(0.2)
            session.xdotool("mouseup", "1")
            lines_then = log.text().count("\n")
            self.assertTrue(eventually(lambda: log.text().count("\n") > lines_then + 10 and newest_line_shown(log), 15),
                            "back at the end, the log did not follow its newest lines")

    def test_show_logs_puts_the_keyboard_on_the_newest_line_of_the_failed_service(self):
        with Session() as session:
            session.write("crashy/Procfile",
                          "web: for n in 1 2 3 4 5 6; do echo \"starting $n\"; done; "
                          "echo 'address already in use' >&2; exit 3\n")
            program = session.launch()
            program.click("button", "crashy")
            program.focus_main_window()
            keys = Keyboard(program)
            keys.tab_to("Run", role="button", presses=60)
            keys.press("Return")
            program.wait_toast("crashy stopped: Exited with code 3: address already in use", timeout=30)

            # On the Overview, the failed service's row offers its logs.
            keys.tab_to("Show logs of crashy", role="button", presses=60)
            keys.press("Return")
            log = keys.wait(lambda node: node.role == "text" and node.name == "Logs of crashy",
                            "Show logs put the keyboard in the log")
            self.assertEqual(caret_line(log), "address already in use")

            # The toast's Show logs, from another page, does the same.
            program.go("All Projects")
            program.click("button", "crashy")
            program.click("button", "Overview")
            program.click("button", "Run")
            toast = program.wait_toast("crashy stopped: Exited with code 3: address already in use", timeout=30)
            show = button_of_toast(toast, "Show logs")
            program.go("All Projects")
            self.assertTrue(show.do_action(), show.action_names())
            log = keys.wait(lambda node: node.role == "text" and node.name == "Logs of crashy",
                            "the toast's Show logs put the keyboard in the log")
            self.assertEqual(caret_line(log), "address already in use")

    def test_a_log_followed_with_the_keyboard_in_it_reads_no_line_as_it_comes(self):
        with Session() as session:
            # A log already full: each new line also cuts the oldest.
            program, _ = ticker_running(session, "chatty", 5000, 0.2)
            program.focus_main_window()
            keys = Keyboard(program)
            log = keys.tab_to("Logs of chatty", role="text", presses=60)
            # On the newest lines, not the oldest left: however long the way there took, the
            # first 5,000 came at once.
            self.assertTrue(eventually(lambda: caret_number(log) >= 5000, 15), caret_line(log))
            moved = Events(program, "object:text-caret-moved")
            try:
                newest_then = newest_number(log)
                self.assertTrue(eventually(lambda: newest_number(log) > newest_then + 10, 20), "the service stopped")
                self.assertTrue(eventually(lambda: newest_line_shown(log), 5), "the log stopped following its end")
                self.assertEqual(moved.details(lambda node: node.name == "Logs of chatty"), [],
                                 "new lines moved the caret, and a screen reader read each of them")
            finally:
                moved.close()
            # The reader goes on by moving: the caret reads the lines that came.
            read = caret_line(log)
            keys.press("Down")
            self.assertTrue(eventually(lambda: caret_line(log) != read, 5))


if __name__ == "__main__":
    unittest.main()
