#pragma once
// The square spectrum field: the two HSV channels other than the pivot's base channel as its
// horizontal and vertical axes, the base channel held at the current colour, and a double
// ring around the current colour.
#include "spectrum/SpectrumControl.h"

class TSpectrum : public TSpectrumControl {
    Q_OBJECT

public:
    // Shows the round selector cursor.
    explicit TSpectrum(QWidget* Owner = nullptr);

    // The marker's place as fractions: 0 at the left / top edge, 1 at the right / bottom edge.
    double PosX() const { return FPosX; }
    double PosY() const { return FPosY; }

    // The colour at the fractions fx from the left and fy from the top, for the pivot's colour
    // and base.
    TColor ColorAt(double fx, double fy) const;
    // Only the base channel's value counts.
    bool NeedsRebuild(const TColorHSV& Old, const TColorHSV& New) const override;

    // X clamped to 0..width() and Y to 0..height() give the fractions X / width() and
    // Y / height().
    void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) override;

protected:
    void UpdatePosition() override;
    void PaintPicture(QImage& Cache) override;
    void DrawMarker(QPainter& Canvas) const override;
    QRegion MarkerRegion() const override;

private:
    // Round(width() × PosX), Round(height() × PosY).
    QPoint MarkerCentre() const;
    // Set the channel that an axis shows, by base: fx for the horizontal one (S under hue,
    // otherwise H), 1 − fy for the vertical one (S under value, otherwise V).
    void SetHorizontalChannel(TColorHSV& hsv, double fx) const;
    void SetVerticalChannel(TColorHSV& hsv, double fy) const;
    // Moves the marker and hands the new colour to the pivot; every call goes on, also with
    // an unchanged position.
    void SetPos(double fx, double fy);

    double FPosX = 0;
    double FPosY = 0;
};
