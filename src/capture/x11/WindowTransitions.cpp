#include "capture/x11/WindowTransitions.h"

#include <chrono>
#include <thread>

#include <QCoreApplication>
#include <QWindow>
#include <xcb/xcb.h>

#include "capture/x11/QtX11Connection.h"
#include "capture/x11/ScreenDrawing.h"
#include "capture/x11/XcbReplies.h"

namespace {

using namespace std::chrono_literals;

constexpr auto UnmapLimit = 500ms;
constexpr auto UnmapPoll = 250us;
// The uncovered windows have repainted once the screen has been quiet this long after the
// unmapping; the wait never lasts longer than the fixed moment it replaces.
constexpr auto RepaintQuiet = 6ms;
constexpr auto RepaintLimit = 40ms;

// The window manager's frame around Window, or Window itself when it is not reparented.
xcb_window_t TopLevelOf(xcb_connection_t* Connection, xcb_window_t Window)
{
    for (;;) {
        TXcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(Connection, xcb_query_tree(Connection, Window), nullptr));
        if (tree == nullptr || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return Window;
        Window = tree->parent;
    }
}

bool IsViewable(xcb_connection_t* Connection, xcb_window_t Window)
{
    TXcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        Connection, xcb_get_window_attributes(Connection, Window), nullptr));
    return attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The atom lasts as long as the server, and Qt's connection as long as the program.
xcb_atom_t SkipAnimationHint(xcb_connection_t* Connection)
{
    static const xcb_atom_t hint = InternAtom(Connection, "_KDE_NET_WM_SKIP_CLOSE_ANIMATION");
    return hint;
}

// Opened once and kept.
TScreenDrawing& ScreenDrawing()
{
    static TScreenDrawing drawing;
    return drawing;
}

} // namespace

void SetTransitionsDisabled(QWindow& Window, bool Disabled)
{
    xcb_connection_t* connection = QtX11Connection();
    if (connection == nullptr)
        return;
    const xcb_atom_t hint = SkipAnimationHint(connection);
    if (hint == XCB_ATOM_NONE)
        return;
    const auto window = xcb_window_t(Window.winId());
    if (Disabled) {
        const uint32_t on = 1;
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, hint, XCB_ATOM_CARDINAL, 32,
                            1, &on);
    } else {
        xcb_delete_property(connection, window, hint);
    }
    xcb_flush(connection);
}

bool BroadcastRepaint(QWindow& HiddenWindow, const std::function<void()>& CaptureWhileQuiet)
{
    xcb_connection_t* connection = QtX11Connection();
    if (connection == nullptr)
        return false;
    TScreenDrawing& drawing = ScreenDrawing();
    if (drawing.Ready())
        drawing.Watch();
    const xcb_window_t frame = TopLevelOf(connection, xcb_window_t(HiddenWindow.winId()));
    const auto deadline = std::chrono::steady_clock::now() + UnmapLimit;
    while (IsViewable(connection, frame) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(UnmapPoll);
    SyncWithServer(connection);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const auto repaintEnd = std::chrono::steady_clock::now() + RepaintLimit;
    if (drawing.Ready())
        return drawing.WaitUntilQuiet(RepaintQuiet, repaintEnd, CaptureWhileQuiet);
    std::this_thread::sleep_until(repaintEnd);
    return false;
}
