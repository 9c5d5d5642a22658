#pragma once
// The monitors and the virtual desktop in device pixels, the unit of the captured picture.
// Where the device pixel ratio is 1 these are Qt's own screen coordinates.
#include <QList>
#include <QPoint>
#include <QRect>

struct TScreenLayout {
    QList<QRect> Monitors; // in Qt's order of QGuiApplication::screens()
    QRect Desktop; // the bounding rectangle of all monitors, the picture's rectangle
    qreal PixelRatio = 1; // device pixels per logical pixel of a window on the desktop
    // Each monitor's own device pixels per logical pixel, where each screen's pixels are its
    // own at its own scale (a Wayland desktop of mixed scales); empty: PixelRatio for all.
    QList<qreal> MonitorRatios = {};
};

// The device pixels per logical pixel of the monitor at Index.
qreal MonitorRatio(const TScreenLayout& Layout, qsizetype Index);

// The layout Qt reports now. A screen's top-left corner is the same in logical and device
// pixels (Qt scales each screen about its own origin); its size is scaled by its ratio.
TScreenLayout CurrentScreenLayout();

// The first monitor, in the layout's order, that contains Point (left and top inclusive,
// right and bottom exclusive), when there is more than one monitor; otherwise, and when no
// monitor contains Point, the desktop rectangle.
QRect MonitorRectAt(const TScreenLayout& Layout, QPoint Point);

// Where the information panel goes for the pointer at Point on the screen and at PicturePoint
// in the picture: 8 pixels right of and below the pointer, flipped to the left or above where
// it would pass the right or bottom edge of the monitor under the pointer. PanelSize and the
// result are in device pixels; the result is relative to the picture.
QPoint InfoPanelPlace(const TScreenLayout& Layout, QPoint Point, QPoint PicturePoint,
                      QSize PanelSize);

// A global position in Qt's logical coordinates as a device-pixel position on the desktop.
QPoint DevicePointFromGlobal(QPointF Global);
