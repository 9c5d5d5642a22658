#!/usr/bin/env python3
"""A picture of the shell's stage, its dialogs included, without the portal: the shell lets
the owner of org.gnome.Screenshot call its Screenshot interface.
   shellshot.py FILE.png"""
import sys

import dbus

bus = dbus.SessionBus()
bus.request_name("org.gnome.Screenshot")
shell = dbus.Interface(bus.get_object("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot"),
                       "org.gnome.Shell.Screenshot")
shell.Screenshot(False, False, sys.argv[1])
