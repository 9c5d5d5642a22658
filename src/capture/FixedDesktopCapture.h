#pragma once
// A desktop that never changes: every capture gives the same picture. It lets the picker's
// sampling, magnifier and panel placement run without a display.
#include "capture/DesktopCapture.h"

class TFixedDesktopCapture final : public TDesktopCapture {
public:
    // Picture is converted to Format_RGB32 once.
    explicit TFixedDesktopCapture(const QImage& Picture);

    void CaptureDesktop(QImage& Image) override;

private:
    QImage FPicture;
};
