#!/usr/bin/env python3
"""GTK and GLib may call a handler after the C++ object it reaches is gone: a widget's C side
outlives its C++ side while a parent, the window's focus or a gesture still holds it, and an
idle or a timeout outlives everything. So every handler that reaches an object through `this`
or a reference is tracked by that object (`sigc::track_object(handler, object...)`, or
`sigc::mem_fun`), and gtkmm and glibmm drop it when the object goes. This finds the handlers
written as a bare lambda that captures `this` or a reference.

    handlers_are_tracked.py SOURCE_FOLDER...
"""

import pathlib
import re
import sys

# The calls that hand a callable to GTK, GLib or a signal: signal connections (gtkmm's signal
# proxies, Glib::signal_idle and signal_timeout, sigc signals), tick callbacks and actions.
HANDING_OVER = re.compile(r"(\.connect|\.connect_once|add_tick_callback|CallbackAction::create|"
                          r"set_create_popup_func|set_draw_func)\(\s*\[([^\]]*)\]")


def reaches_objects(captures):
    return any(c.strip() == "this" or c.strip().startswith("&") for c in captures.split(","))


def untracked(root):
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".cpp", ".hpp"):
            continue
        text = path.read_text()
        for match in HANDING_OVER.finditer(text):
            if reaches_objects(match.group(2)):
                line = text.count("\n", 0, match.start()) + 1
                yield f"{path}:{line}: {match.group(1)}([{match.group(2)}] ...) is not tracked"


def main(folders):
    found = [place for folder in folders for place in untracked(pathlib.Path(folder))]
    for place in found:
        print(place)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
