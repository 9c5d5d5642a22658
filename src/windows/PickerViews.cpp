#include "windows/PickerViews.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include "spectrum/QtColor.h"

TPictureView::TPictureView(QWidget* Parent) : QWidget(Parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPictureView::SetPicture(QImage Picture, qreal Ratio, QPoint Origin)
{
    FPicture = std::move(Picture);
    FPicture.setDevicePixelRatio(Ratio);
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

TStaticTexts::TPiece TStaticTexts::Piece(const QString& Text, const QFont& Font)
{
    if (Font != FFont || FPieces.size() >= MostPieces) {
        FPieces.clear();
        FFont = Font;
    }
    auto found = FPieces.find(Text);
    if (found == FPieces.end()) {
        // The laid-out width is the advance of a one-line text; asking the font metrics would
        // shape the text a second time.
        TPiece piece{QStaticText(Text), 0};
        piece.Text.setTextFormat(Qt::PlainText);
        piece.Text.setPerformanceHint(QStaticText::AggressiveCaching);
        piece.Text.prepare(QTransform(), Font);
        piece.Advance = piece.Text.size().width();
        found = FPieces.emplace(Text, std::move(piece));
    }
    return *found;
}

void TPanelText::setText(const QString& Text)
{
    if (Text == FText)
        return;
    FText = Text;
    FLaidOut = false;
    update();
}

void TPanelText::setAlignment(Qt::Alignment Alignment)
{
    FAlignment = Alignment;
    update();
}

int TPanelText::TextWidth()
{
    Layout();
    return int(std::ceil(FWidth));
}

void TPanelText::Layout()
{
    if (FLaidOut)
        return;
    FPieces.clear();
    FWidth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < FText.size(); ++i) {
        const QChar c = FText[i];
        if (c == QLatin1Char('(') || c == QLatin1Char(',') || c == QLatin1Char(')') ||
            c == QLatin1Char('x') || i + 1 == FText.size()) {
            FPieces.push_back(FTexts.Piece(FText.sliced(start, i + 1 - start), font()));
            FWidth += FPieces.back().Advance;
            start = i + 1;
        }
    }
    FLaidOut = true;
}

void TPanelText::paintEvent(QPaintEvent*)
{
    Layout();
    if (FPieces.empty())
        return;
    const Qt::Alignment alignment = QStyle::visualAlignment(layoutDirection(), FAlignment);
    qreal x = alignment.testFlag(Qt::AlignRight) ? width() - FWidth : 0;
    const qreal y = std::round((height() - QFontMetricsF(font()).height()) / 2);
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    for (const TStaticTexts::TPiece& piece : FPieces) {
        painter.drawStaticText(QPointF(x, y), piece.Text);
        x += piece.Advance;
    }
}

// The pieces were laid out in the old font.
void TPanelText::changeEvent(QEvent* Event)
{
    if (Event->type() == QEvent::FontChange)
        FLaidOut = false;
    QWidget::changeEvent(Event);
}
