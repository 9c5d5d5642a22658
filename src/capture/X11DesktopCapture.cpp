/*
 * Copies a rectangle of the X root window into a QImage, through shared memory where that works
 * and over the connection otherwise. The constructor finds the root's pixel layout and makes a
 * converter when it is not RGB32. CaptureRect tries CaptureShared and falls back to CapturePlain;
 * PrepareSegment can set the segment up beforehand, and PutPicture draws a picture still lying in
 * the segment onto a window. An unconverted shared picture points straight into the segment, which
 * is therefore reused only when no image shows it.
 */
#include "capture/X11DesktopCapture.h"

#include <cstdlib>
#include <iterator>
#include <string>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include "base/Exception.h"

namespace {

// xcb allocates replies with malloc, so they must go through free, not delete.
template <class T>
struct TFreeReply {
    void operator()(T* Reply) const { std::free(Reply); }
};
template <class T>
using TReply = std::unique_ptr<T, TFreeReply<T>>;

constexpr uint32_t AllPlanes = ~0u;

xcb_screen_t* ScreenOf(xcb_connection_t* Connection, int Number)
{
    // Number counts down to 0 along the list, so 1 gives the second screen. A negative number or
    // one past the end gives null.
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(Connection));
    for (; it.rem > 0; xcb_screen_next(&it), --Number) {
        if (Number == 0)
            return it.data;
    }
    return nullptr;
}

const xcb_visualtype_t* VisualOf(const xcb_screen_t& Screen, uint32_t Id)
{
    // The server lists visuals grouped by depth, so each depth's list has to be searched.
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
        // Indexed by the X protocol's class numbers, 0 for StaticGray to 3 for PseudoColor.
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
    // Zero marks that no format was found. The pixel size must come from the server's format list,
    // as it can differ from the depth: depth 24 is commonly stored in 32 bits.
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

bool ServerOffersSharedMemory(xcb_connection_t* Connection)
{
    // This check has to come first: xcb shuts down a connection on which a request of an absent
    // extension is made.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(Connection, &xcb_shm_id);
    if (extension == nullptr || !extension->present)
        return false;
    // Any reply will do, whatever the version. Whether the server can really attach a segment
    // shows only in EnsureSegment.
    TReply<xcb_shm_query_version_reply_t> version(
        xcb_shm_query_version_reply(Connection, xcb_shm_query_version(Connection), nullptr));
    return version != nullptr;
}

// The screen that $DISPLAY names, as xcb_connect chooses it.
int DisplayScreenNumber()
{
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    // The null name stands for $DISPLAY; \":0.1\" gives screen 1. Zero means the name could not be
    // parsed, and then no host was allocated.
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        return 0;
    std::free(host);
    return screen;
}

} // namespace

// The shared memory stays mapped until the last image showing it is gone, which may be after
// the server's attachment was dropped or the connection closed.
struct TX11DesktopCapture::TSegment {
    // Owned jointly by FSegment and by each image made from it; the last one to let go unmaps the
    // memory.
    uint8_t* Data = nullptr;
    ~TSegment()
    {
        if (Data != nullptr)
            shmdt(Data);
    }
};

TX11DesktopCapture::TX11DesktopCapture(TCaptureTransport Transport, xcb_connection_t* Connection)
{
    int screenNumber = 0;
    // A connection passed in stays the caller's and is never closed here. It does not tell its
    // default screen, so the number is taken from $DISPLAY.
    if (Connection != nullptr) {
        FConnection = Connection;
        FOwnsConnection = false;
        screenNumber = DisplayScreenNumber();
    } else {
        FConnection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(FConnection)) {
            xcb_disconnect(FConnection);
            throw Exception("Cannot open the X display");
        }
    }
    // The destructor does not run when a constructor throws, so a connection opened above has to
    // be closed here.
    try {
        const xcb_screen_t* screen = ScreenOf(FConnection, screenNumber);
        if (screen == nullptr)
            throw Exception("The X display has no screen " + std::to_string(screenNumber));
        FLayout = RootLayout(FConnection, *screen);
        // From here on, a null FConverter means that captured pixels can be used as they lie.
        if (!IsRGB32(FLayout))
            FConverter = std::make_unique<TPixelConverter>(FLayout);
        FRoot = screen->root;
        FRootVisual = screen->root_visual;
        FRootDepth = screen->root_depth;
    } catch (...) {
        if (FOwnsConnection)
            xcb_disconnect(FConnection);
        throw;
    }
    FSharedMemory = Transport == TCaptureTransport::ctSharedMemoryWhenOffered &&
        ServerOffersSharedMemory(FConnection);
}

TX11DesktopCapture::~TX11DesktopCapture()
{
    // Detaching the segment and freeing the graphics context both need the connection, so they
    // come before it is closed. On a borrowed connection, which lives on, they would otherwise
    // stay with the server.
    DropSegment();
    if (FPutContext != 0)
        xcb_free_gc(FConnection, FPutContext);
    if (FOwnsConnection)
        xcb_disconnect(FConnection);
}

bool TX11DesktopCapture::UsesSharedMemory() const
{
    return FSharedMemory;
}

void TX11DesktopCapture::CaptureRect(QImage& Image, const QRect& Rect)
{
    // Letting go of the caller's previous picture first lets its segment be reused.
    Image = QImage();
    // The size is read from the server each time, as the desktop may have been resized. A request
    // reaching outside the root would only bring an error.
    if (Rect.isEmpty() || !RootRect().contains(Rect))
        throw Exception("The desktop lies outside the X screen");
    // False here is no failure of the capture: the plain way still follows, and only that one
    // throws.
    if (FSharedMemory && CaptureShared(Image, Rect))
        return;
    CapturePlain(Image, Rect);
}

void TX11DesktopCapture::PrepareSegment(const QRect& Rect)
{
    if (!FSharedMemory || Rect.isEmpty() || !RootRect().contains(Rect))
        return;
    // A picture still shows the segment, so a capture now would have to replace it with a new one.
    if (FSegment != nullptr && FSegment.use_count() > 1)
        return;
    // This picture is thrown away on return. Without other owners, the segment then stands ready
    // for the next CaptureRect of the same size.
    QImage warm;
    if (!CaptureShared(warm, Rect))
        return;
    // Reading a byte of every page maps the segment into this process too; the picker's first
    // paint would otherwise take one page fault per page.
    const long page = sysconf(_SC_PAGESIZE);
    // Volatile keeps the compiler from removing reads whose result is not used.
    volatile uint8_t sink = 0;
    // With pages of 4096 bytes, a 1920x1080 picture of 4 bytes per pixel takes 2025 reads.
    for (qsizetype at = 0; at < warm.sizeInBytes(); at += page)
        sink = sink + warm.constBits()[at];
}

void TX11DesktopCapture::ReleaseSegment()
{
    // Images that still show the segment stay valid, as each holds its own share of the memory.
    DropSegment();
}

bool TX11DesktopCapture::ShowsSegment(const QImage& Picture) const
{
    // The picture is known by its address: it must start at the segment's first byte and have its
    // full size. A copy with pixels of its own, or a part of the picture, does not pass.
    return FSegment != nullptr && FSegmentId != 0 && !Picture.isNull() &&
        Picture.constBits() == FSegment->Data && Picture.size() == FSegmentSize;
}

// A window keeps its visual for as long as it lives, and the picker keeps its window, so the
// server is asked once.
bool TX11DesktopCapture::CanPutOn(uint32_t Window)
{
    // Converted pictures do not lie in the segment, so there would be nothing for the server to
    // put.
    if (!FSharedMemory || FConverter != nullptr)
        return false;
    // A failed query is not remembered, so the next call asks again.
    if (Window != FCheckedWindow) {
        TReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            FConnection, xcb_get_window_attributes(FConnection, Window), nullptr));
        if (attributes == nullptr)
            return false;
        FCheckedWindow = Window;
        // The segment holds pixels in the root's format, which a window of another visual could
        // show in wrong colours or refuse.
        FCheckedWindowHasRootVisual = attributes->visual == FRootVisual;
    }
    return FCheckedWindowHasRootVisual;
}

void TX11DesktopCapture::PutPicture(const QImage& Picture, uint32_t Window, const QRect& Rect)
{
    const QRect put = Rect.intersected(Picture.rect());
    if (put.isEmpty() || !ShowsSegment(Picture))
        return;
    // Made at the first put and kept. A context made for the root serves any window of the same
    // root and depth.
    if (FPutContext == 0) {
        FPutContext = xcb_generate_id(FConnection);
        xcb_create_gc(FConnection, FPutContext, FRoot, 0, nullptr);
    }
    // Rect gives the place in the picture and in the window alike: a part at (100, 50) is drawn at
    // (100, 50). No completion event is requested; a later capture on this connection is handled
    // after this put, so it cannot overwrite the pixels too early.
    xcb_shm_put_image(FConnection, Window, FPutContext, uint16_t(FSegmentSize.width()),
                      uint16_t(FSegmentSize.height()), uint16_t(put.x()), uint16_t(put.y()),
                      uint16_t(put.width()), uint16_t(put.height()), int16_t(put.x()),
                      int16_t(put.y()), FRootDepth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, FSegmentId, 0);
    xcb_flush(FConnection);
}

QRect TX11DesktopCapture::RootRect() const
{
    TReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, FRoot), nullptr));
    if (geometry == nullptr)
        throw Exception("Cannot read the size of the X desktop");
    return QRect(0, 0, geometry->width, geometry->height);
}

bool TX11DesktopCapture::CaptureShared(QImage& Image, const QRect& Rect)
{
    const QSize size = Rect.size();
    // Must come first, since it sets FSegment and FSegmentId for the request below.
    if (!EnsureSegment(size))
        return false;
    xcb_shm_get_image_cookie_t cookie = xcb_shm_get_image(
        FConnection, FRoot, int16_t(Rect.x()), int16_t(Rect.y()), uint16_t(size.width()),
        uint16_t(size.height()), AllPlanes, XCB_IMAGE_FORMAT_Z_PIXMAP, FSegmentId, 0);
    TReply<xcb_shm_get_image_reply_t> reply(xcb_shm_get_image_reply(FConnection, cookie, nullptr));
    // A refused request leaves FSharedMemory set, so the next capture tries shared memory again.
    if (reply == nullptr)
        return false;

    if (FConverter != nullptr) {
        // The segment is free again as soon as its pixels are converted.
        Image = FConverter->ToRGB32(FSegment->Data, size);
        return true;
    }
    // A second owner on the heap, deleted by the image's cleanup function once its last copy is
    // gone. Until then use_count is above 1 and EnsureSegment will not hand the same memory to a
    // new capture.
    auto* keepAlive = new std::shared_ptr<TSegment>(FSegment);
    Image = QImage(
        FSegment->Data, size.width(), size.height(), RowStride(FLayout, size.width()),
        QImage::Format_RGB32,
        [](void* Info) { delete static_cast<std::shared_ptr<TSegment>*>(Info); }, keepAlive);
    return true;
}

void TX11DesktopCapture::CapturePlain(QImage& Image, const QRect& Rect)
{
    const QSize size = Rect.size();
    xcb_get_image_cookie_t cookie = xcb_get_image(
        FConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, FRoot, int16_t(Rect.x()), int16_t(Rect.y()),
        uint16_t(size.width()), uint16_t(size.height()), AllPlanes);
    TReply<xcb_get_image_reply_t> reply(xcb_get_image_reply(FConnection, cookie, nullptr));
    const qsizetype stride = RowStride(FLayout, size.width());
    // A reply shorter than the rows need would let the image read past its end.
    if (reply == nullptr || xcb_get_image_data_length(reply.get()) < stride * size.height())
        throw Exception("Cannot copy the X desktop");
    if (FConverter != nullptr) {
        Image = FConverter->ToRGB32(xcb_get_image_data(reply.get()), size);
        return;
    }
    // The reply already holds the pixels in the image's layout, so it becomes the image.
    Image = QImage(xcb_get_image_data(reply.get()), size.width(), size.height(), stride,
                   QImage::Format_RGB32, std::free, reply.get());
    reply.release(); // NOLINT(bugprone-unused-return-value): the image frees it from now on
}

bool TX11DesktopCapture::EnsureSegment(QSize Size)
{
    // Reuse needs the same size and no other owner; otherwise a new capture would change the
    // pixels under a picture still in use.
    if (FSegment != nullptr && FSegmentSize == Size && FSegment.use_count() == 1)
        return true;
    DropSegment();

    const size_t bytes = size_t(RowStride(FLayout, Size.width())) * size_t(Size.height());
    // Each failure below clears FSharedMemory, so later captures go straight to CapturePlain
    // instead of trying again.
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id == -1) {
        FSharedMemory = false;
        return false;
    }
    void* data = shmat(id, nullptr, 0);
    // shmat reports failure as -1, not as null.
    if (data == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        FSharedMemory = false;
        return false;
    }
    const uint32_t segmentId = xcb_generate_id(FConnection);
    // The checked request waits for the server's answer. A server that cannot reach this memory,
    // such as one on another machine, refuses here.
    xcb_generic_error_t* error = xcb_request_check(
        FConnection, xcb_shm_attach_checked(FConnection, segmentId, uint32_t(id), 0));
    // Once both sides are attached, the segment can be marked for removal: the system frees it
    // when the last attachment goes, also when the program dies.
    shmctl(id, IPC_RMID, nullptr);
    if (error != nullptr) {
        std::free(error);
        // No TSegment owns the mapping yet, so it has to be undone by hand.
        shmdt(data);
        FSharedMemory = false;
        return false;
    }

    FSegment = std::make_shared<TSegment>();
    FSegment->Data = static_cast<uint8_t*>(data);
    FSegmentId = segmentId;
    FSegmentSize = Size;
    return true;
}

void TX11DesktopCapture::DropSegment()
{
    // An id of 0 means that nothing is attached. The server handles the detach after any put sent
    // before it, so that drawing is still completed.
    if (FSegmentId != 0) {
        xcb_shm_detach(FConnection, FSegmentId);
        xcb_flush(FConnection);
    }
    FSegmentId = 0;
    // Gives up only this object's share; the memory stays mapped while an image shows it.
    FSegment.reset();
    FSegmentSize = QSize();
}
