#include "spectrum/MarkerPixels.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

std::vector<QPoint> LinePixels(QPoint From, QPoint To)
{
    const int dx = To.x() - From.x();
    const int dy = To.y() - From.y();
    const int Steps = std::max(std::abs(dx), std::abs(dy));
    std::vector<QPoint> Pixels;
    Pixels.reserve(Steps + 1);
    if (Steps == 0) {
        Pixels.push_back(From);
        return Pixels;
    }
    // The offset along each axis is |d| × i / Steps rounded to nearest, halves down:
    // ceil((2|d|i − Steps) / (2 Steps)) in integers.
    auto Offset = [Steps](int d, int i) {
        const int Magnitude = (2 * std::abs(d) * i + Steps - 1) / (2 * Steps);
        return d < 0 ? -Magnitude : Magnitude;
    };
    for (int i = 0; i <= Steps; ++i)
        Pixels.emplace_back(From.x() + Offset(dx, i), From.y() + Offset(dy, i));
    return Pixels;
}

std::vector<QPoint> CirclePixels(QPoint Centre, int Radius)
{
    std::vector<QPoint> Pixels;
    int x = 0;
    int y = Radius;
    int Decision = 1 - Radius;
    while (x <= y) {
        for (const QPoint Octant : {QPoint(x, y), QPoint(y, x), QPoint(-x, y), QPoint(-y, x),
                                    QPoint(x, -y), QPoint(y, -x), QPoint(-x, -y), QPoint(-y, -x)})
            Pixels.push_back(Centre + Octant);
        if (Decision < 0) {
            Decision += 2 * x + 3;
        } else {
            Decision += 2 * (x - y) + 5;
            --y;
        }
        ++x;
    }
    return Pixels;
}

namespace {

void DrawPixels(QPainter& Canvas, const std::vector<QPoint>& Pixels, QRgb Color)
{
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    Canvas.setBrush(Qt::NoBrush);
    Canvas.setPen(QPen(QColor(Color), 1));
    Canvas.drawPoints(Pixels.data(), static_cast<int>(Pixels.size()));
}

} // namespace

void DrawTriangleOutline(QPainter& Canvas, QPoint Apex, QPoint Corner1, QPoint Corner2, QRgb Color)
{
    std::vector<QPoint> Pixels = LinePixels(Apex, Corner1);
    for (const auto& Side : {LinePixels(Apex, Corner2), LinePixels(Corner1, Corner2)})
        Pixels.insert(Pixels.end(), Side.begin(), Side.end());
    DrawPixels(Canvas, Pixels, Color);
}

void DrawRing(QPainter& Canvas, QPoint Centre, int Radius, QRgb Color)
{
    DrawPixels(Canvas, CirclePixels(Centre, Radius), Color);
}
