#pragma once
// The pick on an X server: the root window holds the whole desktop, the pointer can be read and
// moved, and the window manager can be asked to skip its animations. The capture goes over Qt's
// own connection where Qt runs on X11, so that its segment can be put on the picker's window in
// order with Qt's requests for it.
#include <chrono>
#include <memory>

#include "capture/PickPlatform.h"

class TX11DesktopCapture;

class TX11PickPlatform final : public TPickPlatform {
public:
    TX11PickPlatform();
    ~TX11PickPlatform() override;

    // Copies the monitors' bounding rectangle, in Qt's layout, from the root at once, or takes
    // the copy made while BroadcastRepaint waited just before; the capture is set up at the
    // first one and kept.
    void CaptureDesktop(TCaptureDone Done) override;
    std::optional<QPoint> PointerPosition() const override;
    bool MovePointer(QPoint Device) override;
    void SetTransitionsDisabled(QWindow& Window, bool Disabled) override;
    // Copies the desktop while it waits, as soon as the screen has been quiet for a moment, so
    // that the capture asked for next is ready when the wait ends.
    void BroadcastRepaint(QWindow& HiddenWindow) override;
    bool PutsPictures(QWindow& Window) override;
    bool CanPutPicture(QWindow& Window, const QImage& Picture) override;
    void PutPicture(QWindow& Window, const QImage& Picture, const QRect& Rect) override;
    void PrepareCapture() override;
    void ReleaseCapture() override;

private:
    using TClock = std::chrono::steady_clock;

    void CaptureInto(TCaptureResult& Result);
    QRect CaptureRect(const QRect& MonitorsBound);

    std::unique_ptr<TX11DesktopCapture> FCapture;
    // The picture taken while BroadcastRepaint waited, after which nothing was drawn, and when
    // the wait ended.
    std::optional<TCaptureResult> FSettled;
    TClock::time_point FSettledAt;
};

// The part of the root that the desktop's monitors cover: their bounding rectangle, cut to the
// root; the whole root when no monitor lies on it.
QRect X11CaptureRect(const QRect& MonitorsBound, const QRect& Root);
