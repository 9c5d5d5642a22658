/*
 * Maps a strip's height to the pivot's base channel, with hue growing downward while saturation
 * and value are reversed through OneMinus. Control runs two ways: UpdatePosition takes the marker
 * place from the pivot's colour, and MouseMove goes through SetPosition to give the pivot a new
 * colour. The switches over the base must agree on this mapping, or the marker would point at a
 * row of another colour.
 */
#include "spectrum/SpectrumBase.h"

#include <algorithm>
#include <cmath>

#include "spectrum/MarkerPixels.h"
#include "spectrum/QtColor.h"

TSpectrumBase::TSpectrumBase(QWidget* Owner) : TSpectrumControl(Owner)
{
}

void TSpectrumBase::UpdatePosition()
{
    const TColorHSV& c = Pivot()->Color();
    switch (Pivot()->Base()) {
    case sbSaturation:
        FPosition = OneMinus(c.S);
        break;
    case sbValue:
        FPosition = OneMinus(c.V);
        break;
    default:
        FPosition = c.H;
        break;
    }
}

TColor TSpectrumBase::ColorAt(double p) const
{
    const TColorHSV& c = Pivot()->Color();
    switch (Pivot()->Base()) {
    case sbSaturation:
        return HSVToColor({c.H, OneMinus(p), c.V});
    case sbValue:
        return HSVToColor({c.H, c.S, OneMinus(p)});
    default:
        // Hue rows ignore the pivot's saturation and value, which is why NeedsRebuild returns
        // false for this base.
        return HSVToColor({p, 1, 1});
    }
}

bool TSpectrumBase::NeedsRebuild(const TColorHSV& Old, const TColorHSV& New) const
{
    switch (Pivot()->Base()) {
    case sbSaturation:
        return Old.H != New.H || Old.V != New.V;
    case sbValue:
        return Old.H != New.H || Old.S != New.S;
    default:
        return false;
    }
}

void TSpectrumBase::PaintPicture(QImage& Cache)
{
    const int height = Cache.height();
    if (height == 0)
        return;
    // The last row gets (Height − 1) / Height: the strip never shows p = 1.
    const double step = static_cast<double>(1.0L / height);
    for (int i = 0; i < height; ++i) {
        const double p = static_cast<double>(static_cast<long double>(i) * step);
        // Rows are fetched one by one through scanLine; writing them as QRgb relies on the cache
        // being a 32-bit image.
        auto* row = reinterpret_cast<QRgb*>(Cache.scanLine(i));
        std::fill_n(row, Cache.width(), ColorToQRgb(ColorAt(p)));
    }
}

namespace {

// The outer, dark grey triangles enclose the inner ones: their tips lie this far in from the
// side edges and their bases this far above and below the marker row.
constexpr int cOuterTipInset = 11;
constexpr int cOuterHalfBase = 5;

} // namespace

int TSpectrumBase::MarkerRow() const
{
    // Position 1 gives row height(), one below the last visible row, so just the upper part of the
    // marker shows there.
    return static_cast<int>(std::lrintl(static_cast<long double>(height()) * FPosition));
}

void TSpectrumBase::DrawMarker(QPainter& Canvas) const
{
    const int y = MarkerRow();
    const int right = width() - 1;
    DrawTriangleOutline(Canvas, {9, y}, {1, y - 3}, {1, y + 3}, MarkerInnerColor);
    DrawTriangleOutline(Canvas, {right - 9, y}, {right - 1, y - 3}, {right - 1, y + 3},
                        MarkerInnerColor);
    DrawTriangleOutline(Canvas, {cOuterTipInset, y}, {0, y - cOuterHalfBase},
                        {0, y + cOuterHalfBase}, MarkerOuterColor);
    DrawTriangleOutline(Canvas, {right - cOuterTipInset, y}, {right, y - cOuterHalfBase},
                        {right, y + cOuterHalfBase}, MarkerOuterColor);
}

QRegion TSpectrumBase::MarkerRegion() const
{
    // The box is 12 by 11 pixels: columns 0 to 11 and five rows either side of the marker row. It
    // must cover all that DrawMarker draws, or remains of the old marker would stay behind after a
    // move.
    const QSize box(cOuterTipInset + 1, 2 * cOuterHalfBase + 1);
    const int top = MarkerRow() - cOuterHalfBase;
    return QRegion(QRect({0, top}, box)) | QRegion(QRect({width() - box.width(), top}, box));
}

void TSpectrumBase::MouseMove(Qt::KeyboardModifiers, int, int Y)
{
    // A strip without rows has no fraction to offer.
    if (!Tracking() || !Pivot() || height() == 0)
        return;
    // Dragging past an edge holds the marker at that edge. The upper limit is height() itself, so
    // that fraction 1 can be reached; at height 200, Y = 50 gives 0.25, which for a saturation
    // strip means S = 0.75.
    const int clamped = std::clamp(Y, 0, height());
    SetPosition(static_cast<double>(static_cast<long double>(clamped) / height()));
}

void TSpectrumBase::SetPosition(double v)
{
    if (v == FPosition)
        return;
    // Taken before FPosition changes, because MarkerRegion works from the current position.
    const QRegion before = MarkerRegion();
    TColorHSV hsv = Pivot()->Color();
    FPosition = v;
    switch (Pivot()->Base()) {
    case sbSaturation:
        hsv.S = OneMinus(v);
        break;
    case sbValue:
        hsv.V = OneMinus(v);
        break;
    default:
        hsv.H = v;
        break;
    }
    // The strip's picture does not depend on its own channel: only the marker moves.
    RepaintMarker(before, TRepaintTime::Immediate);
    // Comes last, so the strip already has its new position when the pivot receives the colour.
    Pivot()->SetColorFrom(hsv, this);
}
