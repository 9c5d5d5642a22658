#include "capture/x11/PointerPosition.h"

#include <cstdlib>
#include <memory>

#include <QCursor>
#include <xcb/xcb.h>

#include "capture/ScreenLayout.h"
#include "capture/x11/QtX11Connection.h"

namespace {

xcb_window_t RootOf(xcb_connection_t* Connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(Connection)).data->root;
}

} // namespace

std::optional<QPoint> DevicePointerPosition()
{
    xcb_connection_t* connection = QtX11Connection();
    if (connection == nullptr)
        return DevicePointFromGlobal(QCursor::pos());
    std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> pointer(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, RootOf(connection)),
                                nullptr),
        &std::free);
    // same_screen is false while the pointer is on another screen of the server.
    if (pointer == nullptr || !pointer->same_screen)
        return std::nullopt;
    return QPoint(pointer->root_x, pointer->root_y);
}

bool WarpPointer(QPoint Device)
{
    xcb_connection_t* connection = QtX11Connection();
    if (connection == nullptr)
        return false;
    // The server keeps the pointer on the screen; the move reaches the picker like any other.
    xcb_warp_pointer(connection, XCB_WINDOW_NONE, RootOf(connection), 0, 0, 0, 0,
                     int16_t(Device.x()), int16_t(Device.y()));
    xcb_flush(connection);
    return true;
}
