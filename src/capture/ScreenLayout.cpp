/*
 * Turns Qt's screen list into one layout in device pixels and answers placement questions from it.
 * CurrentScreenLayout takes the snapshot; MonitorRatio, MonitorRectAt and InfoPanelPlace work only
 * on the layout passed in, while DevicePointFromGlobal asks Qt about its screens at each call.
 */
#include "capture/ScreenLayout.h"

#include <cmath>

#include <QGuiApplication>
#include <QScreen>

namespace {

QRect DeviceRect(const QScreen& Screen)
{
    // A screen of 1280x720 at (1920, 0) with ratio 1.5 becomes 1920x1080, still at (1920, 0).
    const QRect logical = Screen.geometry();
    const qreal ratio = Screen.devicePixelRatio();
    return QRect(logical.topLeft(),
                 QSize(int(std::lround(logical.width() * ratio)),
                       int(std::lround(logical.height() * ratio))));
}

// QRect::right() and bottom() are inclusive; the placement rule compares exclusive edges.
int ExclusiveRight(const QRect& R)
{
    return R.left() + R.width();
}

int ExclusiveBottom(const QRect& R)
{
    return R.top() + R.height();
}

} // namespace

TScreenLayout CurrentScreenLayout()
{
    TScreenLayout layout;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect monitor = DeviceRect(*screen);
        layout.Monitors.append(monitor);
        // Uniting with a null rectangle gives the other one, so the first monitor does not stretch
        // the desktop to the origin.
        layout.Desktop = layout.Desktop.united(monitor);
    }
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        layout.PixelRatio = primary->devicePixelRatio();
    return layout;
}

qreal MonitorRatio(const TScreenLayout& Layout, qsizetype Index)
{
    return Index >= 0 && Index < Layout.MonitorRatios.size() ? Layout.MonitorRatios[Index]
                                                             : Layout.PixelRatio;
}

QRect MonitorRectAt(const TScreenLayout& Layout, QPoint Point)
{
    if (Layout.Monitors.size() > 1) {
        for (const QRect& monitor : Layout.Monitors) {
            if (monitor.contains(Point))
                return monitor;
        }
    }
    return Layout.Desktop;
}

QPoint InfoPanelPlace(const TScreenLayout& Layout, QPoint Point, QPoint PicturePoint,
                      QSize PanelSize)
{
    // The fit is tested at the screen position, the result built from the picture position. On a
    // monitor ending at 1920, a panel 200 wide still fits right of x = 1712; at 1713 it flips to
    // 208 left of the pointer.
    const QRect monitor = MonitorRectAt(Layout, Point);
    const int left = Point.x() + 8 + PanelSize.width() <= ExclusiveRight(monitor)
        ? PicturePoint.x() + 8
        : PicturePoint.x() - (PanelSize.width() + 8);
    const int top = Point.y() + 8 + PanelSize.height() <= ExclusiveBottom(monitor)
        ? PicturePoint.y() + 8
        : PicturePoint.y() - (PanelSize.height() + 8);
    return QPoint(left, top);
}

QPoint DevicePointFromGlobal(QPointF Global)
{
    const QScreen* screen = QGuiApplication::screenAt(Global.toPoint());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return Global.toPoint();
    const QPointF origin = screen->geometry().topLeft();
    const QPointF device = (Global - origin) * screen->devicePixelRatio() + origin;
    // Halves round upwards on negative coordinates too: -2.5 becomes -2, where lround would give
    // -3.
    return QPoint(int(std::floor(device.x() + 0.5)), int(std::floor(device.y() + 0.5)));
}
