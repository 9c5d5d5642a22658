/*
 * Keeps a widget's picture in an image and redraws it only when a dirty flag is set.
 * InvalidateCache and resizing set the flag; the next Paint clears it once PaintCache has
 * returned.
 */
#include "spectrum/CachedPaintControl.h"

#include <QPainter>

TCachedPaintControl::TCachedPaintControl(QWidget* Owner) : QWidget(Owner)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TCachedPaintControl::InvalidateCache()
{
    FCacheDirty = true;
    update();
}

void TCachedPaintControl::SetBounds(int Left, int Top, int Width, int Height)
{
    setGeometry(Left, Top, Width, Height);
    InvalidateCache();
}

void TCachedPaintControl::Paint(QPainter& Canvas)
{
    if (FCacheDirty) {
        // At an unchanged size the old image is reused, so PaintCache receives the previous
        // picture's pixels, not a blank image.
        if (FCache.size() != size())
            FCache = QImage(size(), QImage::Format_RGB32);
        ++FPaintCacheCount;
        PaintCache(FCache);
        FCacheDirty = false;
    }
    Canvas.drawImage(0, 0, FCache);
}

void TCachedPaintControl::PaintCache(QImage&)
{
}

void TCachedPaintControl::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    Paint(canvas);
}

void TCachedPaintControl::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    InvalidateCache();
}
