#pragma once
// Aliased 1-pixel outlines for the spectrum markers, drawn pixel by pixel so that the marker
// shapes do not depend on the paint engine's rasteriser.
#include <QPoint>
#include <QRgb>
#include <vector>

class QPainter;

// The pixels of the straight line from From to To, both ends included, one per step along the
// longer axis. Halfway cases round toward From, so two lines leaving a common point mirror
// each other exactly.
std::vector<QPoint> LinePixels(QPoint From, QPoint To);

// The midpoint circle of the given radius: a closed ring 2 × Radius + 1 pixels across.
std::vector<QPoint> CirclePixels(QPoint Centre, int Radius);

// The outline of the triangle through the three points; both sides leave Apex.
void DrawTriangleOutline(QPainter& Canvas, QPoint Apex, QPoint Corner1, QPoint Corner2, QRgb Color);
void DrawRing(QPainter& Canvas, QPoint Centre, int Radius, QRgb Color);

// Both markers: a white outline inside a dark grey one ($FFFFFF and $606060).
inline constexpr QRgb MarkerInnerColor = 0xFFFFFFFF;
inline constexpr QRgb MarkerOuterColor = 0xFF606060;
