"""Brantic under the settings people turn on in their desktop, as GNOME's settings daemon hands
them to the program: larger text ("Large Text": the display's text at 1.5), no animations
("Reduce Animation") and high contrast. The design's own text styles grow with the desktop's
text, nothing moves by itself while animations are off, and under high contrast cards and
fields stand apart from what they lie on."""

import os
import subprocess
import tempfile
import time
import unittest

import brantic_e2e
from brantic_e2e import Session, eventually, git
from desktop_settings import the_desktop
from test_keyboard_only import contrast

LARGE_TEXT = 1.5
# With the text at 1.5 each text style is at least this much larger than at 1.0.
LEAST_GROWTH = 1.4
# Two frames this far apart, and two more after them, show whether anything moves by itself.
FRAME_GAP = 0.35
FRAMES = 4
EDGE_CONTRAST = 3.0


def project_with_a_change(session, name):
    """A running-ready web service in a repository with one change, notes.md, whose diff shows
    a short line."""
    folder, _ = session.web_service(name)
    (session.home / ".gitconfig").write_text("[user]\n\tname = Robin Quill\n\temail = robin@example.com\n")
    git(folder, "init", "-q", "-b", "main", env=session.env)
    git(folder, "add", "-A", env=session.env)
    git(folder, "commit", "-q", "-m", "First", env=session.env)
    session.write(f"{name}/notes.md", "Remember the milk\n")
    return folder


def label_in(control):
    """The label a control shows its title in."""
    for part in control.walk():
        if part.role == "label":
            return part
    raise brantic_e2e.Failure(f"{control} shows no label")


def line_width(log, line):
    """How wide the log's text view draws the line numbered `line` (from 0), from its first
    character's left edge to its last one's right edge."""
    text = log.accessible.queryText()
    lines = log.text().split("\n")
    start = sum(len(earlier) + 1 for earlier in lines[:line])
    first = text.getCharacterExtents(start, brantic_e2e.pyatspi.WINDOW_COORDS)
    last = text.getCharacterExtents(start + len(lines[line]) - 1, brantic_e2e.pyatspi.WINDOW_COORDS)
    return last[0] + last[2] - first[0]


def ink_width(program, node):
    """How wide the text a label spans the page with is drawn: from its first column of ink
    to its last, ink being what differs from the colour at the label's trailing end."""
    x, y, width, height = node.extents()
    rows = program.pixel_box(x, y, width, height)
    ground = rows[height // 2][-1]
    inked = [column for row in rows for column, colour in enumerate(row) if contrast(colour, ground) > 1.5]
    return max(inked) - min(inked) + 1 if inked else 0


def text_sizes(scale):
    """How large the real program draws a page heading, a pill's title, a log line and a diff
    line (the widths of their texts), with the desktop's text at `scale`."""
    with Session() as session:
        the_desktop().set(text_scale=scale)
        project_with_a_change(session, "acme")
        program = session.launch()
        program.resize(1280, 800)
        sizes = {"heading": ink_width(program, program.find("label", contains=", Robin"))}
        program.click("button", "acme")
        program.click("button", "Run")
        sizes["pill"] = label_in(program.find("button", "Ask AI")).extents()[2]
        program.click("button", "Logs")
        log = program.find("text", "Logs of acme")
        if not eventually(lambda: "Listening on" in log.text(), 30):
            raise brantic_e2e.Failure("the service's log never showed where it listens")
        lines = log.text().split("\n")
        sizes["log line"] = line_width(log, next(n for n, line in enumerate(lines) if "Listening on" in line))
        program.click("button", "Git", last=True)
        program.act(program.find("panel", "notes.md, Untracked"), "click")
        sizes["diff line"] = ink_width(program, program.find("label", "+Remember the milk"))
        program.screenshot(f"desktop-text-{scale}")
        return sizes


def screen_frames(program, count, gap):
    """`count` pictures of the main window, `gap` seconds apart, as PNG bytes."""
    left, top, width, height = program.window_geometry()
    frames = []
    with tempfile.TemporaryDirectory() as folder:
        for index in range(count):
            if index:
                time.sleep(gap)
            path = os.path.join(folder, f"{index}.png")
            subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", path],
                           env=program.session.env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            frames.append(path)
        return [changed_pixels(frames[0], later) for later in frames[1:]]


def changed_pixels(first, second):
    """How many pixels differ between two pictures."""
    found = subprocess.run(["compare", "-metric", "AE", first, second, "null:"], stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE).stderr.decode().split()
    return int(float(found[0])) if found else -1


def still(program, what):
    """Whether the window shows the same picture over a second and more, frame after frame."""
    program.session.xdotool("mousemove", "0", str(brantic_e2e.SCREEN[1] - 1))
    changes = screen_frames(program, FRAMES, FRAME_GAP)
    if any(changes):
        program.screenshot(f"moving-{what}")
    return not any(changes), changes


def edge_contrast(program, node, outside=4):
    """How far the top edge of `node` (its middle) stands out from what lies just above it: the
    strongest contrast down a column across the edge against the pixel `outside` above it."""
    x, y, width, _ = node.extents()
    column = [row[0] for row in program.pixel_box(x + width // 2, y - outside, 1, outside + 7)]
    return max(contrast(column[0], pixel) for pixel in column[1:]), column


class DesktopSettingsTest(unittest.TestCase):
    def test_with_the_desktops_text_at_one_and_a_half_every_text_style_grows_with_it(self):
        usual = text_sizes(1.0)
        large = text_sizes(LARGE_TEXT)
        for what, width in usual.items():
            self.assertGreaterEqual(large[what], width * LEAST_GROWTH,
                                    f"the {what} measures {large[what]} with large text, {width} without")

    def test_with_animations_off_nothing_moves_by_itself_and_the_switch_is_followed(self):
        with Session() as session:
            desktop = the_desktop()
            desktop.set(animations=False)
            project_with_a_change(session, "acme")
            for name in ("beta", "gamma"):
                session.plain_project(name)
            program = session.launch()
            program.resize(1280, 800)
            program.find("button", "Review: 1 project has unsaved changes")
            stands, changes = still(program, "home")
            self.assertTrue(stands, f"the home page moves: {changes} pixels changed")

            program.go("AI Assistant")
            program.find("label", "Your AI assistant")
            stands, changes = still(program, "ai-page")
            self.assertTrue(stands, f"the AI page moves: {changes} pixels changed")
            # Turned back on, the drawings move again; turned off, they stand still at once.
            desktop.set(animations=True)
            self.assertTrue(eventually(lambda: not still(program, "ai-page-animated")[0], 10),
                            "the AI page's drawings never moved with animations on")
            desktop.set(animations=False)
            self.assertTrue(eventually(lambda: still(program, "ai-page-again")[0], 10),
                            "the AI page kept moving once animations were off again")

            program.go("All Projects")
            program.click("button", "acme")
            program.click("button", "Run")
            program.find("button", contains="Stop")
            program.find("label", "Backend")
            stands, changes = still(program, "running-project")
            self.assertTrue(stands, f"the running project's page moves: {changes} pixels changed")
            program.screenshot("animations-off-running")

    def test_under_high_contrast_cards_and_fields_stand_apart_and_the_preference_is_followed(self):
        with Session() as session:
            # libadwaita reads the desktop's preference through GSettings; here from a key file
            # the test writes, as GNOME's settings would change it.
            session.env["GSETTINGS_BACKEND"] = "keyfile"
            keyfile = session.home / ".config/glib-2.0/settings/keyfile"
            keyfile.parent.mkdir(parents=True, exist_ok=True)

            def prefer_high_contrast(on):
                keyfile.write_text(f"[org/gnome/desktop/a11y/interface]\nhigh-contrast={str(on).lower()}\n")

            prefer_high_contrast(True)
            project_with_a_change(session, "acme")
            program = session.launch()
            program.resize(1280, 800)
            card = program.find("button", "acme")
            self.assertTrue(eventually(lambda: edge_contrast(program, card)[0] >= EDGE_CONTRAST, 10),
                            f"a card's edge under high contrast: {edge_contrast(program, card)}")
            program.screenshot("high-contrast-home")

            # The preference turned off, the card goes back to its soft look; on again, its edge
            # comes back, while the program runs.
            prefer_high_contrast(False)
            self.assertTrue(eventually(lambda: edge_contrast(program, card)[0] < EDGE_CONTRAST, 10),
                            f"the card kept its high-contrast edge: {edge_contrast(program, card)}")
            prefer_high_contrast(True)
            self.assertTrue(eventually(lambda: edge_contrast(program, card)[0] >= EDGE_CONTRAST, 10),
                            f"the card's edge did not come back: {edge_contrast(program, card)}")

            program.click("button", "acme")
            program.click("button", "Git", last=True)
            field = program.find(None, "Summary")
            ratio, column = edge_contrast(program, field)
            self.assertGreaterEqual(ratio, EDGE_CONTRAST, f"the commit summary field's edge: {column}")
            program.screenshot("high-contrast-git")


if __name__ == "__main__":
    unittest.main()
