#pragma once
// The square spectrum field: the two HSV channels other than the pivot's base channel as its
// horizontal and vertical axes, the base channel held at the current colour, and a double
// ring around the current colour.
#include "spectrum/CachedPaintControl.h"
#include "spectrum/SpectrumPivot.h"

class TSpectrum : public TCachedPaintControl,
                  public TSpectrumListenerItem,
                  public ISpectrumColorListener,
                  public ISpectrumBaseListener {
    Q_OBJECT

public:
    // Shows the round selector cursor.
    explicit TSpectrum(QWidget* Owner = nullptr);

    // Not owned. A different pivot invalidates the cache; PosX and PosY follow at the pivot's
    // next notification.
    void SetPivot(TSpectrumPivot* P);
    TSpectrumPivot* Pivot() const { return FPivot; }

    // The marker's place as fractions: 0 at the left / top edge, 1 at the right / bottom edge.
    double PosX() const { return FPosX; }
    double PosY() const { return FPosY; }
    // The left button went down on the field and has not been released.
    bool Tracking() const { return FTracking; }

    void ColorChanged(const TColorHSV& OldColor, const TColorHSV& NewColor) override;
    void BaseChanged() override;

    // The colour at the fractions fx from the left and fy from the top, for the pivot's colour
    // and base.
    TColor ColorAt(double fx, double fy) const;
    // Whether a change from Old to New alters the field's picture: only the base channel's
    // value counts (exact comparison).
    bool NeedsRebuild(const TColorHSV& Old, const TColorHSV& New) const;

    void Paint(QPainter& Canvas) override;

    // X and Y in client coordinates. Only the left button tracks; while it is held, moves
    // reach the field also outside it, clamped to 0..width() and 0..height() inclusive.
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
    // Moves the marker and hands the new colour to the pivot; every call goes on, also with
    // an unchanged position.
    void SetPos(double fx, double fy);
    void DrawMarker(QPainter& Canvas) const;

    TSpectrumPivot* FPivot = nullptr;
    double FPosX = 0;
    double FPosY = 0;
    bool FTracking = false;
};
