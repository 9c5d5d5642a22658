#pragma once
// The X11 desktop: the root window, which spans every monitor, copied with one GetImage per
// capture, over a connection of its own or over the program's. Through MIT-SHM when the server
// offers it, into a shared segment kept from one capture to the next, because creating a
// segment costs as much as the shared transfer saves; otherwise the plain request. The segment
// or the reply becomes the picture where the root's pixels are Format_RGB32 already, and is
// converted otherwise. A picture still in the segment can be put on a window of the same
// connection by the server alone, without the program touching its pixels.
#include <cstdint>
#include <memory>

#include <QImage>
#include <QRect>
#include <QSize>

#include "capture/PixelLayout.h"

struct xcb_connection_t;

enum class TCaptureTransport : uint8_t {
    ctSharedMemoryWhenOffered,
    ctPlainRequest,
};

class TX11DesktopCapture final {
public:
    // Connects to $DISPLAY, or works over Connection, which must outlive the capture, when one is
    // given. Throws Exception when there is no display, or when its root window's visual is
    // neither TrueColor nor DirectColor or lays out its pixels in a way that TPixelConverter
    // cannot read.
    explicit TX11DesktopCapture(
        TCaptureTransport Transport = TCaptureTransport::ctSharedMemoryWhenOffered,
        xcb_connection_t* Connection = nullptr);
    ~TX11DesktopCapture();
    TX11DesktopCapture(const TX11DesktopCapture&) = delete;
    TX11DesktopCapture& operator=(const TX11DesktopCapture&) = delete;

    // Replaces Image with the root window's Rect (root coordinates, inside the root) as it is
    // now: Format_RGB32, pixel (0, 0) at Rect's top-left corner; the padding byte is not
    // guaranteed to be 0xFF. Where the root's pixels already are Format_RGB32, Image shares
    // memory with the capture, which reuses it for the next capture only when no other copy of
    // the image is alive; other layouts are converted into an image of its own, exactly for
    // 8-bit channels and scaled to 8 bits for the others (TPixelConverter). Keeps the segment
    // while the rectangle keeps its size and no older picture from it is still alive;
    // otherwise it makes a new one. Falls back to the plain request for good when the server
    // refuses to attach a segment (a server on another machine). Throws Exception when the
    // root cannot be read.
    void CaptureRect(QImage& Image, const QRect& Rect);

    // Makes the shared segment for captures of Rect's size ready ahead of them: made, attached
    // and its pages present on both sides, through one capture nobody sees. Does nothing
    // without MIT-SHM or while an older picture still holds the segment.
    void PrepareSegment(const QRect& Rect);
    // Gives the shared segment back (the pictures that still show it keep their memory).
    void ReleaseSegment();

    // True while captures go through the shared segment without conversion and Window (of
    // this connection) has the root's visual, so that the server can put them on it.
    bool CanPutOn(uint32_t Window);
    // True when Picture still shows this capture's shared segment.
    bool ShowsSegment(const QImage& Picture) const;
    // Has the server copy Rect of Picture from the shared segment to the same place in Window,
    // whose top-left corner shows the picture's; does nothing where ShowsSegment is false.
    void PutPicture(const QImage& Picture, uint32_t Window, const QRect& Rect);

    // The root window's rectangle.
    QRect RootRect() const;

    // True while captures go through MIT-SHM.
    bool UsesSharedMemory() const;

private:
    struct TSegment;

    bool CaptureShared(QImage& Image, const QRect& Rect);
    void CapturePlain(QImage& Image, const QRect& Rect);
    bool EnsureSegment(QSize Size);
    void DropSegment();

    xcb_connection_t* FConnection = nullptr;
    bool FOwnsConnection = true;
    uint32_t FRoot = 0;
    uint32_t FRootVisual = 0;
    uint8_t FRootDepth = 0;
    uint32_t FPutContext = 0; // the graphics context of the puts; 0 until the first
    uint32_t FCheckedWindow = 0; // the last window CanPutOn asked the server about
    bool FCheckedWindowHasRootVisual = false;
    TPixelLayout FLayout;
    std::unique_ptr<TPixelConverter> FConverter; // null where the server's rows are RGB32 already
    bool FSharedMemory = false;
    std::shared_ptr<TSegment> FSegment; // the mapping, shared with every image that shows it
    uint32_t FSegmentId = 0; // the server's attachment of FSegment; 0 when none
    QSize FSegmentSize;
};
