/*
 * Keeps a marker over a cached picture in step with the pivot, and turns left-button presses and
 * drags into colour choices. Pivot notifications have the subclass recompute the marker place,
 * after which either the cache is dropped or just the marker's areas are repainted. Mouse events
 * pass through MouseDown to the subclass's MouseMove while tracking lasts.
 */
#include "spectrum/SpectrumControl.h"

#include <QMouseEvent>

TSpectrumControl::TSpectrumControl(QWidget* Owner) : TCachedPaintControl(Owner)
{
}

void TSpectrumControl::SetPivot(TSpectrumPivot* P)
{
    if (P == FPivot)
        return;
    FPivot = P;
    InvalidateCache();
}

void TSpectrumControl::ColorChanged(const TColorHSV& OldColor, const TColorHSV& NewColor)
{
    // Taken first, because UpdatePosition overwrites the place this region is computed from;
    // afterwards both regions would be equal and the old marker would stay on screen.
    const QRegion before = MarkerRegion();
    UpdatePosition();
    if (NeedsRebuild(OldColor, NewColor))
        InvalidateCache();
    else
        RepaintMarker(before, TRepaintTime::Deferred);
}

void TSpectrumControl::BaseChanged()
{
    UpdatePosition();
    InvalidateCache();
}

void TSpectrumControl::RepaintMarker(const QRegion& Before, TRepaintTime When)
{
    const QRegion after = MarkerRegion();
    if (after == Before)
        return;
    // repaint draws before it returns, so a drag in TSpectrum shows the marker before the pivot
    // notifies its listeners; update lets Qt merge requests into a later paint event.
    if (When == TRepaintTime::Immediate)
        repaint(Before | after);
    else
        update(Before | after);
}

void TSpectrumControl::Paint(QPainter& Canvas)
{
    TCachedPaintControl::Paint(Canvas);
    if (FPivot)
        DrawMarker(Canvas);
}

void TSpectrumControl::PaintCache(QImage& Cache)
{
    if (FPivot)
        PaintPicture(Cache);
    else
        Cache.fill(Qt::black);
}

void TSpectrumControl::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (Button != Qt::LeftButton)
        return;
    // Set before the call, since TSpectrum's MouseMove returns at once while Tracking() is false.
    FTracking = true;
    MouseMove(Shift, X, Y);
}

void TSpectrumControl::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button == Qt::LeftButton)
        FTracking = false;
}

// The events this control tracks are accepted; everything else goes on to QWidget, which
// passes it to the parent.
void TSpectrumControl::mousePressEvent(QMouseEvent* Event)
{
    const QPoint at = Event->position().toPoint();
    MouseDown(Event->button(), Event->modifiers(), at.x(), at.y());
    if (Event->button() != Qt::LeftButton)
        TCachedPaintControl::mousePressEvent(Event);
}

void TSpectrumControl::mouseMoveEvent(QMouseEvent* Event)
{
    if (!FTracking) {
        TCachedPaintControl::mouseMoveEvent(Event);
        return;
    }
    const QPoint at = Event->position().toPoint();
    MouseMove(Event->modifiers(), at.x(), at.y());
}

void TSpectrumControl::mouseReleaseEvent(QMouseEvent* Event)
{
    const QPoint at = Event->position().toPoint();
    MouseUp(Event->button(), Event->modifiers(), at.x(), at.y());
    if (Event->button() != Qt::LeftButton)
        TCachedPaintControl::mouseReleaseEvent(Event);
}
