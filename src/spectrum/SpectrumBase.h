#pragma once
// The narrow strip beside the spectrum field: it runs through the pivot's base channel from
// top to bottom and marks the current value with two pairs of triangles at its side edges.
#include "spectrum/CachedPaintControl.h"
#include "spectrum/SpectrumPivot.h"

class TSpectrumBase : public TCachedPaintControl,
                      public TSpectrumListenerItem,
                      public ISpectrumColorListener,
                      public ISpectrumBaseListener {
    Q_OBJECT

public:
    explicit TSpectrumBase(QWidget* Owner = nullptr);

    // Not owned. A different pivot invalidates the cache; Position follows at the pivot's next
    // notification.
    void SetPivot(TSpectrumPivot* P);
    TSpectrumPivot* Pivot() const { return FPivot; }

    // The marker row as a fraction of the height: 0 at the top edge, 1 at the bottom edge.
    double Position() const { return FPosition; }
    // The left button went down on the strip and has not been released.
    bool Tracking() const { return FTracking; }

    void ColorChanged(const TColorHSV& OldColor, const TColorHSV& NewColor) override;
    void BaseChanged() override;

    // The colour of the row at fraction p from the top, for the pivot's colour and base.
    TColor ColorAt(double p) const;
    // Whether a change from Old to New alters the strip's picture (exact comparisons).
    bool NeedsRebuild(const TColorHSV& Old, const TColorHSV& New) const;

    void Paint(QPainter& Canvas) override;

    // X and Y in client coordinates. Only the left button tracks; while it is held, moves
    // reach the strip also outside it, and Y is clamped to 0..height() inclusive.
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

protected:
    void PaintCache(QImage& Cache) override;

    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    void UpdatePosition();
    // Moves the marker and hands the new colour to the pivot, unless v equals Position.
    void SetPosition(double v);
    void DrawMarker(QPainter& Canvas) const;

    TSpectrumPivot* FPivot = nullptr;
    double FPosition = 0;
    bool FTracking = false;
};
