"""Drives the built `brantic` program as a person does.

Each `Session` is a desktop of its own: a virtual X display, the session bus it runs in (the
test runs under `dbus-run-session`), the accessibility bus, and a throwaway home with a
projects folder and a support folder. `Session.launch()` starts the real executable there;
the returned `Program` finds controls by role and name in the accessibility tree, activates
them there or clicks them with the pointer, presses real keys, and reads what the window shows
from the labels' names. Nothing here reaches into the program's code.
"""

import atexit
import ctypes
import json
import os
import pathlib
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request

BRANTIC = os.path.abspath(os.environ["BRANTIC"]) if os.environ.get("BRANTIC") else ""
SHOTS_DIR = os.environ.get("QUOR_SHOTS_DIR", "")
SCREEN = (1440, 900)
# How many times slower than a release build on an idle machine the program under test may run:
# a sanitizer build starts and draws several times slower (CTest sets QUOR_TEST_SLOWNESS for it),
# and a machine kept busy beside the tests (a second build, another test run) makes either
# several times slower again. Every wait below stretches by this factor; each ends as soon as
# what it waits for holds, so the room lengthens only a test that fails.
BUSY_MACHINE = 4
SLOWNESS = float(os.environ.get("QUOR_TEST_SLOWNESS") or 1) * BUSY_MACHINE
# Seconds the program has to answer one question on the accessibility bus, and after it starts.
ANSWER_WAIT = 10
STARTUP_WAIT = 60
# What GLib and GTK print when something goes wrong, and what the sanitizers report.
COMPLAINT = re.compile(r"CRITICAL|WARNING|ERROR|Sanitizer|runtime error")
# What the parts of the test's desktop that are not the program say, in the program's output or
# the test's own, by the exact text of the message (after GLib's "(program:pid): " and time, a
# bus name as ":N"), each with what it is. Nothing the program itself says is ever listed here.
DESKTOP_NOISE = {
    "dbind-WARNING **: AT-SPI: Error in GetItems, sender=:N, error=Object does not exist at path "
    "\u201c/org/a11y/atspi/cache\u201d":
        "the test's accessibility library asks each new program for a cache of its objects, which "
        "GTK 4.8 does not keep; the library then walks the tree instead",
    "dbind-WARNING **: AT-SPI: Error in GetItems, sender=:N, error=Das Objekt existiert nicht am Pfad "
    "\u00bb/org/a11y/atspi/cache\u00ab":
        "the same, answered in German by a program that runs under a German locale",
}

pyatspi = None  # imported once the accessibility bus runs, since it connects at import
_desktop = {}  # the display and the accessibility bus, one per test process


def start_desktop():
    """The virtual display and the accessibility bus of this test process (started once: the
    accessibility library connects once, and the test's session bus outlives every program).
    The display is one this process started and holds a connection to: it answers whatever
    else runs on the machine, and it never resets (an X server that resets when its last client
    leaves refuses a program that connects meanwhile)."""
    global pyatspi
    if _desktop:
        return _desktop["display"]
    display, xvfb = display_of_its_own()
    if not display:
        raise SystemExit("Xvfb did not start")
    connection = _xlib().XOpenDisplay(display.encode())
    if not connection:
        xvfb.kill()
        raise SystemExit(f"the display {display} that Xvfb started does not answer")
    os.environ["DISPLAY"] = display
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _desktop.update(display=display, connection=connection, processes=[xvfb, launcher])
    atexit.register(_stop_desktop)
    if not eventually(_accessibility_bus_answers, 30):
        raise SystemExit("the accessibility bus did not start")
    import pyatspi as module
    pyatspi = module
    _quiet_desktop_noise()
    # The accessibility library gives a program 0.8 s to answer each question, and 15 s after
    # it starts; a busy machine, or a sanitizer build laying out a new page, takes longer, and
    # the question would fail where a screen reader waits. A program that hangs still ends the
    # test at its limit.
    pyatspi.setTimeout(int(ANSWER_WAIT * SLOWNESS * 1000), int(STARTUP_WAIT * SLOWNESS * 1000))
    return _desktop["display"]


def display_of_its_own(width=SCREEN[0], height=SCREEN[1]):
    """A virtual X display (Xvfb picks a free number, and it never resets); returns its name and
    the server's process, the name None when it did not start."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24", "-nolisten",
                               "tcp", "-noreset"], pass_fds=(write,), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        return None, server
    return f":{number}", server


def _quiet_desktop_noise():
    """The test's own accessibility library says only what is not the desktop's known noise."""
    from gi.repository import GLib

    def said(domain, level, message, data):
        if _message(f"{domain}-WARNING **: {message}") not in DESKTOP_NOISE:
            GLib.log_default_handler(domain, level, message, data)

    GLib.log_set_handler("dbind", GLib.LogLevelFlags.LEVEL_WARNING, said, None)


def _accessibility_bus_answers():
    """Whether the launcher started here owns the accessibility bus's name; asking the name
    itself would have the session bus start a second launcher."""
    owned = subprocess.run(["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
                            "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.NameHasOwner", "org.a11y.Bus"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout.decode()
    return owned.strip() == "(true,)"


def _xlib():
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return xlib


def _stop_desktop():
    if _desktop.get("connection"):
        _xlib().XCloseDisplay(_desktop["connection"])
    for process in reversed(_desktop.get("processes", [])):
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()


class Failure(AssertionError):
    pass


def eventually(check, timeout=15.0, step=0.1):
    """The first true value of `check()` within `timeout` seconds (stretched by `SLOWNESS`),
    else None."""
    end = time.monotonic() + timeout * SLOWNESS
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > end:
            return None
        time.sleep(step)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def http_get(port, path="/"):
    with urllib.request.urlopen(f"http://127.0.0.1:{port}{path}", timeout=5) as reply:
        return reply.status, reply.read().decode()


def answers(port):
    """Whether a web server on `port` answers a plain GET with 200."""
    try:
        return http_get(port)[0] == 200
    except OSError:
        return False


# "button" in a search stands for any of these: a toggle or one option of several reads out as
# a kind of button.
BUTTON_ROLES = ("push button", "toggle button", "radio button")
CONTROL_ROLES = ("push button", "toggle button", "check box", "radio button", "menu item", "radio menu item",
                 "check menu item", "combo box")
# A screen reader's "activate" runs a control's first action, which must be one of these.
CLICK_ACTIONS = ("click", "activate", "toggle")
# The keys that activate the focused control.
ACTIVATING_KEYS = ("Return", "KP_Enter", "space")
# Roles whose names nobody hears: the boxes that hold the rest together.
HOLDER_ROLES = ("filler", "panel", "scroll pane", "scroll bar", "separator", "viewport", "layered pane",
                "frame", "window", "application", "list item")


def _gone(error):
    """Whether a question failed because its object went meanwhile: GTK takes an object's
    interfaces off the bus as its page goes, which a walk of the tree can meet at any step, or
    the whole program ended. A question that found no answer in time is no such thing."""
    from gi.repository import Gio
    return error.domain == "atspi_error" or (error.domain == "g-dbus-error-quark" and error.code in (
        Gio.DBusError.UNKNOWN_METHOD, Gio.DBusError.UNKNOWN_OBJECT, Gio.DBusError.UNKNOWN_INTERFACE,
        Gio.DBusError.SERVICE_UNKNOWN))


def _unless_gone(ask, absent):
    """What `ask()` answers; `absent` when its object went meanwhile."""
    from gi.repository import GLib
    try:
        return ask()
    except GLib.Error as error:
        if _gone(error):
            return absent
        raise


class Node:
    """One accessible object with the few things a test asks of it. An object gone meanwhile
    (its page went while the tree was read) is absent: no name, no role, no state, no
    description, so that every search and walk passes it by."""

    def __init__(self, accessible):
        self.accessible = accessible

    @property
    def name(self):
        return (_unless_gone(lambda: self.accessible.name, "") or "").strip()

    @property
    def role(self):
        return _unless_gone(self.accessible.getRoleName, "")

    @property
    def description(self):
        return (_unless_gone(lambda: self.accessible.description, "") or "").strip()

    def states(self):
        return _unless_gone(self.accessible.getState, pyatspi.StateSet())

    def is_visible(self):
        return self.states().contains(pyatspi.STATE_VISIBLE)

    def is_checked(self):
        return self.states().contains(pyatspi.STATE_CHECKED)

    def is_sensitive(self):
        return self.states().contains(pyatspi.STATE_SENSITIVE)

    def children(self):
        # Pages come and go while a test reads the tree: an object gone meanwhile has no
        # children to give.
        try:
            count = self.accessible.childCount
        except Exception:
            return
        for i in range(count):
            try:
                child = self.accessible.getChildAtIndex(i)
            except Exception:
                continue
            if child is not None:
                yield Node(child)

    def walk(self, depth=0, limit=120):
        """This node and what is visible below it, depth first."""
        yield self
        if depth >= limit:
            return
        for child in self.children():
            try:
                if not child.is_visible():
                    continue
            except Exception:
                continue
            yield from child.walk(depth + 1, limit)

    def text(self):
        contents = self.accessible.queryText()
        return contents.getText(0, contents.characterCount)

    def extents(self):
        box = self.accessible.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        return box.x, box.y, box.width, box.height

    def action_names(self):
        try:
            action = self.accessible.queryAction()
        except NotImplementedError:
            return []
        return [action.getName(i) for i in range(action.nActions)]

    def do_action(self, wanted=CLICK_ACTIONS):
        """Runs the object's first action, as a screen reader's "activate" does, when it is one
        of `wanted` (or the named action when `wanted` is a name); False when there is none."""
        names = self.action_names()
        if isinstance(wanted, str):
            if wanted not in names:
                return False
            index = names.index(wanted)
        elif names and names[0] in wanted:
            index = 0
        else:
            return False
        return bool(self.accessible.queryAction().doAction(index))

    def hindrance(self):
        """What keeps the object from acting, as GTK refuses an action or a key there: it is not
        sensitive itself, or a container around it is not (the page under a sheet, a popover or
        a dialog, until the window has caught up with its closing); None when nothing does."""
        accessible, inside = self.accessible, False
        while accessible is not None:
            try:
                # The windows' parent, which says nothing of what they take.
                if accessible.getRoleName() == "application":
                    return None
                if not accessible.getState().contains(pyatspi.STATE_SENSITIVE):
                    return f"it sits inside {Node(accessible)}, which is inert" if inside else "it is not sensitive"
                accessible, inside = accessible.parent, True
            except Exception:
                return "it went from the window"
        return None

    def __repr__(self):
        return f"[{self.role}] {self.name!r}"


def _still_visible(node):
    """Whether an object is visible, False when it went while the tree was read."""
    try:
        return node.is_visible()
    except Exception:
        return False


def _said_twice(name):
    """Whether a name is one text read twice over ("Cancel Cancel")."""
    words = name.split()
    half = len(words) // 2
    return len(words) % 2 == 0 and half > 0 and words[:half] == words[half:]


class Program:
    """The running `brantic` of a session."""

    def __init__(self, session, process):
        self.session = session
        self.process = process

    # The tree ---------------------------------------------------------------------------

    # Starting takes far longer than anything the window does afterwards (a sanitizer build
    # takes a minute when other tests run beside it); the wait ends as soon as it is there.
    def application(self, timeout=45.0):
        # An earlier program of the same test process can still be listed on the desktop, and
        # every question to it waits for an answer that does not come: this program is the one
        # with its process id.
        def find():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                try:
                    if app is not None and app.get_process_id() == self.process.pid:
                        return Node(app)
                except Exception:
                    continue
            return None

        app = eventually(find, timeout)
        if app is None:
            raise Failure("brantic is not on the accessibility bus\n" + self.session.log_tail())
        return app

    def windows(self):
        """The visible top-level windows, newest last."""
        return [w for w in self.application().children() if w.states().contains(pyatspi.STATE_SHOWING)
                or w.is_visible()]

    def nodes(self, window=None):
        roots = [window] if window else self.windows()
        for root in roots:
            yield from root.walk()

    def find_all(self, role=None, name=None, contains=None, window=None):
        found = []
        for node in self.nodes(window):
            try:
                if role and node.role != role and not (role == "button" and node.role in BUTTON_ROLES):
                    continue
                if name is not None and node.name != name:
                    continue
                if contains is not None and contains not in node.name:
                    continue
            except Exception:
                continue
            found.append(node)
        return found

    def find(self, role=None, name=None, contains=None, window=None, timeout=15.0, last=False):
        """The first (or `last`) visible object of that role and name, waiting for it to show."""
        def pick():
            found = self.find_all(role, name, contains, window)
            return (found[-1] if last else found[0]) if found else None

        node = eventually(pick, timeout, 0.2)
        if node is None:
            raise Failure(f"no {role or 'object'} named {name or contains!r} on screen; it shows:\n  "
                          + " | ".join(self.texts()[:80]) + "\n  buttons: " + " | ".join(self.button_names()[:80]))
        return node

    def texts(self, window=None):
        """What the labels show, in tree order, each once."""
        seen = []
        for node in self.nodes(window):
            try:
                if node.role == "label" and node.name and node.name not in seen:
                    seen.append(node.name)
            except Exception:
                continue
        return seen

    def text_areas(self, window=None):
        """The contents of the multi-line text views (a log, say)."""
        contents = []
        for node in self.nodes(window):
            try:
                if node.role in ("text", "terminal") and "\n" in (text := node.text()):
                    contents.append(text)
            except Exception:
                continue
        return contents

    def button_names(self, window=None):
        return [n.name or "(no name)" for n in self.nodes(window)
                if n.role in CONTROL_ROLES]

    def unnamed_controls(self, window=None):
        """Buttons and toggles a screen reader could not name, each with where it sits."""
        found = []

        def visit(node, path):
            try:
                role, name = node.role, node.name
            except Exception:
                return
            if role in CONTROL_ROLES and (not name or name.startswith(("Gtk", "gtkmm__"))):
                found.append(" > ".join(path[-4:] + [f"[{role}] {name!r}"]))
            label = name if name and not name.startswith(("Gtk", "gtkmm__")) else role
            for child in node.children():
                try:
                    if child.is_visible():
                        visit(child, path + [label])
                except Exception:
                    continue

        for root in ([window] if window else self.windows()):
            visit(root, [])
        return found

    def accessibility_faults(self, window=None):
        """What a screen reader user would stumble over, each with where it sits: a control
        without a name or whose first action is not a click; a name in capitals of more than
        one word, a type's name or a hex colour, or one read twice over; a text or a control
        named after its type ("gtkmm__GtkLabel"), inside a control too; a description that
        repeats the name or is a hex colour; a list item without a name; an image outside any
        control without a name of its own; a control that says it can be used inside a container
        that refuses it (the page under a sheet); a window that does not say it is showing; a
        sidebar that does not say which page is current."""
        found = []

        def fault(path, node, what):
            found.append(" > ".join(path[-3:] + [f"{node}: {what}"]))

        def visit(node, path, in_control, inert):
            try:
                role, name = node.role, node.name
                description = node.description
                is_control = role in CONTROL_ROLES + ("switch",)
                actions = node.action_names() if is_control else []
                sensitive = node.is_sensitive()
            except Exception:
                return
            if is_control and not name:
                fault(path, node, "no name")
            if role == "list item" and not name:
                fault(path, node, "a list item without a name")
            if inert and sensitive and (is_control or role in ("text", "list item", "table cell")):
                fault(path, node, f"usable, it says, inside {inert}, which refuses it")
            if is_control and role != "combo box" and (not actions or actions[0] not in CLICK_ACTIONS):
                fault(path, node, f"first action is not a click: {actions}")
            # What is inside a control is read as the control's name.
            if role not in HOLDER_ROLES + ("image", "icon") and name and (is_control or not in_control):
                words = [word for word in name.split() if any(c.isalpha() for c in word)]
                if len(words) > 1 and name == name.upper():
                    fault(path, node, "read in capitals")
                if name.startswith(("Gtk", "gtkmm", "Vte")):
                    fault(path, node, "named after its type")
                if re.fullmatch(r"#?[0-9a-fA-F]{6}", name):
                    fault(path, node, "named by a hex colour")
                if _said_twice(name):
                    fault(path, node, "its name is read twice")
            # gtkmm names what has no name of its own after its type: a label left empty, a
            # button whose content names nothing.
            if in_control and not is_control and role not in HOLDER_ROLES + ("image", "icon") \
                    and name.startswith("gtkmm__"):
                fault(path, node, "named after its type")
            if description and description == name:
                fault(path, node, "its description repeats its name")
            if re.fullmatch(r"#?[0-9a-fA-F]{6}", description):
                fault(path, node, "described by a hex colour")
            if role in ("image", "icon") and not in_control and (not name or name.startswith(("Gtk", "gtkmm"))):
                fault(path, node, f"an image without a name at {node.extents()}")
            # Where it sits: the names around it, which a person can find on screen.
            here = path + [name] if name and not name.startswith(("Gtk", "gtkmm")) else path
            # What an insensitive container holds is inert, however it names itself.
            inert = inert or (None if sensitive else " > ".join(here[-2:] + [f"[{role}]"]))
            for child in node.children():
                try:
                    if child.is_visible():
                        visit(child, here, in_control or is_control, inert)
                except Exception:
                    continue

        for root in ([window] if window else self.windows()):
            try:
                if not root.states().contains(pyatspi.STATE_SHOWING):
                    fault([], root, "a window on screen that does not say it is showing")
            except Exception:
                continue
            visit(root, [], False, None)
            found.extend(self.sidebar_faults(root))
        return found

    def sidebar_faults(self, window):
        """The sidebar says which of its rows is the page shown: one of them is selected, on
        every page but those it does not list (a project, a collection, a folder: the pages
        that show a breadcrumb trail)."""
        footer = next((node for node in window.walk() if node.role == "push button"
                       and node.name == "Profile and settings"), None)
        parent = _unless_gone(lambda: footer.accessible.parent, None) if footer else None
        if parent is None:
            return []
        sidebar = Node(parent)
        rows = [node for node in sidebar.walk() if node.role == "push button"]
        selected = [row.name for row in rows if row.states().contains(pyatspi.STATE_SELECTED)]
        if len(selected) > 1:
            return [f"sidebar: several rows say they are the page shown: {selected}"]
        breadcrumb = any(node.role == "push button" and node.description.startswith("Go to ")
                         for node in window.walk())
        if not selected and not breadcrumb:
            return [f"sidebar: no row says it is the page shown: {[row.name for row in rows]}"]
        return []

    def wait_text(self, text, timeout=15.0, contains=True):
        """Waits until a label or a text view shows `text` (or a text holding it); returns
        what shows it."""
        def shown():
            for t in self.texts() + self.text_areas():
                if (text in t) if contains else (t == text):
                    return t
            return None

        found = eventually(shown, timeout, 0.2)
        if found is None:
            raise Failure(f"{text!r} never showed; the window shows:\n  " + " | ".join(self.texts()[:80]))
        return found

    def wait_toast(self, text, timeout=15.0):
        """Waits until a toast (an alert) says `text`; returns it. A toast lasts six seconds,
        less than one read of a busy sanitizer build's whole tree: the toasts lie near the
        window's root, so the tree is read breadth first and the read ends at the toast."""
        def toast():
            level = self.windows()
            while level:
                below = []
                for node in level:
                    try:
                        if node.role == "alert" and text in node.name:
                            return node
                    except Exception:
                        continue
                    below.extend(child for child in node.children() if _still_visible(child))
                level = below
            return None

        found = eventually(toast, timeout, 0.05)
        if found is None:
            raise Failure(f"no toast said {text!r}; the window shows:\n  " + " | ".join(self.texts()[:80]))
        return found

    def wait_heard(self, text, timeout=15.0):
        """Waits until what a screen reader reads at the focus, the focused object's name and
        then its description, holds `text`; returns that object."""
        def heard():
            node = self.focused()
            return node if node and text in f"{node.name} {node.description}" else None

        found = eventually(heard, timeout, 0.2)
        if found is None:
            node = self.focused()
            said = f"{node}: {node.description!r}" if node else "nothing has the focus"
            raise Failure(f"{text!r} is never heard at the focus; it reads {said}")
        return found

    def wait_gone(self, role=None, name=None, timeout=15.0):
        if not eventually(lambda: not self.find_all(role, name), timeout, 0.2):
            raise Failure(f"{role} {name!r} is still on screen")

    # Acting ------------------------------------------------------------------------------

    def click(self, role="button", name=None, contains=None, window=None, last=False):
        """Activates a control as a screen reader does: through its first accessible action,
        a click. A control of ours without one is a fault, never worked around with the pointer."""
        node = self.find(role, name, contains, window, last=last)
        actions = node.action_names()
        if not actions or actions[0] not in CLICK_ACTIONS:
            raise Failure(f"{node} offers no click as its first action: {actions}")
        self.wait_able(node, f"take its {actions[0]!r}")
        if not node.do_action():
            raise Failure(f"{node} refused its {actions[0]!r}")
        return node

    def sidebar_row(self, title):
        """The sidebar's row of that title, whose name adds the count it shows ("Running, 2")."""
        def pick():
            return next((node for node in self.nodes() if node.role == "push button"
                         and (node.name == title or node.name.startswith(title + ", "))), None)

        node = eventually(pick, 15.0, 0.2)
        if node is None:
            raise Failure(f"no sidebar row {title!r}; buttons: " + " | ".join(self.button_names()[:80]))
        return node

    def go(self, title):
        """Opens the page of a sidebar row through its click, as a screen reader's "activate" does."""
        node = self.sidebar_row(title)
        self.wait_able(node, "take its click")
        if not node.do_action():
            raise Failure(f"{node} refused its click")
        return node

    def act(self, node, action):
        """Runs the accessible action named `action` of `node` ("open-terminal")."""
        self.wait_able(node, f"take its {action!r}")
        if not node.do_action(action):
            raise Failure(f"{node} offers no {action!r}: {node.action_names()}")
        return node

    def wait_able(self, node, what, timeout=10.0):
        """Waits until `node` can act (`Node.hindrance`): a sheet, popover or dialog that closes
        leaves the page under it inert until the window has caught up, and an action or a click
        meanwhile is refused. Fails, saying what kept it, when it never can."""
        if not eventually(lambda: node.hindrance() is None, timeout):
            raise Failure(f"{node} could never {what}: {node.hindrance()}")
        return node

    def focus(self, node, presses=60):
        """Moves the keyboard focus to `node` with Tab, as a person who cannot use a pointer
        reaches a text field to type into it."""
        self.focus_main_window()
        for _ in range(presses):
            if node.states().contains(pyatspi.STATE_FOCUSED):
                return node
            self.keys("Tab")
        raise Failure(f"Tab never reaches {node}")

    def pointer_click(self, node, button=1):
        self.wait_able(node, "take a click")
        self.pointer_to(node)
        self.session.xdotool("click", str(button))

    def pointer_click_at(self, x, y, button=1):
        """Clicks at a point of the main window, in its own coordinates."""
        origin = self.window_origin()
        self.session.xdotool("mousemove", str(origin[0] + x), str(origin[1] + y))
        time.sleep(0.2)
        self.session.xdotool("click", str(button))

    def pointer_hold(self, node, until, timeout=10.0):
        """Presses the primary button over `node` and holds it until `until()` gives a true
        value (within `timeout`, as `eventually`), then lets it go; returns that value. A hold
        counts on the program's clock, which a busy machine holds up: a fixed time could let go
        before the program saw the hold."""
        self.pointer_to(node)
        self.session.xdotool("mousedown", "1")
        try:
            return eventually(until, timeout)
        finally:
            self.session.xdotool("mouseup", "1")

    def pointer_drag(self, start, end, steps=12):
        """Presses the primary button at `start` (x, y of the main window's content, as the
        accessibility tree gives its points), moves the pointer to `end` in `steps` steps, as a
        hand does, and lets it go there."""
        left, top = self.content_origin()

        def move(x, y):
            self.session.xdotool("mousemove", str(left + round(x)), str(top + round(y)))

        move(*start)
        time.sleep(0.2)
        self.session.xdotool("mousedown", "1")
        try:
            for step in range(1, steps + 1):
                move(start[0] + (end[0] - start[0]) * step / steps, start[1] + (end[1] - start[1]) * step / steps)
                time.sleep(0.03)
        finally:
            self.session.xdotool("mouseup", "1")

    def pointer_to(self, node):
        x, y, width, height = node.extents()
        # A control with no size on screen (scrolled out of its list, not laid out yet) is no
        # place for a hand: the pointer would land on whatever lies at the window's edge.
        if width <= 0 or height <= 0:
            raise Failure(f"{node.name!r} has no place on screen to point at: {(x, y, width, height)}")
        origin = self.window_origin()
        self.session.xdotool("mousemove", str(origin[0] + x + width // 2), str(origin[1] + y + height // 2))
        # As a hand does, the pointer rests a moment where it arrived before it presses.
        time.sleep(0.2)

    def wheel(self, clicks, node=None, down=True):
        """Turns the mouse wheel `clicks` notches over `node`, else over the middle of the
        window's page."""
        left, top, window_width, window_height = self.window_geometry()
        if node is None:
            x, y, width, height = window_width // 3, window_height // 3, window_width // 2, window_height // 2
        else:
            x, y, width, height = node.extents()
        self.session.xdotool("mousemove", str(left + x + width // 2), str(top + y + height // 2))
        self.session.xdotool("click", "--repeat", str(clicks), "--delay", "15", "5" if down else "4")

    def resize(self, width, height):
        """Gives the main window `width` x `height`, as a person dragging its edge does."""
        for window in self.session.xdotool_output("search", "--onlyvisible", "--pid", str(self.process.pid)).split():
            self.session.xdotool("windowsize", window, str(width), str(height))
        if not eventually(lambda: self.window_geometry()[2:] == (width, height), 10):
            raise Failure(f"the window did not take {width} x {height}: {self.window_geometry()}")

    def content_origin(self):
        """Where on the screen the main window's content starts: GTK draws a frame around it,
        inside the X window, and the accessibility tree gives points of the content."""
        left, top, width, height = self.window_geometry()
        content = next(window for window in self.windows() if window.extents()[2] > 600)
        _, _, inner_width, inner_height = content.extents()
        return left + (width - inner_width) // 2, top + (height - inner_height) // 2

    def window_origin(self):
        return self.window_geometry()[:2]

    def window_geometry(self):
        found = self.main_window()
        if found is None:
            return 0, 0, 0, 0
        values = found[1]
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def main_window(self):
        """The X id and geometry of the main window, None while it is closed."""
        return next(((window, values) for window, values in self.shown_windows() if int(values.get("WIDTH", 0)) > 600),
                    None)

    def shown_windows(self):
        """The X id and geometry of each window the program shows."""
        # Without a window manager a window sits where X put it; ask X.
        out = self.session.xdotool_output("search", "--onlyvisible", "--pid", str(self.process.pid))
        for window in out.split():
            geometry = self.session.xdotool_output("getwindowgeometry", "--shell", window)
            yield int(window), dict(line.split("=", 1) for line in geometry.split() if "=" in line)

    def windows_off_screen(self):
        """The geometry of each shown window that reaches past the screen's edges."""
        boxes = [tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT")) for _, values in self.shown_windows()]
        return [(x, y, width, height) for x, y, width, height in boxes
                if x < 0 or y < 0 or x + width > SCREEN[0] or y + height > SCREEN[1]]

    def keys(self, *combos):
        """Real key presses on the focused window ("Tab", "Return", "ctrl+comma")."""
        self.session.xdotool("key", "--delay", "40", *combos)

    def type(self, text):
        self.session.xdotool("type", "--delay", "20", text)

    def focus_main_window(self):
        for window in self.session.xdotool_output("search", "--onlyvisible", "--pid", str(self.process.pid)).split():
            self.session.xdotool("windowfocus", "--sync", window)
            return

    def close_window(self):
        """What the desktop sends when a person closes the main window (its close button or
        Alt+F4): WM_DELETE_WINDOW to the window."""
        found = self.main_window()
        if found is None:
            raise Failure("brantic shows no main window to close")
        _send_delete_window(self.session.env["DISPLAY"], found[0])

    def screenshot(self, name):
        """Saves the screen as `<QUOR_SHOTS_DIR>/<name>.png` when that folder is set."""
        if not SHOTS_DIR:
            return None
        os.makedirs(SHOTS_DIR, exist_ok=True)
        path = os.path.join(SHOTS_DIR, name + ".png")
        time.sleep(0.6)  # let entrances come to rest
        subprocess.run(["import", "-window", "root", path], env=self.session.env, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return path

    def pixel(self, x, y):
        """The colour ("#rrggbb") the screen shows at (x, y) of the main window, as a person sees it."""
        row = self.pixel_row(x, y, 1)
        return row[0] if row else ""

    def pixel_row(self, x, y, width):
        """The colours ("#rrggbb") the screen shows from (x, y) of the main window rightwards."""
        return self.pixel_box(x, y, width, 1)[0]

    def pixel_box(self, x, y, width, height):
        """The colours ("#rrggbb") the screen shows in a box from (x, y) of the main window (of the
        screen while no main window shows), row by row."""
        left, top = self.window_origin()
        with tempfile.NamedTemporaryFile(suffix=".png") as shot:
            subprocess.run(["import", "-window", "root", shot.name], env=self.session.env, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            found = subprocess.run(["convert", shot.name, "-crop", f"{width}x{height}+{left + x}+{top + y}", "-depth",
                                    "8", "txt:-"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                   check=True).stdout.decode()
        colours = ["#" + colour.lower() for colour in re.findall(r"#([0-9A-Fa-f]{6})", found)]
        return [colours[row * width:(row + 1) * width] for row in range(height)]

    # The keyboard focus --------------------------------------------------------------------

    def focused(self):
        """The object that has the keyboard focus, in whichever window of the program has it;
        None while nothing has it."""
        for node in self.nodes():
            try:
                if node.states().contains(pyatspi.STATE_FOCUSED):
                    return node
            except Exception:
                continue
        return None

    # The process --------------------------------------------------------------------------

    def terminate(self, timeout=20.0):
        """SIGTERM, as a desktop's logout or `kill` sends; returns the exit status."""
        self.process.send_signal(signal.SIGTERM)
        return self.process.wait(timeout * SLOWNESS)

    def alive(self):
        return self.process.poll() is None


class Events:
    """What the program tells assistive technologies as it happens, as a screen reader listens for
    it: each event of `kind` ("object:property-change:accessible-name") that comes from the
    program, with the object it names, from the moment the listener is made. A screen reader
    that has read an object keeps what it read until such an event tells it otherwise."""

    def __init__(self, program, kind):
        self.program = program
        self.kind = kind
        self.seen = []
        self._values = []
        self._data = []
        pyatspi.Registry.registerEventListener(self._heard, kind)

    def _heard(self, event):
        try:
            if event.source.get_process_id() == self.program.process.pid:
                self.seen.append(Node(event.source))
                self._values.append(event.detail1)
                self._data.append(event.any_data)
        except Exception:
            pass

    def details(self, check):
        """What each event so far from an object for which `check(node)` holds told, in order:
        its first detail (for a state change, 1 when the state came on, 0 when it went)."""
        from gi.repository import GLib
        while GLib.MainContext.default().iteration(False):
            pass
        return [value for node, value in zip(self.seen, self._values) if self._holds(check, node)]

    def told(self, check):
        """What each event so far from an object for which `check(node)` holds carried, in
        order: for a change of a property, its new value (a description's text)."""
        from gi.repository import GLib
        while GLib.MainContext.default().iteration(False):
            pass
        return [value for node, value in zip(self.seen, self._data) if self._holds(check, node)]

    def names(self, detail=1):
        """The names of the objects whose events so far told `detail`, in order: for a state
        change, 1 names each object that took the state ("(gone)" for one gone since)."""
        values = self.details(lambda node: True)
        names = []
        for node, value in zip(self.seen, values):
            if value == detail:
                try:
                    names.append(node.name)
                except Exception:
                    names.append("(gone)")
        return names

    def wait(self, check, what, timeout=15.0, detail=None):
        """Waits until an event came from an object for which `check(node)` holds (and, given a
        `detail`, told that first detail: 1 for a state that came on); returns it."""
        from gi.repository import GLib

        def came():
            # The library delivers events from the main loop of this process.
            while GLib.MainContext.default().iteration(False):
                pass
            return next((node for node, value in zip(self.seen, self._values)
                         if (detail is None or value == detail) and self._holds(check, node)), None)

        found = eventually(came, timeout, 0.1)
        if found is None:
            raise Failure(f"{what}: no {self.kind} came from it; from: {self.seen[-12:]}")
        return found

    @staticmethod
    def _holds(check, node):
        try:
            return check(node)
        except Exception:
            return False

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._heard, self.kind)


class Walk:
    """Looks at what a screen reader meets at each stop of a walk through the program and
    keeps what is wrong (`Program.accessibility_faults`)."""

    def __init__(self, program):
        self.program = program
        self.faults = {}

    def check(self, stop):
        # A page names its controls as it builds them, and the page it replaces may show for a
        # moment while they cross-fade: what stays is a fault.
        if not eventually(lambda: not self.program.accessibility_faults(), 3):
            self.faults[stop] = self.program.accessibility_faults() or ["(gone at the last look)"]

    def close_popover(self):
        self.program.focus_main_window()
        self.program.keys("Escape")

    def report(self):
        return "what a screen reader stumbles over:\n" + "\n".join(
            f"{stop}: {where}" for stop, places in self.faults.items() for where in places)


def focus_fault(node):
    """What a person who cannot see the screen would not know about where the keyboard focus
    is: that nothing has it, that it has no name, or that it sits on a box that holds others
    (a scroll pane, a panel); None when the focus is on something they can name."""
    if node is None:
        return "nothing has the focus"
    try:
        role, name = node.role, node.name
    except Exception:
        return "the focused object is gone"
    # A row of a list that is read, not used (a commit), is named for what it shows.
    if role in HOLDER_ROLES and not (role == "list item" and name):
        return f"{node}: the focus is on a bare container"
    if not name or name.startswith(("Gtk", "gtkmm", "Vte")):
        return f"{node}: the focus is on something without a name"
    return None


def heard(node):
    """What a screen reader says of an object: its name and its description."""
    try:
        return f"{node.name} {node.description}".strip()
    except Exception:
        return ""


def caret_line(node):
    """The line a screen reader reads at the caret of a text."""
    text = node.accessible.queryText()
    return text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)[0].rstrip("\n")


def button_of_toast(title, name):
    """A button of the toast whose title is `title`, found from the title without a walk of
    the whole window: the toast goes after a while."""
    around = _unless_gone(lambda: title.accessible.parent, None)
    while around is not None:
        found = next((node for node in Node(around).walk() if node.name == name and node.role in BUTTON_ROLES), None)
        if found:
            return found
        around = _unless_gone(lambda: around.parent, None)
    raise AssertionError(f"the toast {title} has no button {name!r}")


def dialog_around(node):
    """The dialog that holds `node`, None outside any."""
    accessible = node.accessible if node is not None else None
    while accessible is not None:
        try:
            if accessible.getRoleName() in ("dialog", "alert"):
                return Node(accessible)
            accessible = accessible.parent
        except Exception:
            return None
    return None


class Keyboard:
    """A person who uses only the keyboard: real key presses (xdotool), and after every press a
    look at where the focus went. Nothing focused, an unnamed object or a bare container fails
    the test, with the keys that led there. The look waits a moment for the program to take the
    key (stretched by `SLOWNESS`), never for a focus that is wrong to come right."""

    def __init__(self, program, settle=4.0):
        self.program = program
        self.settle = settle
        self.trail = []
        # Where the focus was at the last look.
        self.last = None

    def now(self):
        """Where the focus is once the program has settled; a fault fails the test."""
        seen = []

        def settled():
            node = self.program.focused()
            seen.append(focus_fault(node))
            return node if seen[-1] is None else None
        found = eventually(settled, self.settle, 0.05)
        self.last = found
        if found is None:
            # What held all along, and, if it has come right since, what it is now.
            raise Failure(f"{seen[-1] if seen else 'no look at the focus in time'}"
                          f" (now: {focus_fault(self.program.focused())})\n  after the keys: {' '.join(self.trail[-12:])}")
        return found

    def press(self, *combos, looked=False):
        """Presses each key ("Tab", "shift+F6", "Return") in turn; returns where the focus is.
        The focus is looked at before the first key unless the caller just did (`looked`)."""
        node = None
        for combo in combos:
            node = self._key(("key", combo), combo, looked or node is not None)
        return node

    def type(self, text):
        """Types `text` key by key, looking at the focus after each."""
        node = None
        for character in text:
            node = self._key(("type", character), repr(character), node is not None)
        return node

    def _key(self, command, label, looked):
        # Each look walks the accessibility tree, which a busy machine makes slow: the look after
        # one key is the look before the next.
        focused = self.last if looked and self.last is not None else self.now()
        # A key that activates the focused control is lost while the control cannot act.
        if command == ("key", label) and label in ACTIVATING_KEYS:
            self.program.wait_able(focused, f"take {label}")
        self.program.session.xdotool(*command)
        self.trail.append(label)
        return self.now()

    def wait(self, check, what, timeout=15.0):
        """Waits until `check(focused)` holds; returns the focused object."""
        found = eventually(lambda: (lambda node: node if node is not None and check(node) else None)(self.now()),
                           timeout, 0.1)
        if found is None:
            raise Failure(f"{what}; the focus is on {self.program.focused()}\n  after the keys: {' '.join(self.trail[-12:])}")
        return found

    def go_to(self, row):
        """Opens a sidebar row's page ("Tasks") from wherever the focus is, going back to it."""
        self.tab_to(f"{row}…", key="shift+Tab", presses=80)
        self.press("Return")

    def tab_to(self, wanted, key="Tab", presses=40, role=None, passing=()):
        """Presses `key` until the focus is on an object named `wanted` (or whose name starts
        with it, when `wanted` ends with "…"); fails after `presses`, or on the way at one
        named in `passing` (read the same way)."""
        def named(name, wanted):
            return name.startswith(wanted[:-1]) if wanted.endswith("…") and len(wanted) > 1 else name == wanted

        def fits(node):
            return named(node.name, wanted) and (role is None or node.role == role
                                                 or (role == "button" and node.role in BUTTON_ROLES))
        node = self.now()
        for _ in range(presses):
            if fits(node):
                return node
            if any(named(node.name, each) for each in passing):
                raise Failure(f"{key} passed {node} before it reached {wanted!r}\n  after the keys: {' '.join(self.trail[-12:])}")
            node = self.press(key, looked=True)
        if fits(node):
            return node
        raise Failure(f"{key} never reached {wanted!r}; the focus is on {node}\n  after the keys: {' '.join(self.trail[-12:])}")


class Session:
    """A throwaway desktop and home for one run of the program. With `wayland`, its programs draw
    on a headless Wayland compositor of the session's own (Weston) instead of the X display:
    the accessibility tree is read and acted on the same way, since it goes over D-Bus, but
    nothing that works through X (keys, the pointer, window geometry, screenshots) reaches
    them."""

    def __init__(self, display_name="Robin", settings=None, wayland=False):
        if not BRANTIC or not os.path.exists(BRANTIC):
            raise SystemExit("BRANTIC must name the built executable")
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="brantic-e2e-"))
        self.home = self.root / "home"
        self.projects = self.home / "Projects"
        self.support = self.root / "support"
        for folder in (self.projects, self.support, self.home / ".config", self.home / ".local/share", self.root / "runtime"):
            folder.mkdir(parents=True, exist_ok=True)
        (self.root / "runtime").chmod(0o700)
        self.settings = {
            "displayName": display_name, "scanRoot": self.projects.as_uri() + "/", "showDockIcon": True,
            "pinnedProjectIDs": [], "onboardingCompleted": True, "widgetsConfirmed": True,
            "quickPanelShortcutEnabled": False,
        }
        self.settings.update(settings or {})
        self.programs = []
        self.servers = []
        self.env = dict(os.environ)
        self.env.update({
            "HOME": str(self.home), "XDG_CONFIG_HOME": str(self.home / ".config"),
            "XDG_DATA_HOME": str(self.home / ".local/share"), "XDG_CACHE_HOME": str(self.home / ".cache"),
            "XDG_STATE_HOME": str(self.home / ".local/state"), "XDG_RUNTIME_DIR": str(self.root / "runtime"), "GIT_CONFIG_GLOBAL": str(self.home / ".gitconfig"),
            "QuorSupportDir": str(self.support), "GSK_RENDERER": "cairo", "DISPLAY": start_desktop(),
        })
        self.env.pop("GTK_A11Y", None)
        self.log = self.root / "brantic.log"
        self.reports = self._send_sanitizer_reports_apart()
        if wayland:
            self._start_wayland()

    def _start_wayland(self):
        """Starts the session's Wayland compositor (its messages in a log of their own: it is the
        desktop, not the program) and points the session's programs at it, away from X."""
        socket = "wayland-brantic"
        with open(self.root / "weston.log", "wb") as log:
            compositor = subprocess.Popen(
                ["weston", "--backend=headless-backend.so", f"--socket={socket}", f"--width={SCREEN[0]}",
                 f"--height={SCREEN[1]}", "--idle-time=0"], env=self.env, stdout=log, stderr=subprocess.STDOUT)
        self.servers.append(compositor)
        if not eventually(lambda: (self.root / "runtime" / socket).exists(), 20):
            raise Failure("the Wayland compositor did not start:\n" + (self.root / "weston.log").read_text())
        self.env.update({"WAYLAND_DISPLAY": socket, "GDK_BACKEND": "wayland"})
        self.env.pop("DISPLAY", None)

    def _send_sanitizer_reports_apart(self):
        """Where the run has the sanitizers write their reports (`log_path`), the processes of
        this session write theirs under a name of its own in the same folder, so that its
        complaints hold them; returns that name (None: reports stay in the program's output)."""
        prefix = None
        for variable in ("ASAN_OPTIONS", "UBSAN_OPTIONS"):
            found = re.findall(r"log_path=([^:]*)", self.env.get(variable, ""))
            if found:
                test = pathlib.Path(sys.argv[0]).stem
                prefix = pathlib.Path(found[-1]).parent / f"{test}.{self.root.name}"
                self.env[variable] += f":log_path={prefix}"
        return prefix

    # Fixtures -------------------------------------------------------------------------------

    def write(self, relative, text, executable=False):
        path = self.projects / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
        if executable:
            path.chmod(0o755)
        return path

    def web_service(self, name, port=None, greeting=None):
        """A project whose service is a small web server on a free port; returns (id, port).
        It prints where it listens (which is how Brantic finds the port), then a line per
        request."""
        port = port or free_port()
        greeting = greeting or f"{name} is ready"
        self.write(f"{name}/server.py", (
            "import http.server, sys\n"
            "class Hello(http.server.BaseHTTPRequestHandler):\n"
            "    def do_GET(self):\n"
            f"        body = b'hello from {name}'\n"
            "        self.send_response(200); self.send_header('Content-Length', str(len(body)))\n"
            "        self.end_headers(); self.wfile.write(body)\n"
            "    def log_message(self, fmt, *args):\n"
            "        print('request ' + self.path, flush=True)\n"
            f"server = http.server.HTTPServer(('127.0.0.1', {port}), Hello)\n"
            f"print('{greeting}', flush=True)\n"
            f"print('Listening on http://localhost:{port}', flush=True)\n"
            "server.serve_forever()\n"))
        self.write(f"{name}/Procfile", "web: python3 -u server.py\n")
        return str(self.projects / name), port

    def tool(self, name, script):
        """Puts an executable `name` that runs `script` first on the search path, for the
        program and for its login shell, whose profile may reset the path; returns its folder."""
        tools = self.root / "tools"
        tools.mkdir(exist_ok=True)
        path = tools / name
        path.write_text(script)
        path.chmod(0o755)
        if not self.env["PATH"].startswith(f"{tools}:"):
            self.env["PATH"] = f"{tools}:{self.env['PATH']}"
            (self.home / ".profile").write_text(f"PATH='{tools}':\"$PATH\"; export PATH\n")
        return tools

    def plain_project(self, name):
        """A project with a service that is never started by the test."""
        self.write(f"{name}/Procfile", "web: sleep 600\n")
        return str(self.projects / name)

    def processes_in(self, folder):
        """Processes whose working folder is `folder` or below it: a service's whole tree."""
        folder = os.path.realpath(folder)
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                cwd = os.readlink(f"/proc/{pid}/cwd")
            except OSError:
                continue
            if cwd == folder or cwd.startswith(folder + "/"):
                found.append(int(pid))
        return found

    # The desktop ----------------------------------------------------------------------------

    def write_settings(self):
        (self.support / "settings.json").write_text(json.dumps(self.settings))

    def stored_task(self, title):
        """The task of that title as tasks.json holds it; {} while it holds none."""
        tasks = self.support_json("tasks.json")
        found = [task for task in (tasks if isinstance(tasks, list) else tasks.get("tasks", []))
                 if task.get("title") == title]
        return found[0] if found else {}

    def support_json(self, name):
        """A JSON file of the support folder as the program left it; {} while it is missing."""
        try:
            return json.loads((self.support / name).read_text())
        except (OSError, ValueError):
            return {}

    def launch(self, *args):
        """Starts brantic and waits until its window is on the accessibility bus."""
        if not (self.support / "settings.json").exists():
            self.write_settings()
        program = Program(self, self.start(BRANTIC, *args))
        self.programs.append(program)
        program.application()
        if not eventually(lambda: program.windows(), 20):
            raise Failure("brantic showed no window\n" + self.log_tail())
        return program

    def start(self, *command):
        """Starts a program of the session (brantic, brantic-widgets) in its home, its output
        in the session's log, where its complaints are looked for."""
        with open(self.log, "ab") as log:
            return subprocess.Popen(command, env=self.env, stdout=log, stderr=subprocess.STDOUT, cwd=str(self.home))

    def second_launch(self, *args, timeout=20.0):
        """What a person's second `brantic ...` does: it hands over to the first and ends. Its
        output is kept in `second_output`, and in the session's log."""
        done = subprocess.run([BRANTIC, *args], env=self.env, timeout=timeout * SLOWNESS, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT)
        with open(self.log, "ab") as log:
            log.write(done.stdout)
        self.second_output = done.stdout.decode(errors="replace")
        return done.returncode

    def tray_click(self, program):
        """What a click on the tray icon sends: Activate on the program's status notifier item."""
        names = subprocess.run(["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
                                "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.ListNames"],
                               env=self.env, stdout=subprocess.PIPE, check=True).stdout.decode()
        item = f"org.kde.StatusNotifierItem-{program.process.pid}-1"
        if item not in names:
            raise Failure(f"no {item} on the session bus")
        subprocess.run(["gdbus", "call", "--session", "--dest", item, "--object-path", "/StatusNotifierItem",
                        "--method", "org.kde.StatusNotifierItem.Activate", "0", "0"],
                       env=self.env, stdout=subprocess.DEVNULL, check=True)

    def notification_server(self):
        """Starts a notification server on the session bus before the program does; returns a
        function that lists what it has received ({"summary", "body", ...} each)."""
        record = self.root / "notifications.jsonl"
        record.touch()
        server = subprocess.Popen([sys.executable, str(pathlib.Path(__file__).with_name("notification_server.py")),
                                   str(record)], env=self.env, stdout=subprocess.PIPE)
        self.servers.append(server)
        if server.stdout.readline().strip() != b"ready":
            raise Failure("the test notification server did not start")
        return lambda: [json.loads(line) for line in record.read_text().splitlines() if line]

    def shortcuts_portal(self, answer="keep"):
        """Starts a desktop portal that keeps global shortcuts (`shortcuts_portal.py`; `answer`
        "refuse" has the user turn them down) on the session bus before the program does; returns
        a function that lists the calls it got ({"call", "session", ...} each) and one that presses
        the shortcut last bound."""
        record = self.root / "portal.jsonl"
        record.touch()
        portal = subprocess.Popen([sys.executable, str(pathlib.Path(__file__).with_name("shortcuts_portal.py")),
                                   str(record), answer], env=self.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.servers.append(portal)
        if portal.stdout.readline().strip() != b"ready":
            raise Failure("the test's shortcuts portal did not start")

        def press():
            portal.stdin.write(b"press\n")
            portal.stdin.flush()

        return (lambda: [json.loads(line) for line in record.read_text().splitlines() if line]), press

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, stdout=subprocess.DEVNULL)

    def xdotool_output(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL).stdout.decode()

    def complaints(self):
        """The lines of the session's output where GLib, GTK or a sanitizer said something went
        wrong, but the desktop's own noise, and the sanitizer reports its processes wrote."""
        try:
            text = self.log.read_text(errors="replace")
        except OSError:
            text = ""
        found = [line for line in text.splitlines() if COMPLAINT.search(line) and _message(line) not in DESKTOP_NOISE]
        if self.reports:
            for report in sorted(self.reports.parent.glob(self.reports.name + ".*")):
                found.append(f"sanitizer report {report}:\n" + report.read_text(errors="replace")[:8000])
        return found

    def log_tail(self, lines=30):
        try:
            return "\n".join(self.log.read_text(errors="replace").splitlines()[-lines:])
        except OSError:
            return ""

    def close(self):
        """Ends what the session started; what they said as they ended is still in the log."""
        for program in self.programs:
            if program.alive():
                program.process.send_signal(signal.SIGTERM)
                try:
                    program.process.wait(15 * SLOWNESS)
                except subprocess.TimeoutExpired:
                    program.process.kill()
        for server in self.servers:
            server.terminate()
            server.wait(5)

    def __enter__(self):
        return self

    def __exit__(self, kind, error, trace):
        """Every session ends with a look at what its programs said, up to their last words: a
        complaint fails the test."""
        self.close()
        complaints = self.complaints()
        if kind is not None:
            print(f"--- brantic's output ({self.log}) ---\n" + self.log_tail(60))
        shutil.rmtree(self.root, ignore_errors=True)
        if complaints:
            report = "the programs of the session complained:\n" + "\n".join(complaints)
            if kind is not None:
                print(report)
                return
            raise Failure(report)


def _message(line):
    """A line of output without GLib's "(program:pid): " before it and the time in it, and with
    each bus name as ":N"."""
    line = re.sub(r"^\(?[\w.-]+:\d+\)?: ", "", line.strip())
    line = re.sub(r"(\*\*: )\d\d:\d\d:\d\d\.\d+: ", r"\1", line)
    return re.sub(r"=:\d+\.\d+\b", "=:N", line)


def git(folder, *args, env=None):
    """Runs git in `folder` (with a session's environment) and returns what it printed. A test
    reads beside the program as a person's terminal would, without git's optional lock on the
    index: a status polled while Brantic stages a file would otherwise hold the lock its
    `git add` needs, and make it fail."""
    return subprocess.run(["git", "--no-optional-locks", *args], cwd=folder, env=env, check=True, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT).stdout.decode()


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("message", _ClientMessage), ("pad", ctypes.c_long * 24)]


def _send_delete_window(display_name, window):
    """Sends the ICCCM close request a window manager sends (there is none on this display)."""
    xlib = _xlib()
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(_Event)]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(display_name.encode())
    if not display:
        raise Failure(f"cannot open display {display_name}")
    try:
        event = _Event()
        message = event.message
        message.type = 33  # ClientMessage
        message.window = window
        message.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
        message.format = 32
        message.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        message.data[1] = 0  # CurrentTime
        xlib.XSendEvent(display, window, 0, 0, ctypes.byref(event))
        xlib.XFlush(display)
    finally:
        xlib.XCloseDisplay(display)


def run_link(project_id):
    return "brantic://run?project=" + urllib.parse.quote(project_id, safe="")


def web_and_api_project(session, name, server="setInterval(() => {}, 1000);\n"):
    """A project of two parts, whose Run runs both: `web`, a Vite frontend, and `api`, a Node
    backend whose server.js is `server` (by default one that only stays up), each with its
    node_modules."""
    session.write(f"{name}/web/package.json",
                  '{"name":"web","scripts":{"dev":"vite"},"devDependencies":{"vite":"5"}}')
    session.write(f"{name}/api/package.json", '{"name":"api","main":"server.js"}')
    session.write(f"{name}/api/server.js", server)
    for part in ("web", "api"):
        (session.projects / name / part / "node_modules").mkdir(parents=True)


def git_project(session, name):
    """A repository with one commit, a second branch and two changes: README.md and
    notes.md."""
    folder = session.plain_project(name)
    env = session.env
    git(folder, "init", "-q", "-b", "main", env=env)
    git(folder, "-c", "user.name=A", "-c", "user.email=a@b.c", "add", "Procfile", env=env)
    git(folder, "-c", "user.name=A", "-c", "user.email=a@b.c", "commit", "-q", "-m", "first", env=env)
    git(folder, "branch", "feature", env=env)
    session.write(f"{name}/README.md", "shop\n")
    session.write(f"{name}/notes.md", "notes\n")
    return folder


