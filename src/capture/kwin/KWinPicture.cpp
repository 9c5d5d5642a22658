/*
 * Joins one picture per screen into a single desktop picture. A lone screen that matches the
 * desktop exactly is passed on as it is; otherwise the screens are painted one by one onto an
 * RGB32 canvas.
 */
#include "capture/kwin/KWinPicture.h"

#include <QPainter>

TDesktopPicture KWinDesktopPicture(const QList<QImage>& Screens, const TScreenLayout& Layout)
{
    TDesktopPicture desktop;
    desktop.Layout = Layout;
    // One screen is the whole desktop: its picture is taken as it is, without a copy.
    if (Screens.size() == 1 && Layout.Monitors.size() == 1 &&
        Layout.Monitors.front() == Layout.Desktop &&
        Screens.front().size() == Layout.Desktop.size()) {
        desktop.Picture = std::make_shared<TMemoryPicture>(Screens.front());
        return desktop;
    }
    QImage whole(Layout.Desktop.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so areas that no monitor covers need a colour.
    whole.fill(Qt::black);
    {
        // The painter must end before the image is moved out below, hence the inner block.
        QPainter painter(&whole);
        // Each pixel copied as it is, not blended.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (qsizetype i = 0; i < Screens.size() && i < Layout.Monitors.size(); ++i) {
            // With the desktop starting at (-1920, 0), a monitor at (0, 0) is drawn at (1920, 0).
            const QRect monitor = Layout.Monitors[i].translated(-Layout.Desktop.topLeft());
            QImage screen = Screens[i];
            if (screen.size() != monitor.size()) {
                screen =
                    screen.scaled(monitor.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                desktop.Filtered.append(Layout.Monitors[i]);
            }
            painter.drawImage(monitor.topLeft(), screen);
        }
    }
    desktop.Picture = std::make_shared<TMemoryPicture>(std::move(whole));
    return desktop;
}
