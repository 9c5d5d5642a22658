#!/usr/bin/env python3
"""Times the desktop portal's own answer to a Screenshot without interaction, called as Tavrin
calls it: from the call until the Response names the file.
   portal_answer.py RUNS [KEEP_FOLDER]
Prints one figure in milliseconds a line; the pictures are removed, or moved into KEEP_FOLDER."""
import os
import shutil
import sys
import time
import urllib.parse

import dbus
import dbus.mainloop.glib
from gi.repository import GLib

dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
portal = dbus.Interface(bus.get_object("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop"),
                        "org.freedesktop.portal.Screenshot")
sender = bus.get_unique_name()[1:].replace(".", "_")
keep = sys.argv[2] if len(sys.argv) > 2 else ""
for run in range(int(sys.argv[1])):
    token = "bench%d_%d" % (os.getpid(), run)
    path = "/org/freedesktop/portal/desktop/request/%s/%s" % (sender, token)
    loop = GLib.MainLoop()
    answer = {}

    def on_response(code, results, answer=answer, loop=loop):
        answer["code"] = int(code)
        answer["results"] = results
        loop.quit()

    match = bus.add_signal_receiver(on_response, "Response", "org.freedesktop.portal.Request",
                                    "org.freedesktop.portal.Desktop", path)
    GLib.timeout_add(30000, loop.quit)
    start = time.monotonic()
    portal.Screenshot("", {"interactive": False, "handle_token": token})
    loop.run()
    elapsed = (time.monotonic() - start) * 1000
    match.remove()
    if answer.get("code") != 0:
        sys.exit("no screenshot: %s" % answer)
    picture = urllib.parse.unquote(urllib.parse.urlparse(str(answer["results"]["uri"])).path)
    if keep:
        shutil.move(picture, os.path.join(keep, "portal-%d.png" % run))
    else:
        os.remove(picture)
    print("%.1f" % elapsed, flush=True)
    time.sleep(0.3)
