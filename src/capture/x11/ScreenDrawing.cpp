#include "capture/x11/ScreenDrawing.h"

#include <algorithm>
#include <cstdlib>

#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include "capture/x11/XcbReplies.h"

namespace {

using namespace std::chrono_literals;

// A capture taken once the screen has been quiet this long usually stands: the repaints that
// answer an unmapping come in one burst.
constexpr auto QuietBeforeCapture = 500us;
// Each capture holds the server up for a moment; a screen that keeps drawing gets no more than
// this many while the wait lasts.
constexpr int MostCaptures = 2;

} // namespace

TScreenDrawing::TScreenDrawing()
{
    FConnection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(FConnection))
        return;
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(FConnection, &xcb_damage_id);
    if (extension == nullptr || !extension->present)
        return;
    std::free(xcb_damage_query_version_reply(
        FConnection,
        xcb_damage_query_version(FConnection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    FDamageEvent = uint8_t(extension->first_event + XCB_DAMAGE_NOTIFY);
    FRoot = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root;
    FReady = true;
}

TScreenDrawing::~TScreenDrawing()
{
    xcb_disconnect(FConnection);
}

bool TScreenDrawing::Ready() const
{
    return FReady && !xcb_connection_has_error(FConnection);
}

void TScreenDrawing::Watch()
{
    FDamage = xcb_generate_id(FConnection);
    xcb_damage_create(FConnection, FDamage, FRoot, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(FConnection);
}

bool TScreenDrawing::DrawingReported()
{
    bool drawn = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(FConnection)) {
        drawn = drawn || (event->response_type & 0x7F) == FDamageEvent;
        std::free(event);
    }
    return drawn;
}

bool TScreenDrawing::WaitUntilQuiet(TClock::duration Quiet, TClock::time_point Deadline,
                                    const std::function<void()>& Capture)
{
    auto quietFrom = TClock::now();
    bool captured = false;
    int captures = 0;
    for (;;) {
        const auto now = TClock::now();
        const auto until = std::min(quietFrom + Quiet, Deadline);
        if (now >= until)
            break;
        const bool captureDue = Capture && !captured && captures < MostCaptures;
        if (captureDue && now >= quietFrom + QuietBeforeCapture) {
            if (DrawingReported()) {
                quietFrom = TClock::now();
                continue;
            }
            Capture();
            ++captures;
            // The reply to a request sent after the capture comes after the reports of every
            // drawing the server did before it; one of those may predate the capture, and then
            // the capture is taken again all the same.
            SyncWithServer(FConnection);
            captured = !DrawingReported();
            if (!captured)
                quietFrom = TClock::now();
            continue;
        }
        const auto wake = captureDue ? std::min(until, quietFrom + QuietBeforeCapture) : until;
        pollfd socket{xcb_get_file_descriptor(FConnection), POLLIN, 0};
        const auto wait = std::chrono::ceil<std::chrono::nanoseconds>(wake - now).count();
        const timespec timeout{time_t(wait / 1'000'000'000), long(wait % 1'000'000'000)};
        if (ppoll(&socket, 1, &timeout, nullptr) < 0)
            break;
        if (DrawingReported()) {
            quietFrom = TClock::now();
            captured = false;
        }
        if (xcb_connection_has_error(FConnection))
            break;
    }
    xcb_damage_destroy(FConnection, FDamage);
    xcb_flush(FConnection);
    return captured;
}
