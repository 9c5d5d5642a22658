#include "capture/x11/X11DesktopCapture.h"

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <QWindow>
#include <xcb/xcb.h>

#include "base/Exception.h"
#include "capture/x11/PixelLayout.h"
#include "capture/x11/QtX11Connection.h"
#include "capture/x11/X11Visuals.h"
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

// How the root's pixels come in a ZPixmap image. Only visuals whose pixel holds the colour
// itself (TrueColor, DirectColor) can be read without the colour map.
TPixelLayout RootLayout(xcb_connection_t* Connection, const xcb_screen_t& Screen)
{
    const std::optional<TX11Visual> visual = FindVisual(Screen, Screen.root_visual);
    if (!visual)
        throw Exception("The X display does not describe its root window's visual");
    const uint8_t visualClass = visual->Type->_class;
    if (visualClass != XCB_VISUAL_CLASS_TRUE_COLOR &&
        visualClass != XCB_VISUAL_CLASS_DIRECT_COLOR) {
        static const char* const names[] = {"StaticGray", "GrayScale", "StaticColor",
                                            "PseudoColor"};
        const char* name = visualClass < std::size(names) ? names[visualClass] : "unknown";
        throw Exception(
            std::string("The X display's root window has a ") + name +
            " visual; colours can be picked only from TrueColor and DirectColor screens");
    }
    const TPixelLayout layout = ImageLayout(Connection, *visual);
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
    int ScreenNumber = 0;
    uint8_t Depth = 0;
    TPixelLayout Layout;
    std::unique_ptr<TPixelConverter> Converter; // null where the server's rows are RGB32 already
    xcb_gcontext_t CopyContext = 0; // copies the root with its windows; 0 until the first
    xcb_atom_t CompositorSelection = XCB_ATOM_NONE; // _NET_WM_CM_Sn; none until asked
    // The last window asked about and whether it has the root's depth: a window keeps its
    // depth for as long as it lives, and the picker keeps its window.
    xcb_window_t CheckedWindow = 0;
    bool CheckedWindowHasRootDepth = false;

    ~TX11Root()
    {
        if (CopyContext != 0)
            xcb_free_gc(Connection, CopyContext);
        if (OwnsConnection)
            xcb_disconnect(Connection);
        else
            xcb_flush(Connection);
    }

    // True while a compositing manager runs: it shows a window only from what the window's
    // own pixels hold, so a window must be painted as it maps.
    bool CompositorRuns()
    {
        if (CompositorSelection == XCB_ATOM_NONE)
            CompositorSelection =
                InternAtom(Connection, ("_NET_WM_CM_S" + std::to_string(ScreenNumber)).c_str());
        TXcbReply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
            Connection, xcb_get_selection_owner(Connection, CompositorSelection), nullptr));
        return owner == nullptr || owner->owner != XCB_WINDOW_NONE;
    }
};

namespace {

// The desktop as the server keeps it in a pixmap of the root's depth. The server copies the
// root when the picture is first read or shown, not before, so that the copy is the screen
// the picker freezes. Where no compositing manager runs, a window with no background shows
// the screen as it is when it maps: the server is held to this program's requests from the
// copy until the picker's windows have mapped, so the screen they show is the copy, and the
// pixmap becomes their background only then, for what the server repaints later; the map
// itself draws nothing. Where a compositing manager runs, the windows get the pixmap as their
// background before they map, and the server paints it as they do.
class TX11ServerPicture final : public TPicture {
public:
    TX11ServerPicture(std::shared_ptr<TX11Root> Root, xcb_pixmap_t Pixmap, const QRect& Rect)
        : FRoot(std::move(Root)), FPixmap(Pixmap), FRect(Rect)
    {
    }
    ~TX11ServerPicture() override
    {
        Release();
        xcb_free_pixmap(FRoot->Connection, FPixmap);
        xcb_flush(FRoot->Connection);
    }
    TX11ServerPicture(const TX11ServerPicture&) = delete;
    TX11ServerPicture& operator=(const TX11ServerPicture&) = delete;

    QSize Size() const override { return FRect.size(); }

    // A pointer move reads a small square near the last one: the server is asked for a
    // block around it, and the moves that follow inside the block need no round trip.
    TPictureExcerpt Read(const QRect& Rect) const override
    {
        const QRect whole(QPoint(0, 0), FRect.size());
        const QRect part = Rect.intersected(whole);
        if (part.isEmpty())
            return {QImage(), part.topLeft()};
        if (!FBlockRect.contains(part) || FBlock.isNull()) {
            FBlockRect = part.adjusted(-BlockMargin, -BlockMargin, BlockMargin, BlockMargin)
                             .intersected(whole);
            FBlock = ReadFromServer(FBlockRect);
            if (FBlock.isNull())
                return {QImage(), part.topLeft()};
        }
        if (FBlockRect == part)
            return {FBlock, part.topLeft()};
        return {FBlock.copy(part.translated(-FBlockRect.topLeft())), part.topLeft()};
    }

    // A window of another connection could show the pixmap too, but only the program's own
    // connection keeps the background in order with the window's mapping. The background's
    // tiles start at the window's corner, so it must show the picture's.
    bool ShowIn(QWindow& Window, QPoint Origin) override
    {
        if (!Origin.isNull() || !SharesConnection(Window) || !HasRootDepth(Window))
            return false;
        const auto window = xcb_window_t(Window.winId());
        FShowing = true;
        if ((FCopied && !FHolding) || FRoot->CompositorRuns()) {
            Copy();
            SetBackground(window, FPixmap);
        } else {
            FBackgroundAfterMap.push_back(window);
        }
        return true;
    }

    void WillMap() override { Copy(); }

    void TakeNow() override { Copy(); }

    void ScreenStillShowsIt() override
    {
        if (!FCopied || FHolding)
            return;
        xcb_grab_server(FRoot->Connection);
        xcb_flush(FRoot->Connection);
        FHolding = true;
    }

    void Mapped() override
    {
        for (const xcb_window_t window : FBackgroundAfterMap)
            SetBackground(window, FPixmap);
        FBackgroundAfterMap.clear();
        Release();
    }

    void StopShowingIn(QWindow& Window) override
    {
        if (!SharesConnection(Window))
            return;
        const auto window = xcb_window_t(Window.winId());
        std::erase(FBackgroundAfterMap, window);
        SetBackground(window, XCB_BACK_PIXMAP_NONE);
    }

private:
    static constexpr int BlockMargin = 32;

    QImage ReadFromServer(const QRect& Part) const
    {
        Copy();
        xcb_connection_t* connection = FRoot->Connection;
        TXcbReply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, FPixmap, int16_t(Part.x()),
                          int16_t(Part.y()), uint16_t(Part.width()), uint16_t(Part.height()),
                          AllPlanes),
            nullptr));
        const qsizetype stride = RowStride(FRoot->Layout, Part.width());
        if (reply == nullptr || xcb_get_image_data_length(reply.get()) < stride * Part.height())
            return QImage();
        if (FRoot->Converter != nullptr)
            return FRoot->Converter->ToRGB32(xcb_get_image_data(reply.get()), Part.size());
        // The reply already holds the pixels in the image's layout, so it becomes the image.
        QImage pixels(xcb_get_image_data(reply.get()), Part.width(), Part.height(), stride,
                      QImage::Format_RGB32, std::free, reply.get());
        reply.release(); // NOLINT(bugprone-unused-return-value): the image frees it from now on
        return pixels;
    }

    bool SharesConnection(const QWindow& Window) const
    {
        return Window.handle() != nullptr && FRoot->Connection == QtX11Connection();
    }

    bool HasRootDepth(QWindow& Window) const
    {
        const auto window = xcb_window_t(Window.winId());
        if (window != FRoot->CheckedWindow) {
            xcb_connection_t* connection = FRoot->Connection;
            TXcbReply<xcb_get_geometry_reply_t> geometry(
                xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
            if (geometry == nullptr)
                return false;
            FRoot->CheckedWindow = window;
            FRoot->CheckedWindowHasRootDepth = geometry->depth == FRoot->Depth;
        }
        return FRoot->CheckedWindowHasRootDepth;
    }

    // The server's copy of the root, once; for a picture to be shown after it without a
    // background, the server attends to this program alone from now until the windows map.
    void Copy() const
    {
        if (FCopied)
            return;
        xcb_connection_t* connection = FRoot->Connection;
        if (FShowing && !FBackgroundAfterMap.empty()) {
            xcb_grab_server(connection);
            FHolding = true;
        }
        xcb_copy_area(connection, FRoot->Window, FPixmap, FRoot->CopyContext, int16_t(FRect.x()),
                      int16_t(FRect.y()), 0, 0, uint16_t(FRect.width()), uint16_t(FRect.height()));
        xcb_flush(connection);
        FCopied = true;
    }

    void Release() const
    {
        if (!FHolding)
            return;
        xcb_ungrab_server(FRoot->Connection);
        xcb_flush(FRoot->Connection);
        FHolding = false;
    }

    void SetBackground(xcb_window_t Window, xcb_pixmap_t Pixmap) const
    {
        xcb_change_window_attributes(FRoot->Connection, Window, XCB_CW_BACK_PIXMAP, &Pixmap);
        xcb_flush(FRoot->Connection);
    }

    std::shared_ptr<TX11Root> FRoot;
    xcb_pixmap_t FPixmap;
    QRect FRect; // of the root
    bool FShowing = false;
    std::vector<xcb_window_t> FBackgroundAfterMap;
    mutable bool FCopied = false;
    mutable bool FHolding = false; // the server grab from the copy until the windows map
    mutable QImage FBlock; // the last block read back, and where it lies in the picture
    mutable QRect FBlockRect;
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
    FRoot->ScreenNumber = screenNumber;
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
    // The server's memory may not hold another picture of the desktop.
    if (TXcbReply<xcb_generic_error_t> error{xcb_request_check(connection, created)})
        throw Exception("The X server has no room for a picture of the desktop");
    return std::make_shared<TX11ServerPicture>(FRoot, pixmap, Rect);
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
