"""The global shortcuts of a desktop portal for the tests, where Debian's desktop has no portal
that keeps them: it owns org.freedesktop.portal.Desktop on the session bus with the
org.freedesktop.portal.GlobalShortcuts interface (version 1), answers CreateSession and
BindShortcuts through request objects as a desktop's portal does, and writes each call to a file
as a JSON line. It also answers what GTK asks of every portal as an application starts (the
session's state, org.freedesktop.portal.Inhibit). Each line "press" on its standard input sends Activated for the last shortcut
bound, as a press of the key on the desktop does. Usage: shortcuts_portal.py RECORD_FILE
keep|refuse (refuse: the user turns the shortcut down)."""

import json
import sys

from gi.repository import Gio, GLib

PATH = "/org/freedesktop/portal/desktop"
INTERFACE = """
<node>
  <interface name="org.freedesktop.portal.GlobalShortcuts">
    <method name="CreateSession">
      <arg type="a{sv}" name="options" direction="in"/><arg type="o" name="handle" direction="out"/>
    </method>
    <method name="BindShortcuts">
      <arg type="o" name="session_handle" direction="in"/><arg type="a(sa{sv})" name="shortcuts" direction="in"/>
      <arg type="s" name="parent_window" direction="in"/><arg type="a{sv}" name="options" direction="in"/>
      <arg type="o" name="handle" direction="out"/>
    </method>
    <signal name="Activated">
      <arg type="o" name="session_handle"/><arg type="s" name="shortcut_id"/><arg type="t" name="timestamp"/>
      <arg type="a{sv}" name="options"/>
    </signal>
    <property name="version" type="u" access="read"/>
  </interface>
  <interface name="org.freedesktop.portal.Session">
    <method name="Close"/>
  </interface>
  <interface name="org.freedesktop.portal.Inhibit">
    <method name="CreateMonitor">
      <arg type="s" name="window" direction="in"/><arg type="a{sv}" name="options" direction="in"/>
      <arg type="o" name="handle" direction="out"/>
    </method>
    <property name="version" type="u" access="read"/>
  </interface>
</node>
"""

record = open(sys.argv[1], "a", buffering=1)
answer = 0 if sys.argv[2] == "keep" else 1
bound = {}
bus = None


def sender_part(sender):
    return sender.lstrip(":").replace(".", "_")


def respond(handle, code, results):
    """The answer of a request, a moment after the call returned its handle, as a portal sends it."""
    def send():
        bus.emit_signal(None, handle, "org.freedesktop.portal.Request", "Response",
                        GLib.Variant("(ua{sv})", (code, results)))
        return False
    GLib.timeout_add(50, send)


def on_call(connection, sender, path, interface, method, parameters, invocation):
    if interface == "org.freedesktop.portal.Session":
        record.write(json.dumps({"call": "Close", "session": path}) + "\n")
        invocation.return_value(None)
        return
    if method == "CreateMonitor":
        _, options = parameters.unpack()
        handle = f"{PATH}/request/{sender_part(sender)}/{options.get('handle_token', 'monitor')}"
        session = f"{PATH}/session/{sender_part(sender)}/{options.get('session_handle_token', 'monitor')}"
        invocation.return_value(GLib.Variant("(o)", (handle,)))
        respond(handle, 0, {"session_handle": GLib.Variant("s", session)})
    elif method == "CreateSession":
        (options,) = parameters.unpack()
        handle = f"{PATH}/request/{sender_part(sender)}/{options['handle_token']}"
        session = f"{PATH}/session/{sender_part(sender)}/{options['session_handle_token']}"
        record.write(json.dumps({"call": "CreateSession", "session": session}) + "\n")
        bus.register_object(session, node.interfaces[1], on_call, None, None)
        invocation.return_value(GLib.Variant("(o)", (handle,)))
        respond(handle, 0, {"session_handle": GLib.Variant("s", session)})
    elif method == "BindShortcuts":
        session, shortcuts, _, options = parameters.unpack()
        handle = f"{PATH}/request/{sender_part(sender)}/{options['handle_token']}"
        record.write(json.dumps({"call": "BindShortcuts", "session": session, "shortcuts": shortcuts}) + "\n")
        if answer == 0:
            bound.update(session=session, id=shortcuts[0][0])
        invocation.return_value(GLib.Variant("(o)", (handle,)))
        respond(handle, answer, {})


def on_property(connection, sender, path, interface, name):
    return GLib.Variant("u", 1)


def on_input(channel, condition):
    line = channel.readline()
    if not line:
        loop.quit()
        return False
    if line.strip() == "press" and bound:
        bus.emit_signal(None, PATH, "org.freedesktop.portal.GlobalShortcuts", "Activated",
                        GLib.Variant("(osta{sv})", (bound["session"], bound["id"], 0, {})))
    return True


def on_bus(connection, name):
    global bus
    bus = connection
    connection.register_object(PATH, node.interfaces[0], on_call, on_property, None)
    connection.register_object(PATH, node.interfaces[2], on_call, on_property, None)


def on_name(connection, name):
    print("ready", flush=True)


node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)
Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.portal.Desktop", Gio.BusNameOwnerFlags.NONE,
                 on_bus, on_name, lambda *_: sys.exit(1))
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IO_IN | GLib.IO_HUP, on_input)
loop = GLib.MainLoop()
loop.run()
