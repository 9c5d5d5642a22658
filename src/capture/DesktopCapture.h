#pragma once
// A copy of the whole virtual desktop, taken once per pick; the picker reads only this copy.
#include <QImage>

class TDesktopCapture {
public:
    virtual ~TDesktopCapture() = default;

    // Replaces Image with the desktop as it is now: Format_RGB32, one pixel per device pixel,
    // pixel (0, 0) at the virtual desktop's top-left corner. The padding byte above blue, green
    // and red is not guaranteed to be 0xFF. Image may share memory with the back-end, which
    // reuses that memory for the next capture only when no other copy of the image is alive.
    // Throws Exception when the desktop cannot be read.
    virtual void CaptureDesktop(QImage& Image) = 0;
};
