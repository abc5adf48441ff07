"""The tests' own library reads the program's accessibility tree while pages come and go: an
object that goes in the middle of a walk (GTK takes its interfaces off the bus as its page
goes, and a question to it fails with "No such interface “org.a11y.atspi.Accessible” on object
at path …") is absent, in every walk the library makes, never a failure of the test. The tree
here stands for the program's, each object answering as GTK does once it has gone."""

import unittest

from gi.repository import Gio, GLib

import brantic_e2e
from brantic_e2e import Node, Program


class Accessible:
    """An object of the tree that answers `answers` questions as a live one does, then as one
    that went: "No such interface" to everything."""

    def __init__(self, role, name="", children=(), answers=None):
        self._role, self._name, self._children, self._answers = role, name, list(children), answers
        self._parent = None
        for child in self._children:
            child._parent = self

    def _ask(self):
        if self._answers is not None:
            if self._answers <= 0:
                raise GLib.Error.new_literal(
                    Gio.dbus_error_quark(), "No such interface \u201corg.a11y.atspi.Accessible\u201d on object at "
                    "path /dev/brantic/Brantic/a11y/gone", Gio.DBusError.UNKNOWN_METHOD)
            self._answers -= 1

    @property
    def name(self):
        self._ask()
        return self._name

    @property
    def description(self):
        self._ask()
        return ""

    @property
    def parent(self):
        self._ask()
        return self._parent

    @property
    def childCount(self):
        self._ask()
        return len(self._children)

    def getChildAtIndex(self, index):
        self._ask()
        return self._children[index]

    def getRoleName(self):
        self._ask()
        return self._role

    def getState(self):
        self._ask()
        pyatspi = brantic_e2e.pyatspi
        return pyatspi.StateSet(pyatspi.STATE_VISIBLE, pyatspi.STATE_SHOWING, pyatspi.STATE_SENSITIVE)

    def queryAction(self):
        raise NotImplementedError


def window(gone_after):
    """A window whose sidebar and page each hold an object that goes after `gone_after`
    questions: one asked whether it shows, then gone before its role or name is read."""
    sidebar = Accessible("panel", children=[
        Accessible("push button", "Projects"), Accessible("push button", "Tasks", answers=gone_after),
        Accessible("push button", "AI Assistant"), Accessible("push button", "Profile and settings")])
    page = Accessible("panel", children=[Accessible("label", "Hello", answers=gone_after),
                                         Accessible("label", "Good morning"),
                                         Accessible("push button", "Run shop", answers=gone_after)])
    return Node(Accessible("frame", "Projects \u2013 Brantic", children=[sidebar, page]))


class WalkPastGoneObjects(unittest.TestCase):
    def test_an_object_that_goes_mid_walk_is_absent_from_every_walk(self):
        brantic_e2e.start_desktop()
        for gone_after in (0, 1, 2):
            with self.subTest(questions_answered=gone_after):
                root = window(gone_after)
                program = Program(session=None, process=None)
                program.windows = lambda root=root: [root]
                self.assertEqual(program.sidebar_row("AI Assistant").name, "AI Assistant")
                self.assertEqual(program.find("button", "Profile and settings").name, "Profile and settings")
                self.assertIn("Good morning", program.texts())
                self.assertIn("Projects", program.button_names())
                self.assertIsNone(program.focused())
                program.unnamed_controls()
                program.accessibility_faults()


if __name__ == "__main__":
    unittest.main()
