"""The desktop's own settings on the test display, as GNOME's settings daemon hands them to
every GTK program: an XSETTINGS manager (the owner of `_XSETTINGS_S0`) whose settings hold the
text size (`Xft/DPI`: "Large Text" is 1.5 times 96 dpi), whether animations run
(`Gtk/EnableAnimations`, "Reduce Animation") and the GTK theme (`Net/ThemeName`). Programs
started afterwards read them as they start; a program that runs follows each change, as it
follows the settings daemon.

    the_desktop().set(text_scale=1.5, animations=False)
"""

import ctypes
import struct

from brantic_e2e import _desktop, _Event, _xlib, start_desktop

# GTK counts the text size in 1024ths of a dot per inch; 96 dpi is the size of 1.0.
UNSCALED_DPI = 96

_PROPERTY_NOTIFY = 0
_CLIENT_MESSAGE = 33
_STRUCTURE_NOTIFY_MASK = 1 << 17
_PROP_MODE_REPLACE = 0


def _padded(data):
    return data + b"\0" * (-len(data) % 4)


def _serialised(settings, serial):
    """The `_XSETTINGS_SETTINGS` property of the XSETTINGS specification, little-endian."""
    body = b""
    for name, value in settings.items():
        encoded = name.encode()
        if isinstance(value, str):
            kind, payload = 1, struct.pack("<I", len(value.encode())) + _padded(value.encode())
        else:
            kind, payload = 0, struct.pack("<i", int(value))
        body += struct.pack("<BxH", kind, len(encoded)) + _padded(encoded) + struct.pack("<I", serial) + payload
    return struct.pack("<B3xII", 0, serial, len(settings)) + body


class DesktopSettings:
    """The settings daemon of the test display (one per test process, as the display is)."""

    def __init__(self):
        start_desktop()
        self.xlib = _xlib()
        xlib = self.xlib
        xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        xlib.XDefaultRootWindow.restype = ctypes.c_ulong
        xlib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 4 + \
            [ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
        xlib.XCreateSimpleWindow.restype = ctypes.c_ulong
        xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        xlib.XInternAtom.restype = ctypes.c_ulong
        xlib.XSetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
        xlib.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                                         ctypes.c_int, ctypes.c_int, ctypes.c_char_p, ctypes.c_int]
        xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                    ctypes.POINTER(_Event)]
        xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.display = _desktop["connection"]
        self.root = xlib.XDefaultRootWindow(self.display)
        self.window = None
        self.serial = 0

    def _atom(self, name):
        return self.xlib.XInternAtom(self.display, name, 0)

    def _take_over(self):
        """Becomes the display's settings manager and tells the programs that run."""
        xlib = self.xlib
        self.window = xlib.XCreateSimpleWindow(self.display, self.root, -1, -1, 1, 1, 0, 0, 0)
        selection = self._atom(b"_XSETTINGS_S0")
        xlib.XSetSelectionOwner(self.display, selection, self.window, 0)
        event = _Event()
        message = event.message
        message.type = _CLIENT_MESSAGE
        message.window = self.root
        message.message_type = self._atom(b"MANAGER")
        message.format = 32
        message.data[0] = 0  # CurrentTime
        message.data[1] = selection
        message.data[2] = self.window
        xlib.XSendEvent(self.display, self.root, 0, _STRUCTURE_NOTIFY_MASK, ctypes.byref(event))

    def set(self, text_scale=1.0, animations=True, theme=None):
        """The desktop's text size (1.5 is GNOME's "Large Text"), whether it animates, and the
        GTK theme it names (None: the default one)."""
        settings = {"Xft/DPI": round(UNSCALED_DPI * text_scale * 1024), "Gtk/EnableAnimations": int(animations)}
        if theme:
            settings["Net/ThemeName"] = theme
        self.serial += 1
        data = _serialised(settings, self.serial)
        if self.window is None:
            self._take_over()
        kind = self._atom(b"_XSETTINGS_SETTINGS")
        self.xlib.XChangeProperty(self.display, self.window, kind, kind, 8, _PROP_MODE_REPLACE, data, len(data))
        self.xlib.XSync(self.display, 0)


_the_desktop = []


def the_desktop():
    """The settings daemon of this test process's display, started on first use; each `set`
    replaces every setting it names."""
    if not _the_desktop:
        _the_desktop.append(DesktopSettings())
    return _the_desktop[0]
