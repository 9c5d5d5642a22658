#include "capture/x11/X11WindowSystem.h"

#include <algorithm>

#include <QImage>
#include <QWindow>
#include <xcb/xcb.h>

#include "capture/x11/PointerPosition.h"
#include "capture/x11/WindowManagerName.h"
#include "capture/x11/WindowTransitions.h"
#include "capture/x11/X11Visuals.h"
#include "capture/x11/XcbReplies.h"

namespace {

// A request of the core protocol stays below 256 KiB; bands of this many bytes always fit.
constexpr qsizetype PutBandBytes = 64 * 1024;

// The depth of Window where its pixels are 0x00RRGGBB words in this machine's byte order, the
// layout of Format_RGB32; empty otherwise.
std::optional<uint8_t> RGB32Depth(xcb_connection_t* Connection, xcb_window_t Window)
{
    TXcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        Connection, xcb_get_window_attributes(Connection, Window), nullptr));
    if (attributes == nullptr)
        return std::nullopt;
    const xcb_screen_t& screen = *xcb_setup_roots_iterator(xcb_get_setup(Connection)).data;
    const std::optional<TX11Visual> visual = FindVisual(screen, attributes->visual);
    if (!visual || visual->Type->_class != XCB_VISUAL_CLASS_TRUE_COLOR ||
        !IsRGB32(ImageLayout(Connection, *visual)))
        return std::nullopt;
    return visual->Depth;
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

bool TX11WindowSystem::PickerNeedsWindowManager() const
{
    if (!FManagedPicker)
        FManagedPicker = IsXWayland(FConnection) && WindowManagerName(FConnection) == "KWin";
    return *FManagedPicker;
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
    // A window keeps its visual for as long as it lives, and the picker keeps the panel's.
    if (window != FCheckedWindow) {
        FCheckedWindow = window;
        FCheckedDepth = RGB32Depth(FConnection, window);
    }
    if (Content.format() != QImage::Format_RGB32 || Content.isNull() || !FCheckedDepth)
        return;
    const uint8_t depth = *FCheckedDepth;
    const xcb_pixmap_t pixmap = xcb_generate_id(FConnection);
    xcb_create_pixmap(FConnection, depth, pixmap, window, uint16_t(Content.width()),
                      uint16_t(Content.height()));
    const xcb_gcontext_t context = xcb_generate_id(FConnection);
    xcb_create_gc(FConnection, context, pixmap, 0, nullptr);
    const int bandRows = int(std::max<qsizetype>(1, PutBandBytes / Content.bytesPerLine()));
    for (int top = 0; top < Content.height(); top += bandRows) {
        const int rows = std::min(bandRows, Content.height() - top);
        xcb_put_image(FConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, context,
                      uint16_t(Content.width()), uint16_t(rows), 0, int16_t(top), 0, depth,
                      uint32_t(Content.bytesPerLine() * rows), Content.constScanLine(top));
    }
    xcb_free_gc(FConnection, context);
    xcb_change_window_attributes(FConnection, window, XCB_CW_BACK_PIXMAP, &pixmap);
    // The window holds on to its background; the program needs no name for it.
    xcb_free_pixmap(FConnection, pixmap);
    xcb_flush(FConnection);
}
