#pragma once
// The narrow strip beside the spectrum field: it runs through the pivot's base channel from
// top to bottom and marks the current value with two pairs of triangles at its side edges.
#include "spectrum/SpectrumControl.h"

class TSpectrumBase : public TSpectrumControl {
    Q_OBJECT

public:
    // Keeps the platform's default cursor.
    explicit TSpectrumBase(QWidget* Owner = nullptr);

    // The marker row as a fraction of the height: 0 at the top edge, 1 at the bottom edge.
    double Position() const { return FPosition; }

    // The colour of the row at fraction p from the top, for the pivot's colour and base.
    TColor ColorAt(double p) const;
    // Hue: never; saturation: H or V changed; value: H or S changed.
    bool NeedsRebuild(const TColorHSV& Old, const TColorHSV& New) const override;

    // Y clamped to 0..height() gives the fraction Y / height(); X is ignored.
    void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) override;

protected:
    void UpdatePosition() override;
    void PaintPicture(QImage& Cache) override;
    void DrawMarker(QPainter& Canvas) const override;
    QRegion MarkerRegion() const override;

private:
    // Round(height() × Position).
    int MarkerRow() const;
    // Moves the marker and hands the new colour to the pivot, unless v equals Position.
    void SetPosition(double v);

    double FPosition = 0;
};
