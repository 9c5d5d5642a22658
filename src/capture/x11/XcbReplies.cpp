/*
 * Two small blocking helpers, each of which sends one request and waits for its reply.
 */
#include "capture/x11/XcbReplies.h"

#include <cstdlib>
#include <cstring>

xcb_atom_t InternAtom(xcb_connection_t* Connection, const char* Name)
{
    const TXcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        Connection, xcb_intern_atom(Connection, 0, uint16_t(std::strlen(Name)), Name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

void SyncWithServer(xcb_connection_t* Connection)
{
    // The reply's content is irrelevant; requests are handled in order, so its arrival is the
    // signal.
    std::free(xcb_get_input_focus_reply(Connection, xcb_get_input_focus(Connection), nullptr));
}
