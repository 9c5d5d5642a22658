/*
 * Works out lines and circles as lists of points in integer arithmetic, then draws each list in
 * one call. A point may occur twice in a list, which does no harm because the colour is drawn
 * opaque.
 */
#include "spectrum/MarkerPixels.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

std::vector<QPoint> LinePixels(QPoint From, QPoint To)
{
    const int dx = To.x() - From.x();
    const int dy = To.y() - From.y();
    const int steps = std::max(std::abs(dx), std::abs(dy));
    std::vector<QPoint> pixels;
    pixels.reserve(steps + 1);
    // Both ends coincide; the offset formula below would divide by zero.
    if (steps == 0) {
        pixels.push_back(From);
        return pixels;
    }
    // The offset along each axis is |d| × i / Steps rounded to nearest, halves down:
    // ceil((2|d|i − Steps) / (2 Steps)) in integers.
    auto offset = [steps](int d, int i) {
        // For d = -3, steps = 8 and i = 4 the exact offset is 1.5: (24 + 7) / 16 gives 1, and the
        // sign makes it -1. Rounding the magnitude first is what keeps opposite directions
        // symmetric.
        const int magnitude = (2 * std::abs(d) * i + steps - 1) / (2 * steps);
        return d < 0 ? -magnitude : magnitude;
    };
    for (int i = 0; i <= steps; ++i)
        pixels.emplace_back(From.x() + offset(dx, i), From.y() + offset(dy, i));
    return pixels;
}

std::vector<QPoint> CirclePixels(QPoint Centre, int Radius)
{
    std::vector<QPoint> pixels;
    int x = 0;
    int y = Radius;
    int decision = 1 - Radius;
    while (x <= y) {
        for (const QPoint octant : {QPoint(x, y), QPoint(y, x), QPoint(-x, y), QPoint(-y, x),
                                    QPoint(x, -y), QPoint(y, -x), QPoint(-x, -y), QPoint(-y, -x)})
            pixels.push_back(Centre + octant);
        // Radius 3 starts at decision -2 and visits (0, 3), (1, 3) and (2, 2), each mirrored into
        // eight octants; then x exceeds y and the ring is closed.
        if (decision < 0) {
            decision += 2 * x + 3;
        } else {
            decision += 2 * (x - y) + 5;
            --y;
        }
        ++x;
    }
    return pixels;
}

namespace {

void DrawPixels(QPainter& Canvas, const std::vector<QPoint>& Pixels, QRgb Color)
{
    // These settings stay on Canvas after the call.
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    Canvas.setBrush(Qt::NoBrush);
    Canvas.setPen(QPen(QColor(Color), 1));
    Canvas.drawPoints(Pixels.data(), static_cast<int>(Pixels.size()));
}

} // namespace

void DrawTriangleOutline(QPainter& Canvas, QPoint Apex, QPoint Corner1, QPoint Corner2, QRgb Color)
{
    std::vector<QPoint> pixels = LinePixels(Apex, Corner1);
    for (const auto& side : {LinePixels(Apex, Corner2), LinePixels(Corner1, Corner2)})
        pixels.insert(pixels.end(), side.begin(), side.end());
    DrawPixels(Canvas, pixels, Color);
}

void DrawRing(QPainter& Canvas, QPoint Centre, int Radius, QRgb Color)
{
    DrawPixels(Canvas, CirclePixels(Centre, Radius), Color);
}
