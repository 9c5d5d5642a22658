/*
 * Takes a window off an X11 screen without its closing animation and waits until what it covered
 * has been redrawn. BroadcastRepaint first starts watching for drawing on a second connection,
 * then waits for the hidden window's frame to unmap, lets Qt handle its pending events and finally
 * waits for the screen to fall quiet. The waits for unmapping and for quiet each have a time
 * limit. Where Qt has no X11 connection, nothing is done.
 */
#include "capture/WindowTransitions.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include <poll.h>

#include <QCoreApplication>
#include <QWindow>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include "capture/QtX11Connection.h"
#include "capture/XcbReplies.h"

namespace {

using namespace std::chrono_literals;

constexpr auto UnmapLimit = 500ms;
constexpr auto UnmapPoll = 2ms;
// The uncovered windows have repainted once the screen has been quiet this long after the
// unmapping; the wait never lasts longer than the fixed moment it replaces.
constexpr auto RepaintQuiet = 6ms;
constexpr auto RepaintLimit = 40ms;

// The window manager's frame around Window, or Window itself when it is not reparented.
xcb_window_t TopLevelOf(xcb_connection_t* Connection, xcb_window_t Window)
{
    // Climbs parent by parent until the next one up is the root. A failed query, as for a window
    // destroyed meanwhile, ends the climb at the window reached so far.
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
    // Viewable means that the window and all its ancestors are mapped. No reply counts as not
    // viewable, so a frame that is already destroyed ends the wait in BroadcastRepaint.
    TXcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        Connection, xcb_get_window_attributes(Connection, Window), nullptr));
    return attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

void Sync(xcb_connection_t* Connection)
{
    // The server handles a connection's requests in order, so this reply shows that the earlier
    // ones are done. The focus itself is of no interest.
    std::free(xcb_get_input_focus_reply(Connection, xcb_get_input_focus(Connection), nullptr));
}

// The drawing anywhere on the screen, reported to a connection of its own: Qt's reader thread
// takes every event from Qt's connection. Opened at the first pick and kept.
class TScreenDrawing {
public:
    TScreenDrawing()
    {
        // xcb_connect returns an object even when it fails, and that too must be disconnected; the
        // destructor therefore does so whether or not FReady was set.
        FConnection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(FConnection))
            return;
        const xcb_query_extension_reply_t* extension =
            xcb_get_extension_data(FConnection, &xcb_damage_id);
        if (extension == nullptr || !extension->present)
            return;
        // A client has to announce its version of the extension before using it; the answer is not
        // needed.
        std::free(xcb_damage_query_version_reply(FConnection,
                                                 xcb_damage_query_version(FConnection,
                                                                          XCB_DAMAGE_MAJOR_VERSION,
                                                                          XCB_DAMAGE_MINOR_VERSION),
                                                 nullptr));
        // The server assigns extension event numbers at run time, so the notify code is relative
        // to first_event.
        FDamageEvent = uint8_t(extension->first_event + XCB_DAMAGE_NOTIFY);
        FRoot = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root;
        FReady = true;
    }
    ~TScreenDrawing() { xcb_disconnect(FConnection); }
    TScreenDrawing(const TScreenDrawing&) = delete;
    TScreenDrawing& operator=(const TScreenDrawing&) = delete;

    bool Ready() const { return FReady && !xcb_connection_has_error(FConnection); }

    // Starts reporting the root's damage, its windows' included.
    void Watch()
    {
        // WaitUntilQuiet destroys this damage object, so each Watch is to be followed by one such
        // wait.
        FDamage = xcb_generate_id(FConnection);
        // The raw level reports drawing even in areas already damaged, so nothing has to be
        // subtracted between events.
        xcb_damage_create(FConnection, FDamage, FRoot, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(FConnection);
    }

    // Returns once nothing was drawn for Quiet, or at Deadline.
    void WaitUntilQuiet(std::chrono::steady_clock::duration Quiet,
                        std::chrono::steady_clock::time_point Deadline)
    {
        // The quiet time counts from the call. With Quiet at 6 ms and no drawing, the wait ends
        // after 6 ms; a drawing event read at 4 ms moves the end to 10 ms, but never past
        // Deadline.
        auto quietFrom = std::chrono::steady_clock::now();
        for (;;) {
            const auto now = std::chrono::steady_clock::now();
            const auto until = std::min(quietFrom + Quiet, Deadline);
            if (now >= until)
                break;
            pollfd socket{xcb_get_file_descriptor(FConnection), POLLIN, 0};
            // Rounded up, because a remainder of 0.4 ms cut to 0 would make poll return at once
            // and the loop spin.
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - now);
            if (poll(&socket, 1, int(wait.count())) < 0)
                break;
            // The queue is emptied before the next poll: events xcb has already read no longer
            // make the socket readable.
            while (xcb_generic_event_t* event = xcb_poll_for_event(FConnection)) {
                if ((event->response_type & 0x7F) == FDamageEvent)
                    quietFrom = std::chrono::steady_clock::now();
                std::free(event);
            }
            if (xcb_connection_has_error(FConnection))
                break;
        }
        xcb_damage_destroy(FConnection, FDamage);
        xcb_flush(FConnection);
    }

private:
    xcb_connection_t* FConnection = nullptr;
    xcb_window_t FRoot = 0;
    xcb_damage_damage_t FDamage = 0;
    uint8_t FDamageEvent = 0;
    bool FReady = false;
};

} // namespace

void SetTransitionsDisabled(QWindow& Window, bool Disabled)
{
    xcb_connection_t* connection = QtX11Connection();
    if (connection == nullptr)
        return;
    const xcb_atom_t hint = InternAtom(connection, "_KDE_NET_WM_SKIP_CLOSE_ANIMATION");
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

void BroadcastRepaint(QWindow& HiddenWindow)
{
    xcb_connection_t* connection = QtX11Connection();
    if (connection == nullptr)
        return;
    static TScreenDrawing drawing;
    // Started before the wait for unmapping, so that repaints beginning during it are reported as
    // well; their events queue up until WaitUntilQuiet reads them.
    if (drawing.Ready())
        drawing.Watch();
    // The frame is polled instead of the client window, as it is what still covers the screen
    // while it is mapped.
    const xcb_window_t frame = TopLevelOf(connection, xcb_window_t(HiddenWindow.winId()));
    const auto deadline = std::chrono::steady_clock::now() + UnmapLimit;
    while (IsViewable(connection, frame) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(UnmapPoll);
    Sync(connection);
    // Lets the program's own uncovered windows repaint. User input is held back so that a click or
    // key cannot start something else in the middle of the pick.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const auto repaintEnd = std::chrono::steady_clock::now() + RepaintLimit;
    // Without damage reports there is no telling when the drawing ends, so the full 40 ms are
    // spent.
    if (drawing.Ready())
        drawing.WaitUntilQuiet(RepaintQuiet, repaintEnd);
    else
        std::this_thread::sleep_until(repaintEnd);
}
