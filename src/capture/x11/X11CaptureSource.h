#pragma once
// The picture of an X server's desktop: the monitors' bounding rectangle, in Qt's layout,
// copied from the root by the server into a pixmap of its own, over Qt's own connection so
// that the picker's window can show it in order with Qt's requests for that window.
#include <memory>

#include "capture/CaptureSource.h"

struct xcb_connection_t;
class TX11DesktopCapture;

class TX11CaptureSource final : public TCaptureSource {
public:
    // Connection (Qt's) must outlive the source; with none, the source opens its own.
    explicit TX11CaptureSource(xcb_connection_t* Connection);
    ~TX11CaptureSource() override;

    // Set up at the first capture and kept.
    void Capture(TCaptureDone Done) override;
    bool AnswersAtOnce() const override { return true; }
    // Over Qt's own connection.
    bool PicturesShowThemselves() const override { return FConnection != nullptr; }

private:
    xcb_connection_t* FConnection;
    std::unique_ptr<TX11DesktopCapture> FCapture;
};

// The part of the root that the desktop's monitors cover: their bounding rectangle, cut to the
// root; the whole root when no monitor lies on it.
QRect X11CaptureRect(const QRect& MonitorsBound, const QRect& Root);
