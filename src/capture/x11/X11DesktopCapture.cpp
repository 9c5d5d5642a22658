#include "capture/x11/X11DesktopCapture.h"

#include <iterator>
#include <string>

#include <QWindow>
#include <xcb/xcb.h>

#include "base/Exception.h"
#include "capture/x11/PixelLayout.h"
#include "capture/x11/QtX11Connection.h"
#include "capture/x11/XcbReplies.h"

namespace {

constexpr uint32_t AllPlanes = ~0u;

xcb_screen_t* ScreenOf(xcb_connection_t* Connection, int Number)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(Connection));
    for (; it.rem > 0; xcb_screen_next(&it), --Number) {
        if (Number == 0)
            return it.data;
    }
    return nullptr;
}

const xcb_visualtype_t* VisualOf(const xcb_screen_t& Screen, uint32_t Id)
{
    xcb_depth_iterator_t depth = xcb_screen_allowed_depths_iterator(&Screen);
    for (; depth.rem > 0; xcb_depth_next(&depth)) {
        xcb_visualtype_iterator_t visual = xcb_depth_visuals_iterator(depth.data);
        for (; visual.rem > 0; xcb_visualtype_next(&visual)) {
            if (visual.data->visual_id == Id)
                return visual.data;
        }
    }
    return nullptr;
}

// How the root's pixels come in a ZPixmap image. Only visuals whose pixel holds the colour
// itself (TrueColor, DirectColor) can be read without the colour map.
TPixelLayout RootLayout(xcb_connection_t* Connection, const xcb_screen_t& Screen)
{
    const xcb_visualtype_t* visual = VisualOf(Screen, Screen.root_visual);
    if (visual == nullptr)
        throw Exception("The X display does not describe its root window's visual");
    if (visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR &&
        visual->_class != XCB_VISUAL_CLASS_DIRECT_COLOR) {
        static const char* const names[] = {"StaticGray", "GrayScale", "StaticColor",
                                            "PseudoColor"};
        const char* name = visual->_class < std::size(names) ? names[visual->_class] : "unknown";
        throw Exception(
            std::string("The X display's root window has a ") + name +
            " visual; colours can be picked only from TrueColor and DirectColor screens");
    }

    const xcb_setup_t* setup = xcb_get_setup(Connection);
    TPixelLayout layout;
    layout.RedMask = visual->red_mask;
    layout.GreenMask = visual->green_mask;
    layout.BlueMask = visual->blue_mask;
    layout.MostSignificantByteFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    layout.BitsPerPixel = 0;
    xcb_format_iterator_t format = xcb_setup_pixmap_formats_iterator(setup);
    for (; format.rem > 0; xcb_format_next(&format)) {
        if (format.data->depth == Screen.root_depth) {
            layout.BitsPerPixel = format.data->bits_per_pixel;
            layout.ScanlinePad = format.data->scanline_pad;
        }
    }
    if (layout.BitsPerPixel == 0)
        throw Exception("The X display has no image format for its root window's depth");
    return layout;
}

// The screen that $DISPLAY names, as xcb_connect chooses it.
int DisplayScreenNumber()
{
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        return 0;
    std::free(host);
    return screen;
}

} // namespace

// The connection and what the pictures taken over it need to read their pixmaps back; shared
// with every picture, so that a picture may outlive the capture.
struct TX11Root {
    xcb_connection_t* Connection = nullptr;
    bool OwnsConnection = false;
    xcb_window_t Window = 0;
    uint8_t Depth = 0;
    TPixelLayout Layout;
    std::unique_ptr<TPixelConverter> Converter; // null where the server's rows are RGB32 already
    xcb_gcontext_t CopyContext = 0; // copies the root with its windows; 0 until the first

    ~TX11Root()
    {
        if (CopyContext != 0)
            xcb_free_gc(Connection, CopyContext);
        if (OwnsConnection)
            xcb_disconnect(Connection);
        else
            xcb_flush(Connection);
    }
};

namespace {

// The desktop as the server keeps it in a pixmap of the root's depth.
class TX11ServerPicture final : public TPicture {
public:
    TX11ServerPicture(std::shared_ptr<TX11Root> Root, xcb_pixmap_t Pixmap, QSize Size)
        : FRoot(std::move(Root)), FPixmap(Pixmap), FSize(Size)
    {
    }
    ~TX11ServerPicture() override
    {
        xcb_free_pixmap(FRoot->Connection, FPixmap);
        xcb_flush(FRoot->Connection);
    }
    TX11ServerPicture(const TX11ServerPicture&) = delete;
    TX11ServerPicture& operator=(const TX11ServerPicture&) = delete;

    QSize Size() const override { return FSize; }

    TPictureExcerpt Read(const QRect& Rect) const override
    {
        const QRect part = Rect.intersected(QRect(QPoint(0, 0), FSize));
        if (part.isEmpty())
            return {QImage(), part.topLeft()};
        xcb_connection_t* connection = FRoot->Connection;
        TXcbReply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, FPixmap, int16_t(part.x()),
                          int16_t(part.y()), uint16_t(part.width()), uint16_t(part.height()),
                          AllPlanes),
            nullptr));
        const qsizetype stride = RowStride(FRoot->Layout, part.width());
        if (reply == nullptr || xcb_get_image_data_length(reply.get()) < stride * part.height())
            return {QImage(), part.topLeft()};
        if (FRoot->Converter != nullptr)
            return {FRoot->Converter->ToRGB32(xcb_get_image_data(reply.get()), part.size()),
                    part.topLeft()};
        // The reply already holds the pixels in the image's layout, so it becomes the image.
        QImage pixels(xcb_get_image_data(reply.get()), part.width(), part.height(), stride,
                      QImage::Format_RGB32, std::free, reply.get());
        reply.release(); // NOLINT(bugprone-unused-return-value): the image frees it from now on
        return {std::move(pixels), part.topLeft()};
    }

    // A window of another connection could show the pixmap too, but only the program's own
    // connection keeps the background in order with the window's mapping. The background's
    // tiles start at the window's corner, so it must show the picture's.
    bool ShowIn(QWindow& Window, QPoint Origin) override
    {
        if (!Origin.isNull() || !SharesConnection(Window) || !HasRootDepth(Window))
            return false;
        SetBackground(Window, FPixmap);
        return true;
    }

    void StopShowingIn(QWindow& Window) override
    {
        if (SharesConnection(Window))
            SetBackground(Window, XCB_BACK_PIXMAP_NONE);
    }

private:
    bool SharesConnection(const QWindow& Window) const
    {
        return Window.handle() != nullptr && FRoot->Connection == QtX11Connection();
    }

    bool HasRootDepth(QWindow& Window) const
    {
        xcb_connection_t* connection = FRoot->Connection;
        TXcbReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(
            connection, xcb_get_geometry(connection, xcb_drawable_t(Window.winId())), nullptr));
        return geometry != nullptr && geometry->depth == FRoot->Depth;
    }

    void SetBackground(QWindow& Window, xcb_pixmap_t Pixmap) const
    {
        xcb_connection_t* connection = FRoot->Connection;
        const auto window = xcb_window_t(Window.winId());
        xcb_change_window_attributes(connection, window, XCB_CW_BACK_PIXMAP, &Pixmap);
        // A window on the screen shows its new background at once; a window yet to map shows
        // it as it maps.
        if (Window.isVisible() && Pixmap != XCB_BACK_PIXMAP_NONE)
            xcb_clear_area(connection, 0, window, 0, 0, 0, 0);
        xcb_flush(connection);
    }

    std::shared_ptr<TX11Root> FRoot;
    xcb_pixmap_t FPixmap;
    QSize FSize;
};

} // namespace

TX11DesktopCapture::TX11DesktopCapture(xcb_connection_t* Connection)
    : FRoot(std::make_shared<TX11Root>())
{
    int screenNumber = 0;
    if (Connection != nullptr) {
        FRoot->Connection = Connection;
        screenNumber = DisplayScreenNumber();
    } else {
        FRoot->Connection = xcb_connect(nullptr, &screenNumber);
        FRoot->OwnsConnection = true;
        if (xcb_connection_has_error(FRoot->Connection))
            throw Exception("Cannot open the X display");
    }
    const xcb_screen_t* screen = ScreenOf(FRoot->Connection, screenNumber);
    if (screen == nullptr)
        throw Exception("The X display has no screen " + std::to_string(screenNumber));
    FRoot->Layout = RootLayout(FRoot->Connection, *screen);
    if (!IsRGB32(FRoot->Layout))
        FRoot->Converter = std::make_unique<TPixelConverter>(FRoot->Layout);
    FRoot->Window = screen->root;
    FRoot->Depth = screen->root_depth;
}

TX11DesktopCapture::~TX11DesktopCapture() = default;

std::shared_ptr<TPicture> TX11DesktopCapture::CaptureRect(const QRect& Rect)
{
    if (Rect.isEmpty() || !RootRect().contains(Rect))
        throw Exception("The desktop lies outside the X screen");
    xcb_connection_t* connection = FRoot->Connection;
    if (FRoot->CopyContext == 0) {
        FRoot->CopyContext = xcb_generate_id(connection);
        const uint32_t values[] = {XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS, 0};
        xcb_create_gc(connection, FRoot->CopyContext, FRoot->Window,
                      XCB_GC_SUBWINDOW_MODE | XCB_GC_GRAPHICS_EXPOSURES, values);
    }
    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    const xcb_void_cookie_t created =
        xcb_create_pixmap_checked(connection, FRoot->Depth, pixmap, FRoot->Window,
                                  uint16_t(Rect.width()), uint16_t(Rect.height()));
    // The server's memory may not hold another picture of the desktop; the copy itself goes
    // out unchecked and runs while the program prepares the picker.
    if (TXcbReply<xcb_generic_error_t> error{xcb_request_check(connection, created)})
        throw Exception("The X server has no room for a picture of the desktop");
    xcb_copy_area(connection, FRoot->Window, pixmap, FRoot->CopyContext, int16_t(Rect.x()),
                  int16_t(Rect.y()), 0, 0, uint16_t(Rect.width()), uint16_t(Rect.height()));
    xcb_flush(connection);
    return std::make_shared<TX11ServerPicture>(FRoot, pixmap, Rect.size());
}

QRect TX11DesktopCapture::RootRect() const
{
    xcb_connection_t* connection = FRoot->Connection;
    TXcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, FRoot->Window), nullptr));
    if (geometry == nullptr)
        throw Exception("Cannot read the size of the X desktop");
    return QRect(0, 0, geometry->width, geometry->height);
}
