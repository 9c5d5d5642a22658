#include "windows/PickerViews.h"

#include <QPaintEvent>
#include <QPainter>

#include "spectrum/QtColor.h"

TPictureView::TPictureView(QWidget* Parent, const QImage& Picture) : QWidget(Parent), FPicture(Picture)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPictureView::SetOrigin(QPoint Origin)
{
    FOrigin = Origin;
    update();
}

void TPictureView::paintEvent(QPaintEvent* Event)
{
    QPainter painter(this);
    const qreal ratio = FPicture.devicePixelRatio();
    for (const QRect& target : Event->region()) {
        // Clipped to one rectangle the copy is a plain blit; under the damaged region's clip
        // Qt blends it span by span on its thread pool. The picture carries the device pixel
        // ratio, so a source rectangle in its own pixels lands one pixel per device pixel.
        painter.setClipRect(target);
        painter.drawImage(target.topLeft(), FPicture,
                          QRectF(FOrigin.x() + target.x() * ratio, FOrigin.y() + target.y() * ratio,
                                 target.width() * ratio, target.height() * ratio));
    }
    // Where the window reaches past the picture (no capture yet) nothing stale shows.
    const QRectF shown(-QPointF(FOrigin) / ratio, FPicture.deviceIndependentSize());
    const QRegion uncovered = Event->region() - shown.toAlignedRect();
    for (const QRect& rest : uncovered)
        painter.fillRect(rest, Qt::black);
}

void TInfoPanel::paintEvent(QPaintEvent* Event)
{
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
    }
    QFrame::paintEvent(Event);
}

void TColorShape::paintEvent(QPaintEvent*)
{
    // Two solid fills: a pen outline would go through the stroker on every pointer move.
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    painter.fillRect(rect().adjusted(1, 1, -1, -1), QColor(ColorToQRgb(FFill)));
}

void TBitmapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), FBitmap);
}
