/*
 * Works out how large a portal's picture may be for the given screens, and lays those screens out
 * on the picture once it is there. Both start from the box around all screens in logical pixels.
 * The picture's scale is measured from its width, not taken from Qt, and the height then shows
 * whether picture and screens belong together.
 */
#include "capture/portal/PortalPicture.h"

#include <algorithm>
#include <cmath>

#include <QGuiApplication>
#include <QScreen>

namespace {

// A screen whose scale is this much below the picture's was scaled up by the desktop.
constexpr qreal ScaleTolerance = 0.01;

// Rounds to the nearest pixel, halves away from zero: 1281 at 1.5 is 1921.5 and gives 1922.
int Scaled(int Logical, qreal Scale)
{
    return int(std::lround(Logical * Scale));
}

QRect ScaledRect(const QRect& Logical, qreal Scale)
{
    return QRect(Scaled(Logical.x(), Scale), Scaled(Logical.y(), Scale),
                 Scaled(Logical.width(), Scale), Scaled(Logical.height(), Scale));
}

} // namespace

QList<TScreenGeometry> CurrentScreenGeometries()
{
    QList<TScreenGeometry> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append({screen->geometry(), screen->devicePixelRatio()});
    return screens;
}

qint64 MostPortalPicturePixels(const QList<TScreenGeometry>& Screens)
{
    constexpr qint64 room = 3;
    QRect bound;
    qreal ratio = 1;
    for (const TScreenGeometry& screen : Screens) {
        bound = bound.united(screen.Logical);
        ratio = std::max(ratio, screen.Ratio);
    }
    const qint64 width = std::max<qint64>(bound.width(), 3840);
    const qint64 height = std::max<qint64>(bound.height(), 2160);
    // Two 2560x1440 screens side by side at ratio 1.25 bound 5120x1440. The height is raised to
    // 2160, and the sides become 6400 * 3 = 19200 and 2700 * 3 = 8100.
    const auto side = [&](qint64 Logical) { return qint64(std::ceil(Logical * ratio)) * room; };
    return side(width) * side(height);
}

TDesktopPicture PortalDesktopPicture(const QImage& Picture, const QList<TScreenGeometry>& Screens)
{
    TDesktopPicture desktop;
    desktop.Picture = std::make_shared<TMemoryPicture>(Picture);
    const QRect whole(QPoint(0, 0), desktop.Picture->Size());

    QRect bound;
    for (const TScreenGeometry& screen : Screens)
        bound = bound.united(screen.Logical);
    // With no screens the box is empty, and 0 avoids the division and leads to the single monitor
    // below. A box of 3840x1080 and a picture of 5760x1620 give 1.5, and the height fits.
    const qreal scale = bound.isEmpty() ? 0 : qreal(whole.width()) / bound.width();
    // Allow a pixel of rounding in the height, as a fractional scale may give.
    if (scale <= 0 || std::abs(Scaled(bound.height(), scale) - whole.height()) > 1) {
        desktop.Layout = TScreenLayout{{whole}, whole};
        return desktop;
    }

    desktop.Layout.PixelRatio = scale;
    // The size is the picture's own, so rounding cannot make the desktop differ from it.
    desktop.Layout.Desktop = QRect(ScaledRect(bound, scale).topLeft(), whole.size());
    for (const TScreenGeometry& screen : Screens) {
        const QRect monitor = ScaledRect(screen.Logical, scale);
        desktop.Layout.Monitors.append(monitor);
        // In a picture of scale 2, a screen of ratio 1 is below 1.99 and is marked.
        if (screen.Ratio < scale - ScaleTolerance)
            desktop.Filtered.append(monitor);
    }
    return desktop;
}
