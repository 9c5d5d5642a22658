#pragma once
// Qt's own X11 connection, for requests that must be ordered after the ones Qt sent for its
// windows. Null when the program does not run on X11 (the offscreen platform of the tests).
struct xcb_connection_t;

xcb_connection_t* QtX11Connection();
