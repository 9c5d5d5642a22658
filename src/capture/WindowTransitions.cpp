#include "capture/WindowTransitions.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include <QCoreApplication>
#include <QWindow>
#include <xcb/xcb.h>

#include "capture/QtX11Connection.h"

namespace {

using namespace std::chrono_literals;

constexpr auto UnmapLimit = 500ms;
constexpr auto UnmapPoll = 2ms;
constexpr auto RepaintMoment = 40ms;

struct TFree {
    void operator()(void* P) const { std::free(P); }
};

xcb_atom_t Atom(xcb_connection_t* Connection, const char* Name)
{
    std::unique_ptr<xcb_intern_atom_reply_t, TFree> reply(xcb_intern_atom_reply(
        Connection, xcb_intern_atom(Connection, 0, uint16_t(std::strlen(Name)), Name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The window manager's frame around Window, or Window itself when it is not reparented.
xcb_window_t TopLevelOf(xcb_connection_t* Connection, xcb_window_t Window)
{
    for (;;) {
        std::unique_ptr<xcb_query_tree_reply_t, TFree> tree(
            xcb_query_tree_reply(Connection, xcb_query_tree(Connection, Window), nullptr));
        if (tree == nullptr || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return Window;
        Window = tree->parent;
    }
}

bool IsViewable(xcb_connection_t* Connection, xcb_window_t Window)
{
    std::unique_ptr<xcb_get_window_attributes_reply_t, TFree> attributes(xcb_get_window_attributes_reply(
        Connection, xcb_get_window_attributes(Connection, Window), nullptr));
    return attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

void Sync(xcb_connection_t* Connection)
{
    std::free(xcb_get_input_focus_reply(Connection, xcb_get_input_focus(Connection), nullptr));
}

}  // namespace

void SetTransitionsDisabled(QWindow& Window, bool Disabled)
{
    xcb_connection_t* connection = QtX11Connection();
    if (connection == nullptr)
        return;
    const xcb_atom_t hint = Atom(connection, "_KDE_NET_WM_SKIP_CLOSE_ANIMATION");
    if (hint == XCB_ATOM_NONE)
        return;
    const auto window = xcb_window_t(Window.winId());
    if (Disabled) {
        const uint32_t on = 1;
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, hint, XCB_ATOM_CARDINAL, 32, 1, &on);
    } else {
        xcb_delete_property(connection, window, hint);
    }
    xcb_flush(connection);
}

void BroadcastRepaint(QWindow& HiddenWindow)
{
    xcb_connection_t* connection = QtX11Connection();
    if (connection == nullptr)
        return;
    const xcb_window_t frame = TopLevelOf(connection, xcb_window_t(HiddenWindow.winId()));
    const auto deadline = std::chrono::steady_clock::now() + UnmapLimit;
    while (IsViewable(connection, frame) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(UnmapPoll);
    Sync(connection);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    std::this_thread::sleep_for(RepaintMoment);
}
