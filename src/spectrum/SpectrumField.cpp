#include "spectrum/SpectrumField.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "colour/HSVGrid.h"
#include "colour/MyCursors.h"
#include "spectrum/MarkerPixels.h"
#include "spectrum/VectorUpperState.h"

TSpectrum::TSpectrum(QWidget* Owner) : TSpectrumControl(Owner)
{
    setCursor(ScreenCursor(crRoundSelector));
}

void TSpectrum::UpdatePosition()
{
    const TColorHSV& c = Pivot()->Color();
    switch (Pivot()->Base()) {
    case sbSaturation:
        FPosX = c.H;
        FPosY = OneMinus(c.V);
        break;
    case sbValue:
        FPosX = c.H;
        FPosY = OneMinus(c.S);
        break;
    default:
        FPosX = c.S;
        FPosY = OneMinus(c.V);
        break;
    }
}

void TSpectrum::SetHorizontalChannel(TColorHSV& hsv, double fx) const
{
    if (Pivot()->Base() == sbSaturation || Pivot()->Base() == sbValue)
        hsv.H = fx;
    else
        hsv.S = fx;
}

void TSpectrum::SetVerticalChannel(TColorHSV& hsv, double fy) const
{
    if (Pivot()->Base() == sbValue)
        hsv.S = OneMinus(fy);
    else
        hsv.V = OneMinus(fy);
}

TColor TSpectrum::ColorAt(double fx, double fy) const
{
    TColorHSV hsv = Pivot()->Color();
    SetHorizontalChannel(hsv, fx);
    SetVerticalChannel(hsv, fy);
    return HSVToColor(hsv);
}

bool TSpectrum::NeedsRebuild(const TColorHSV& Old, const TColorHSV& New) const
{
    switch (Pivot()->Base()) {
    case sbSaturation:
        return Old.S != New.S;
    case sbValue:
        return Old.V != New.V;
    default:
        return Old.H != New.H;
    }
}

namespace {

// The fraction of each of Count pixels: i × (1 / (Count − 1)), so the last one is 1 up to the
// rounding of the step. A single pixel gets 0, where the step has no value.
std::vector<double> PixelFractions(int Count)
{
    std::vector<double> fractions(Count);
    const double step = Count > 1 ? static_cast<double>(1.0L / (Count - 1)) : 0;
    for (int i = 0; i < Count; ++i)
        fractions[i] = static_cast<double>(static_cast<long double>(i) * step);
    return fractions;
}

} // namespace

void TSpectrum::PaintPicture(QImage& Cache)
{
    // Each pixel depends only on its own two fractions, so filling row by row gives the same
    // picture as column by column while writing memory in order.
    ClearVectorUpperState();
    const std::vector<double> across = PixelFractions(Cache.width());
    std::vector<double> down = PixelFractions(Cache.height());
    for (double& fy : down)
        fy = OneMinus(fy);
    const TColorHSV& c = Pivot()->Color();
    auto* pixels = reinterpret_cast<uint32_t*>(Cache.bits());
    const std::ptrdiff_t stride = Cache.bytesPerLine() / 4;
    switch (Pivot()->Base()) {
    case sbSaturation:
        FillHSVGrid(hcSaturation, c.S, across, down, pixels, stride);
        break;
    case sbValue:
        FillHSVGrid(hcValue, c.V, across, down, pixels, stride);
        break;
    default:
        FillHSVGrid(hcHue, c.H, across, down, pixels, stride);
        break;
    }
}

namespace {

constexpr int cInnerRingRadius = 5;
constexpr int cOuterRingRadius = 6;

} // namespace

QPoint TSpectrum::MarkerCentre() const
{
    return {static_cast<int>(std::lrintl(static_cast<long double>(width()) * FPosX)),
            static_cast<int>(std::lrintl(static_cast<long double>(height()) * FPosY))};
}

void TSpectrum::DrawMarker(QPainter& Canvas) const
{
    const QPoint centre = MarkerCentre();
    DrawRing(Canvas, centre, cInnerRingRadius, MarkerInnerColor);
    DrawRing(Canvas, centre, cOuterRingRadius, MarkerOuterColor);
}

QRegion TSpectrum::MarkerRegion() const
{
    const QPoint centre = MarkerCentre();
    const QPoint corner(cOuterRingRadius, cOuterRingRadius);
    return QRect(centre - corner, centre + corner);
}

void TSpectrum::MouseMove(Qt::KeyboardModifiers, int X, int Y)
{
    // A field without pixels has no fractions to offer.
    if (!Tracking() || !Pivot() || width() == 0 || height() == 0)
        return;
    const int clampedX = std::clamp(X, 0, width());
    const int clampedY = std::clamp(Y, 0, height());
    SetPos(static_cast<double>(static_cast<long double>(clampedX) / width()),
           static_cast<double>(static_cast<long double>(clampedY) / height()));
}

void TSpectrum::SetPos(double fx, double fy)
{
    const QRegion before = MarkerRegion();
    FPosX = fx;
    FPosY = fy;
    TColorHSV hsv = Pivot()->Color();
    SetHorizontalChannel(hsv, fx);
    SetVerticalChannel(hsv, fy);
    // The base channel did not change, so the cached picture stays valid.
    RepaintMarker(before, TRepaintTime::Immediate);
    Pivot()->SetColorFrom(hsv, this);
}
