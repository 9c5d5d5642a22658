#pragma once
// The portal's screenshot as the picker's picture. The portal hands over one picture of the
// whole desktop at the largest scale of its screens; Qt knows each screen's place in logical
// pixels and its scale. Device pixels of the pick are the picture's pixels.
#include <QList>
#include <QRect>

#include "capture/DesktopPicture.h"

struct TScreenGeometry {
    QRect Logical; // the screen's place on the desktop in logical pixels
    qreal Ratio = 1; // its device pixels per logical pixel
};

// Qt's screens now.
QList<TScreenGeometry> CurrentScreenGeometries();

// The most pixels a portal's picture of these screens may hold: their bounding box at the
// highest ratio they report, with room for a desktop that renders at three times that in each
// direction (an X client of a Wayland desktop is told ratio 1). Never below one 3840x2160
// picture at that scale, so that a desktop with no screens known still gets its picture.
qint64 MostPortalPicturePixels(const QList<TScreenGeometry>& Screens);

// The picture with its layout: each screen scaled by the picture's own scale (its width over
// the screens' bounding width), and the screens of a lower scale marked as filtered. A picture
// that does not match the screens' shape is one monitor of its own size at the origin.
TDesktopPicture PortalDesktopPicture(const QImage& Picture, const QList<TScreenGeometry>& Screens);
