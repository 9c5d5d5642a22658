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
    const QRegion Before = MarkerRegion();
    UpdatePosition();
    if (NeedsRebuild(OldColor, NewColor))
        InvalidateCache();
    else
        RepaintMarker(Before, TRepaintTime::Deferred);
}

void TSpectrumControl::BaseChanged()
{
    UpdatePosition();
    InvalidateCache();
}

void TSpectrumControl::RepaintMarker(const QRegion& Before, TRepaintTime When)
{
    const QRegion After = MarkerRegion();
    if (After == Before)
        return;
    if (When == TRepaintTime::Immediate)
        repaint(Before | After);
    else
        update(Before | After);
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
    const QPoint At = Event->position().toPoint();
    MouseDown(Event->button(), Event->modifiers(), At.x(), At.y());
    if (Event->button() != Qt::LeftButton)
        TCachedPaintControl::mousePressEvent(Event);
}

void TSpectrumControl::mouseMoveEvent(QMouseEvent* Event)
{
    if (!FTracking) {
        TCachedPaintControl::mouseMoveEvent(Event);
        return;
    }
    const QPoint At = Event->position().toPoint();
    MouseMove(Event->modifiers(), At.x(), At.y());
}

void TSpectrumControl::mouseReleaseEvent(QMouseEvent* Event)
{
    const QPoint At = Event->position().toPoint();
    MouseUp(Event->button(), Event->modifiers(), At.x(), At.y());
    if (Event->button() != Qt::LeftButton)
        TCachedPaintControl::mouseReleaseEvent(Event);
}
