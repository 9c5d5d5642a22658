/*
 * Converts the picture up front; captures then share its pixels until one writes.
 */
#include "capture/FixedDesktopCapture.h"

TFixedDesktopCapture::TFixedDesktopCapture(const QImage& Picture)
    : FPicture(Picture.convertToFormat(QImage::Format_RGB32))
{
}

void TFixedDesktopCapture::CaptureDesktop(QImage& Image)
{
    Image = FPicture;
}
