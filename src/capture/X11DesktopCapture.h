#pragma once
// The X11 desktop: the root window, which spans every monitor, copied with one GetImage per
// capture over a connection of its own. Through MIT-SHM when the server offers it, into a
// shared segment kept from one capture to the next, because creating a segment costs as much
// as the shared transfer saves; otherwise the plain request, whose reply becomes the image.
#include <cstdint>
#include <memory>

#include <QSize>

#include "capture/DesktopCapture.h"

struct xcb_connection_t;

enum class TCaptureTransport : uint8_t {
    ctSharedMemoryWhenOffered,
    ctPlainRequest,
};

class TX11DesktopCapture final : public TDesktopCapture {
public:
    // Connects to $DISPLAY. Throws Exception when there is no display, or when its root window
    // is not TrueColor with 8 bits per channel in 32-bit pixels of this machine's byte order.
    explicit TX11DesktopCapture(TCaptureTransport Transport = TCaptureTransport::ctSharedMemoryWhenOffered);
    ~TX11DesktopCapture() override;
    TX11DesktopCapture(const TX11DesktopCapture&) = delete;
    TX11DesktopCapture& operator=(const TX11DesktopCapture&) = delete;

    // Keeps the shared segment while the desktop keeps its size and no older picture from it
    // is still alive; otherwise it makes a new one. Falls back to the plain request for good
    // when the server refuses to attach a segment (a server on another machine).
    void CaptureDesktop(QImage& Image) override;

    // True while captures go through MIT-SHM.
    bool UsesSharedMemory() const;

private:
    struct TSegment;

    QSize RootSize() const;
    bool CaptureShared(QImage& Image, QSize Size);
    void CapturePlain(QImage& Image, QSize Size);
    bool EnsureSegment(QSize Size);
    void DropSegment();

    xcb_connection_t* FConnection = nullptr;
    uint32_t FRoot = 0;
    bool FSharedMemory = false;
    std::shared_ptr<TSegment> FSegment;  // the mapping, shared with every image that shows it
    uint32_t FSegmentId = 0;             // the server's attachment of FSegment; 0 when none
    QSize FSegmentSize;
};
