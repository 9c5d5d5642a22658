/*
 * Identifies the X window manager and detects XWayland by blocking round trips on the caller's
 * connection. The name takes two steps: a property of the root gives a window, and that window's
 * own property gives the text. A missing reply leads to an empty name or on to the next test, not
 * to an exception.
 */
#include "capture/x11/WindowManagerName.h"

#include <algorithm>
#include <cstring>

#include <QGuiApplication>
#include <QScreen>

#include "capture/x11/XcbReplies.h"

namespace {

// Counted in 32-bit units, as the request wants it: 64 of them cut a longer name at 256 bytes.
constexpr uint32_t NameLimitWords = 64;

TXcbReply<xcb_get_property_reply_t> Property(xcb_connection_t* Connection, xcb_window_t Window,
                                             xcb_atom_t Name, xcb_atom_t Type)
{
    return TXcbReply<xcb_get_property_reply_t>(xcb_get_property_reply(
        Connection, xcb_get_property(Connection, 0, Window, Name, Type, 0, NameLimitWords),
        nullptr));
}

} // namespace

std::string WindowManagerName(xcb_connection_t* Connection)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data->root;
    const xcb_atom_t check = InternAtom(Connection, "_NET_SUPPORTING_WM_CHECK");
    const TXcbReply<xcb_get_property_reply_t> owner =
        Property(Connection, root, check, XCB_ATOM_WINDOW);
    // A property that is absent or of another type comes back with a value length of 0, so this
    // test covers a root without one too.
    if (owner == nullptr || xcb_get_property_value_length(owner.get()) != sizeof(xcb_window_t))
        return {};
    xcb_window_t manager = 0;
    std::memcpy(&manager, xcb_get_property_value(owner.get()), sizeof manager);
    const TXcbReply<xcb_get_property_reply_t> name =
        Property(Connection, manager, InternAtom(Connection, "_NET_WM_NAME"),
                 InternAtom(Connection, "UTF8_STRING"));
    if (name == nullptr)
        return {};
    const auto* text = static_cast<const char*>(xcb_get_property_value(name.get()));
    // The value carries no terminating zero, so its length bounds the string; an absent name has
    // length 0 and gives an empty string.
    return std::string(text, size_t(xcb_get_property_value_length(name.get())));
}

bool IsXWayland(xcb_connection_t* Connection)
{
    const char* name = "XWAYLAND";
    const TXcbReply<xcb_query_extension_reply_t> reply(xcb_query_extension_reply(
        Connection, xcb_query_extension(Connection, uint16_t(std::strlen(name)), name), nullptr));
    if (reply != nullptr && reply->present != 0)
        return true;
    // XWayland before 23.1 has no extension of its own, but names its outputs after itself.
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.cbegin(), screens.cend(), [name](const QScreen* Screen) {
        return Screen->name().startsWith(QLatin1String(name));
    });
}
