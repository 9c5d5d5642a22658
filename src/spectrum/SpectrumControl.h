#pragma once
// What the strip and the field share: the pivot they follow, the left-button tracking, the
// reaction to the pivot's notifications and the marker drawn over the cached picture.
#include <QRegion>

#include "spectrum/CachedPaintControl.h"
#include "spectrum/SpectrumPivot.h"

class QMouseEvent;

class TSpectrumControl : public TCachedPaintControl,
                         public TSpectrumListenerItem,
                         public ISpectrumColorListener,
                         public ISpectrumBaseListener {
    Q_OBJECT

public:
    // Not owned. A different pivot invalidates the cache; the marker place follows at the
    // pivot's next notification. Without a pivot the control shows black and ignores the mouse.
    void SetPivot(TSpectrumPivot* P);
    TSpectrumPivot* Pivot() const { return FPivot; }

    // The left button went down on the control and has not been released.
    bool Tracking() const { return FTracking; }

    // Recomputes the marker place; rebuilds the picture only when NeedsRebuild says so,
    // otherwise repaints the marker's old and new areas over the old picture, or nothing when
    // the marker stayed where it was.
    void ColorChanged(const TColorHSV& OldColor, const TColorHSV& NewColor) override;
    // Recomputes the marker place and rebuilds the picture.
    void BaseChanged() override;

    // Whether a change of the pivot's colour from Old to New alters the picture; exact
    // comparisons of the stored doubles.
    virtual bool NeedsRebuild(const TColorHSV& Old, const TColorHSV& New) const = 0;

    // The cached picture, then the marker.
    void Paint(QPainter& Canvas) override;

    // X and Y in client coordinates. Only the left button starts tracking, and a press sets
    // the colour at once. While the button is held, moves reach the control also outside it;
    // the subclass clamps them to 0..width() and 0..height(), both ends included.
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) = 0;
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

protected:
    explicit TSpectrumControl(QWidget* Owner);

    // 1 − v formed in extended precision and stored as a double.
    static double OneMinus(double v) { return static_cast<double>(1.0L - v); }

    virtual void UpdatePosition() = 0;
    // Every pixel that DrawMarker may set at the current marker place. The markers are drawn
    // aliased, pixel by pixel, so their bounding boxes need no margin.
    virtual QRegion MarkerRegion() const = 0;
    enum class TRepaintTime { Deferred, Immediate };
    // After the marker moved away from Before: repaints Before and the marker's new area
    // (Qt clips both to the control), or nothing when they are the same.
    void RepaintMarker(const QRegion& Before, TRepaintTime When);
    // Called only with a pivot.
    virtual void PaintPicture(QImage& Cache) = 0;
    virtual void DrawMarker(QPainter& Canvas) const = 0;

    void PaintCache(QImage& Cache) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    TSpectrumPivot* FPivot = nullptr;
    bool FTracking = false;
};
