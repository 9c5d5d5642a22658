#include "capture/x11/X11WindowSystem.h"

#include <algorithm>

#include <QImage>
#include <QWindow>
#include <xcb/xcb.h>

#include "capture/x11/PointerPosition.h"
#include "capture/x11/WindowTransitions.h"
#include "capture/x11/XcbReplies.h"

namespace {

// A request of the core protocol stays below 256 KiB; bands of this many bytes always fit.
constexpr qsizetype PutBandBytes = 64 * 1024;

// True when Window's pixels are 0x00RRGGBB words in the server's byte order matching this
// machine's, the layout of Format_RGB32.
bool TakesRGB32(xcb_connection_t* Connection, xcb_window_t Window)
{
    TXcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        Connection, xcb_get_window_attributes(Connection, Window), nullptr));
    if (attributes == nullptr)
        return false;
    const xcb_setup_t* setup = xcb_get_setup(Connection);
    if ((setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != (Q_BYTE_ORDER == Q_LITTLE_ENDIAN))
        return false;
    int bitsPerPixel = 0;
    for (xcb_format_iterator_t format = xcb_setup_pixmap_formats_iterator(setup); format.rem > 0;
         xcb_format_next(&format)) {
        if (format.data->depth == 24)
            bitsPerPixel = format.data->bits_per_pixel;
    }
    if (bitsPerPixel != 32)
        return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    for (xcb_depth_iterator_t depth = xcb_screen_allowed_depths_iterator(screen); depth.rem > 0;
         xcb_depth_next(&depth)) {
        for (xcb_visualtype_iterator_t visual = xcb_depth_visuals_iterator(depth.data);
             visual.rem > 0; xcb_visualtype_next(&visual)) {
            if (visual.data->visual_id == attributes->visual)
                return depth.data->depth == 24 &&
                    visual.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                    visual.data->red_mask == 0xFF0000 && visual.data->green_mask == 0xFF00 &&
                    visual.data->blue_mask == 0xFF;
        }
    }
    return false;
}

} // namespace

TX11WindowSystem::TX11WindowSystem(xcb_connection_t* Connection) : FConnection(Connection)
{
}

std::optional<QPoint> TX11WindowSystem::PointerPosition() const
{
    return DevicePointerPosition();
}

bool TX11WindowSystem::MovePointer(QPoint Device)
{
    return WarpPointer(Device);
}

void TX11WindowSystem::SetTransitionsDisabled(QWindow& Window, bool Disabled)
{
    ::SetTransitionsDisabled(Window, Disabled);
}

bool TX11WindowSystem::BroadcastRepaint(QWindow& HiddenWindow,
                                        const std::function<void()>& CaptureWhileQuiet)
{
    return ::BroadcastRepaint(HiddenWindow, CaptureWhileQuiet);
}

void TX11WindowSystem::ShowBeforeMap(QWindow& Window, const QImage& Content)
{
    const auto window = xcb_window_t(Window.winId());
    if (Content.format() != QImage::Format_RGB32 || Content.isNull() ||
        !TakesRGB32(FConnection, window))
        return;
    const xcb_pixmap_t pixmap = xcb_generate_id(FConnection);
    xcb_create_pixmap(FConnection, 24, pixmap, window, uint16_t(Content.width()),
                      uint16_t(Content.height()));
    const xcb_gcontext_t context = xcb_generate_id(FConnection);
    xcb_create_gc(FConnection, context, pixmap, 0, nullptr);
    const int bandRows = int(std::max<qsizetype>(1, PutBandBytes / Content.bytesPerLine()));
    for (int top = 0; top < Content.height(); top += bandRows) {
        const int rows = std::min(bandRows, Content.height() - top);
        xcb_put_image(FConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, context,
                      uint16_t(Content.width()), uint16_t(rows), 0, int16_t(top), 0, 24,
                      uint32_t(Content.bytesPerLine() * rows), Content.constScanLine(top));
    }
    xcb_free_gc(FConnection, context);
    xcb_change_window_attributes(FConnection, window, XCB_CW_BACK_PIXMAP, &pixmap);
    // The window holds on to its background; the program needs no name for it.
    xcb_free_pixmap(FConnection, pixmap);
    xcb_flush(FConnection);
}
