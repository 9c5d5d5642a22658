#pragma once
// Who manages the X windows: the window manager's name and whether the server is XWayland,
// whose Wayland compositor decides which X window gets the keyboard.
#include <string>

#include <xcb/xcb.h>

// _NET_WM_NAME of the window _NET_SUPPORTING_WM_CHECK names; empty without one.
std::string WindowManagerName(xcb_connection_t* Connection);

// True where the server is XWayland: it offers the XWAYLAND extension, or Qt's screens are its
// outputs.
bool IsXWayland(xcb_connection_t* Connection);
