#pragma once
// For display tests on X11: once a reply has come over Qt's own connection, the server has
// carried out every request Qt sent before it, the pictures put on its windows among them.
#include <cstdlib>

#include <xcb/xcb.h>

#include "capture/x11/QtX11Connection.h"

inline void SyncWithServer()
{
    xcb_connection_t* connection = QtX11Connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}
