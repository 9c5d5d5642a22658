/*
 * Builds a known picture on the X root and gives the tests the means to compare a capture with it.
 * The constructor opens a connection, learns the server's pixel layout, has Show fill a pixmap and
 * then maps a window whose background is that pixmap. Show computes two results from one pattern,
 * the bytes sent to the server and FExpected, so both rest on the layout that ReadLayout stored
 * beforehand. The free functions at the end fetch pixels through the capture code and reduce a
 * comparison to one line of text.
 */
#include "capture/RootPattern.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <xcb/xcb.h>

#include "capture/x11/X11DesktopCapture.h"

// The X >> 8 term keeps the pattern from repeating every 256 columns: (0, 0) gives (0, 0, 0) and
// (256, 0) gives (0, 31, 0), where red and blue alone would be equal. A capture shifted by 256
// pixels therefore still shows up.
QRgb StandardPattern(int X, int Y)
{
    return qRgb((X * 7 + Y) & 0xFF, (Y * 5 + (X >> 8) * 31) & 0xFF, (X ^ (Y * 3)) & 0xFF);
}

namespace {

// The result points into the setup data that the connection owns, so it must not be used after
// xcb_disconnect.
const xcb_visualtype_t& RootVisual(const xcb_screen_t& Screen)
{
    for (xcb_depth_iterator_t d = xcb_screen_allowed_depths_iterator(&Screen); d.rem > 0;
         xcb_depth_next(&d)) {
        for (xcb_visualtype_iterator_t v = xcb_depth_visuals_iterator(d.data); v.rem > 0;
             xcb_visualtype_next(&v)) {
            if (v.data->visual_id == Screen.root_visual)
                return *v.data;
        }
    }
    throw std::runtime_error("the X display does not list its root visual");
}

} // namespace

int RootVisualClass()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        // xcb_connect hands back an object even when it fails, and that object has to be released
        // as well.
        xcb_disconnect(connection);
        throw std::runtime_error("no X display");
    }
    // The class is copied out as a number here because the visual is gone once the connection
    // closes.
    const int visualClass =
        RootVisual(*xcb_setup_roots_iterator(xcb_get_setup(connection)).data)._class;
    xcb_disconnect(connection);
    return visualClass;
}

// FConnection and FDepth must be set before the call, since the pixel format is looked up by
// depth.
void TRootPattern::ReadLayout(const xcb_screen_t& Screen, int Width)
{
    const xcb_setup_t* setup = xcb_get_setup(FConnection);
    FMostSignificantFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    int pad = 32;
    for (xcb_format_iterator_t f = xcb_setup_pixmap_formats_iterator(setup); f.rem > 0;
         xcb_format_next(&f)) {
        if (f.data->depth == FDepth) {
            FBytesPerPixel = f.data->bits_per_pixel / 8;
            pad = f.data->scanline_pad;
        }
    }
    const int bits = Width * FBytesPerPixel * 8;
    // Rounds a row up to the server's scanline pad. With 5 pixels of 16 bits and a pad of 32, 80
    // bits become 96, so the stride is 12 bytes and not 10.
    FRowStride = (bits + pad - 1) / pad * pad / 8;

    const xcb_visualtype_t& visual = RootVisual(Screen);
    const uint32_t masks[3] = {visual.red_mask, visual.green_mask, visual.blue_mask};
    // Splits each mask into its position and its largest value: 0xF800 gives a shift of 11 and a
    // maximum of 31.
    for (int i = 0; i < 3; ++i)
        FChannels[i] = {std::countr_zero(masks[i]), masks[i] >> std::countr_zero(masks[i])};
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
    FDepth = screen->root_depth;

    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, FRoot), nullptr);
    const uint16_t w = geometry->width;
    const uint16_t h = geometry->height;
    std::free(geometry);
    ReadLayout(*screen, w);

    FPixmap = xcb_generate_id(FConnection);
    xcb_create_pixmap(FConnection, screen->root_depth, FPixmap, FRoot, w, h);
    FGC = xcb_generate_id(FConnection);
    xcb_create_gc(FConnection, FGC, FPixmap, 0, nullptr);

    FWindow = xcb_generate_id(FConnection);
    // The values must stand in the order of their mask bits, the background pixmap before
    // override-redirect. Override-redirect keeps a window manager from moving or framing the
    // window.
    const uint32_t values[] = {FPixmap, 1};
    xcb_create_window(FConnection, XCB_COPY_FROM_PARENT, FWindow, FRoot, 0, 0, w, h, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT, values);
    // Show takes the picture's size from FExpected, so the image has to exist before the first
    // call.
    FExpected = QImage(w, h, QImage::Format_RGB32);
    Show(Pattern);
    xcb_map_window(FConnection, FWindow);
    // The server handles a connection's requests in order, so waiting for this otherwise unused
    // reply means that the requests before it have been carried out.
    std::free(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
}

TRootPattern::~TRootPattern()
{
    xcb_destroy_window(FConnection, FWindow);
    xcb_free_gc(FConnection, FGC);
    xcb_free_pixmap(FConnection, FPixmap);
    // Waits until the server has removed the window, so that the next test does not start with
    // this pattern still on the screen.
    std::free(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
    xcb_disconnect(FConnection);
}

void TRootPattern::Show(const TPatternFunction& Pattern)
{
    const int w = FExpected.width();
    const int h = FExpected.height();
    std::vector<uint8_t> stored(size_t(FRowStride) * size_t(h));
    for (int y = 0; y < h; ++y) {
        // The non-const scanLine detaches FExpected, so a copy of Expected() that a test took
        // earlier keeps the old pattern.
        auto* row = reinterpret_cast<QRgb*>(FExpected.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb colour = Pattern(x, y);
            const int values[3] = {qRed(colour), qGreen(colour), qBlue(colour)};
            uint32_t pixel = 0;
            int expected[3];
            for (int i = 0; i < 3; ++i) {
                // The nearest channel value, and that value back in 8 bits, both rounded.
                const uint32_t max = FChannels[i].Max;
                // With a maximum of 31, the value 100 becomes (6200 + 255) / 510 = 12, and the
                // line for expected turns 12 back into 6151 / 62 = 99. With a maximum of 255 both
                // steps leave the value unchanged.
                const uint32_t value = (uint32_t(values[i]) * max * 2 + 255) / 510;
                pixel |= value << FChannels[i].Shift;
                expected[i] = int((value * 510 + max) / (2 * max));
            }
            row[x] = qRgb(expected[0], expected[1], expected[2]);
            uint8_t* bytes =
                stored.data() + size_t(FRowStride) * size_t(y) + size_t(x) * size_t(FBytesPerPixel);
            for (int b = 0; b < FBytesPerPixel; ++b) {
                // For four bytes the first one takes shift 24 when the most significant byte comes
                // first, and shift 0 otherwise.
                const int shift = 8 * (FMostSignificantFirst ? FBytesPerPixel - 1 - b : b);
                bytes[b] = uint8_t(pixel >> shift);
            }
        }
    }
    // Requests are limited in size; the picture goes up in strips of whole rows.
    const size_t limit = size_t(xcb_get_maximum_request_length(FConnection)) * 4 - 64;
    const int rowsPerStrip = std::max(1, int(limit / size_t(FRowStride)));
    for (int top = 0; top < h; top += rowsPerStrip) {
        const int rows = std::min(rowsPerStrip, h - top);
        xcb_put_image(FConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, FPixmap, FGC, uint16_t(w),
                      uint16_t(rows), 0, int16_t(top), 0, FDepth,
                      uint32_t(size_t(FRowStride) * rows),
                      stored.data() + size_t(FRowStride) * size_t(top));
    }
    // Zero width and height mean the rest of the window, here all of it, which the server repaints
    // from the background pixmap. Before the window is mapped this has no effect.
    xcb_clear_area(FConnection, 0, FWindow, 0, 0, 0, 0);
    std::free(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
}

// Both images must have 32-bit pixels, because the rows are read as QRgb. Sizes are compared
// first, so the loops stay inside both images, and the padding byte is masked out.
std::string FirstDifference(const QImage& Expected, const QImage& Actual)
{
    if (Expected.size() != Actual.size()) {
        return "size " + std::to_string(Actual.width()) + "x" + std::to_string(Actual.height()) +
            ", expected " + std::to_string(Expected.width()) + "x" +
            std::to_string(Expected.height());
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

QImage ScreenShows(const QRect& Rect)
{
    TX11DesktopCapture screen;
    return WholePicture(*screen.CaptureRect(Rect.isNull() ? screen.RootRect() : Rect));
}

QImage WholePicture(const TPicture& Picture)
{
    return Picture.Read(QRect(QPoint(0, 0), Picture.Size())).Pixels;
}
