#include "capture/RootPattern.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <xcb/xcb.h>

QRgb StandardPattern(int X, int Y)
{
    return qRgb((X * 7 + Y) & 0xFF, (Y * 5 + (X >> 8) * 31) & 0xFF, (X ^ (Y * 3)) & 0xFF);
}

TRootPattern::TRootPattern(const TPatternFunction& Pattern)
{
    int screenNumber = 0;
    FConnection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(FConnection))
        throw std::runtime_error("no X display for the root pattern");
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(FConnection));
    for (; screenNumber > 0; --screenNumber)
        xcb_screen_next(&it);
    const xcb_screen_t* screen = it.data;
    FRoot = screen->root;

    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, FRoot), nullptr);
    const uint16_t w = geometry->width;
    const uint16_t h = geometry->height;
    std::free(geometry);

    FPixmap = xcb_generate_id(FConnection);
    xcb_create_pixmap(FConnection, screen->root_depth, FPixmap, FRoot, w, h);
    FGC = xcb_generate_id(FConnection);
    xcb_create_gc(FConnection, FGC, FPixmap, 0, nullptr);

    FWindow = xcb_generate_id(FConnection);
    const uint32_t values[] = {FPixmap, 1};
    xcb_create_window(FConnection, XCB_COPY_FROM_PARENT, FWindow, FRoot, 0, 0, w, h, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT, values);
    FExpected = QImage(w, h, QImage::Format_RGB32);
    Show(Pattern);
    xcb_map_window(FConnection, FWindow);
    std::free(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
}

TRootPattern::~TRootPattern()
{
    xcb_destroy_window(FConnection, FWindow);
    xcb_free_gc(FConnection, FGC);
    xcb_free_pixmap(FConnection, FPixmap);
    std::free(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
    xcb_disconnect(FConnection);
}

void TRootPattern::Show(const TPatternFunction& Pattern)
{
    const int w = FExpected.width();
    const int h = FExpected.height();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(FExpected.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = Pattern(x, y) | 0xFF000000;
    }
    // Requests are limited in size; the picture goes up in strips of whole rows.
    const size_t limit = size_t(xcb_get_maximum_request_length(FConnection)) * 4 - 64;
    const int rowsPerStrip = std::max(1, int(limit / (size_t(w) * 4)));
    for (int top = 0; top < h; top += rowsPerStrip) {
        const int rows = std::min(rowsPerStrip, h - top);
        xcb_put_image(FConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, FPixmap, FGC, uint16_t(w), uint16_t(rows), 0,
                      int16_t(top), 0, 24, uint32_t(size_t(w) * 4 * rows), FExpected.constScanLine(top));
    }
    xcb_clear_area(FConnection, 0, FWindow, 0, 0, 0, 0);
    std::free(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
}

std::string FirstDifference(const QImage& Expected, const QImage& Actual)
{
    if (Expected.size() != Actual.size()) {
        return "size " + std::to_string(Actual.width()) + "x" + std::to_string(Actual.height()) +
               ", expected " + std::to_string(Expected.width()) + "x" + std::to_string(Expected.height());
    }
    for (int y = 0; y < Expected.height(); ++y) {
        const auto* e = reinterpret_cast<const QRgb*>(Expected.constScanLine(y));
        const auto* a = reinterpret_cast<const QRgb*>(Actual.constScanLine(y));
        for (int x = 0; x < Expected.width(); ++x) {
            if (((e[x] ^ a[x]) & 0xFFFFFF) != 0) {
                char text[96];
                std::snprintf(text, sizeof text, "pixel (%d, %d) is %06X, expected %06X", x, y,
                              unsigned(a[x] & 0xFFFFFF), unsigned(e[x] & 0xFFFFFF));
                return text;
            }
        }
    }
    return {};
}
