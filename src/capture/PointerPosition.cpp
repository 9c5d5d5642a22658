/*
 * Asks the X server for the pointer on the first screen's root window, and goes through Qt's
 * cursor where there is no xcb connection.
 */
#include "capture/PointerPosition.h"

#include <cstdlib>
#include <memory>

#include <QCursor>
#include <xcb/xcb.h>

#include "capture/QtX11Connection.h"
#include "capture/ScreenLayout.h"

std::optional<QPoint> DevicePointerPosition()
{
    xcb_connection_t* connection = QtX11Connection();
    if (connection == nullptr)
        return DevicePointFromGlobal(QCursor::pos());
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // xcb allocates the reply with malloc and leaves it to the caller; a failed query gives null.
    std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> pointer(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr), &std::free);
    // same_screen is false while the pointer is on another screen of the server.
    if (pointer == nullptr || !pointer->same_screen)
        return std::nullopt;
    return QPoint(pointer->root_x, pointer->root_y);
}
