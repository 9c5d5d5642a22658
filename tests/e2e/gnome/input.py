#!/usr/bin/env python3
"""The headless GNOME Shell's pointer and keyboard, through mutter's RemoteDesktop D-Bus API
with a ScreenCast stream of the virtual monitor for absolute positions. The session lives as
long as this process; it reads one command a line from a FIFO and prints "done N" after each:
  abs X Y     the pointer to X,Y
  click       the left button pressed and released
  key NAME    a key pressed and released (Return, space, Escape, Shift_L)
   input.py FIFO"""
import sys
import threading

import dbus
import dbus.mainloop.glib
from gi.repository import GLib

KEYS = {"Return": 0xff0d, "space": 0x20, "Escape": 0xff1b, "Shift_L": 0xffe1}
dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
remote = dbus.Interface(bus.get_object("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop"),
                        "org.gnome.Mutter.RemoteDesktop")
session_path = remote.CreateSession()
session_object = bus.get_object("org.gnome.Mutter.RemoteDesktop", session_path)
session = dbus.Interface(session_object, "org.gnome.Mutter.RemoteDesktop.Session")
session_id = session_object.Get("org.gnome.Mutter.RemoteDesktop.Session", "SessionId",
                                dbus_interface="org.freedesktop.DBus.Properties")
cast = dbus.Interface(bus.get_object("org.gnome.Mutter.ScreenCast", "/org/gnome/Mutter/ScreenCast"),
                      "org.gnome.Mutter.ScreenCast")
cast_path = cast.CreateSession({"remote-desktop-session-id": session_id})
cast_session = dbus.Interface(bus.get_object("org.gnome.Mutter.ScreenCast", cast_path),
                              "org.gnome.Mutter.ScreenCast.Session")
stream = cast_session.RecordMonitor("Meta-0", {"cursor-mode": dbus.UInt32(0)})
session.Start()
print("ready", flush=True)
count = 0


def handle(line):
    global count
    words = line.split()
    if words and words[0] == "abs":
        session.NotifyPointerMotionAbsolute(stream, float(words[1]), float(words[2]))
    elif words and words[0] == "click":
        session.NotifyPointerButton(272, True)
        session.NotifyPointerButton(272, False)
    elif words and words[0] == "key":
        key = dbus.UInt32(KEYS[words[1]])
        session.NotifyKeyboardKeysym(key, True)
        session.NotifyKeyboardKeysym(key, False)
    count += 1
    print("done", count, flush=True)
    return False


def reader():
    while True:
        with open(sys.argv[1]) as fifo:
            for line in fifo:
                GLib.idle_add(handle, line)


threading.Thread(target=reader, daemon=True).start()
GLib.MainLoop().run()
