/*
 * Paints the picture view, the swatch, the magnifier and the panel's text lines. The text takes
 * the longest path: setText() only marks the line stale, Layout() cuts it into pieces and fetches
 * their pictures from the cache the labels share, Compose() copies these side by side into one
 * image, and paintEvent() draws that image. Each stage has its own flag, so a repaint with nothing
 * changed is a single image copy. Widths and offsets within a line are in device pixels.
 */
#include "windows/PickerViews.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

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
        // With ratio 2 and FOrigin (100, 0), a 20x10 target at (10, 5) reads the 40x20 source
        // pixels from (120, 10).
        painter.drawImage(target.topLeft(), FPicture,
                          QRectF(FOrigin.x() + target.x() * ratio, FOrigin.y() + target.y() * ratio,
                                 target.width() * ratio, target.height() * ratio));
    }
    // Where the window reaches past the picture (no capture yet) nothing stale shows.
    const QRectF shown(-QPointF(FOrigin) / ratio, FPicture.deviceIndependentSize());
    // In widget coordinates the picture starts at minus FOrigin over the ratio: 400 pixels wide,
    // with FOrigin.x() 100 and ratio 2, it spans x from -50 to 150. A null picture has an empty
    // size, so the whole region turns black.
    const QRegion uncovered = Event->region() - shown.toAlignedRect();
    for (const QRect& rest : uncovered)
        painter.fillRect(rest, Qt::black);
}

// FFill refers to the owner's colour and is read at paint time, so the owner has to call update()
// when it changes.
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

namespace {

// '(' is not among these characters, so "RGB (" is kept as one picture, while "255," is put
// together from four.
bool PutTogetherFromCharacters(const QString& Text)
{
    return std::all_of(Text.cbegin(), Text.cend(), [](QChar C) {
        return C.isDigit() || C == QLatin1Char('-') || C == QLatin1Char(',') ||
            C == QLatin1Char(')') || C == QLatin1Char('x');
    });
}

// Copies Source into Target with Source's top-left corner at (X, Y), cut to Target.
void CopyInto(QImage& Target, const QImage& Source, int X, int Y)
{
    // The visible part is worked out in Source's coordinates: 40 pixels wide at X = -10, Source
    // gives its columns 10 to 39, which land at Target's column 0 onwards. Both images must hold
    // 32 bits per pixel, as the offsets count in QRgb.
    const int first = std::max(0, -X);
    const int last = std::min(Source.width(), Target.width() - X);
    const int top = std::max(0, -Y);
    const int bottom = std::min(Source.height(), Target.height() - Y);
    if (first >= last || top >= bottom)
        return;
    const qsizetype targetStride = Target.bytesPerLine();
    const qsizetype sourceStride = Source.bytesPerLine();
    uchar* target = Target.bits() + qsizetype(Y + top) * targetStride +
        qsizetype(X + first) * qsizetype(sizeof(QRgb));
    const uchar* source = Source.constBits() + qsizetype(top) * sourceStride +
        qsizetype(first) * qsizetype(sizeof(QRgb));
    const size_t bytes = size_t(last - first) * sizeof(QRgb);
    for (int y = top; y < bottom; ++y) {
        std::memcpy(target, source, bytes);
        target += targetStride;
        source += sourceStride;
    }
}

} // namespace

void TStaticTexts::AddPieces(std::vector<TPiece>& Pieces, const QString& Text, const QFont& Font,
                             QColor Pen, QColor Background, qreal Ratio)
{
    // The cache serves one font, pen, background and ratio at a time, so labels that differ in
    // these would empty it for each other at every turn. Pieces already handed out stay valid,
    // because a QImage shares its pixels by reference count.
    if (Font != FFont || Pen != FPen || Background != FBackground || Ratio != FRatio) {
        FPieces.clear();
        FCharacters.clear();
        FFont = Font;
        FPen = Pen;
        FBackground = Background;
        FRatio = Ratio;
    }
    if (PutTogetherFromCharacters(Text)) {
        for (const QChar c : Text) {
            auto found = FCharacters.find(c);
            if (found == FCharacters.end())
                found = FCharacters.emplace(c, Drawn(QString(c)));
            // Copied out before the next character is looked up, as an insertion may rehash the
            // table and invalidate the iterator.
            Pieces.push_back(*found);
        }
        return;
    }
    // The cache is emptied before the lookup, so that the iterator found below stays valid until
    // its piece is copied.
    if (FPieces.size() >= MostPieces)
        FPieces.clear();
    auto found = FPieces.find(Text);
    if (found == FPieces.end())
        found = FPieces.emplace(Text, Drawn(Text));
    Pieces.push_back(*found);
}

// Draws with the members AddPieces() has just set. The advance is rounded to whole device pixels,
// 6.4 logical pixels at ratio 1.5 giving 10, so that pieces join without resampling. The picture
// is at least one pixel wide, since a QImage of no width is null and cannot be painted on.
TStaticTexts::TPiece TStaticTexts::Drawn(const QString& Text) const
{
    const QFontMetricsF metrics(FFont);
    const int advance = int(std::lround(metrics.horizontalAdvance(Text) * FRatio));
    QImage picture(std::max(advance, 1), int(std::ceil(metrics.height() * FRatio)),
                   QImage::Format_RGB32);
    picture.fill(FBackground);
    picture.setDevicePixelRatio(FRatio);
    QPainter painter(&picture);
    painter.setFont(FFont);
    painter.setPen(FPen);
    painter.drawText(QPointF(0, metrics.ascent()), Text);
    // The painter has to let go of the picture before it is changed and moved out.
    painter.end();
    picture.setDevicePixelRatio(1);
    return {std::move(picture), advance};
}

TPanelText::TPanelText(QWidget* Parent, TStaticTexts& Texts) : QWidget(Parent), FTexts(Texts)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    FLaidOut = false;
    update();
}

int TPanelText::TextWidth()
{
    Layout();
    // Rounded up so that the last device column fits: 101 device pixels at ratio 2 need 51 logical
    // ones.
    return int(std::ceil(FWidth / devicePixelRatioF()));
}

void TPanelText::ReleaseLine()
{
    FLine = QImage();
    FComposed = false;
}

void TPanelText::Layout()
{
    if (FLaidOut)
        return;
    const qreal ratio = devicePixelRatioF();
    const QColor pen = palette().color(foregroundRole());
    const QColor background = palette().color(QPalette::Window);
    FPieces.clear();
    FWidth = 0;
    qsizetype start = 0;
    // "RGB (12,7,255)" becomes "RGB (", "12,", "7," and "255)". The test for the last character
    // catches a tail without a separator, as in "9x9", cut into "9x" and "9".
    for (qsizetype i = 0; i < FText.size(); ++i) {
        const QChar c = FText[i];
        if (c == QLatin1Char('(') || c == QLatin1Char(',') || c == QLatin1Char(')') ||
            c == QLatin1Char('x') || i + 1 == FText.size()) {
            FTexts.AddPieces(FPieces, FText.sliced(start, i + 1 - start), font(), pen, background,
                             ratio);
            start = i + 1;
        }
    }
    for (const TStaticTexts::TPiece& piece : FPieces)
        FWidth += piece.Advance;
    FComposed = false;
    FLaidOut = true;
}

void TPanelText::Compose()
{
    // Comes before the test of FComposed, because a new layout clears that flag.
    Layout();
    const qreal ratio = devicePixelRatioF();
    const QSize device(std::max(1, int(std::lround(width() * ratio))),
                       std::max(1, int(std::lround(height() * ratio))));
    if (FComposed && FLine.size() == device)
        return;
    // The line's memory is kept from text to text; only a new size needs a new one.
    if (FLine.size() != device)
        FLine = QImage(device, QImage::Format_RGB32);
    FLine.setDevicePixelRatio(1);
    FLine.fill(palette().color(QPalette::Window));
    const Qt::Alignment alignment = QStyle::visualAlignment(layoutDirection(), FAlignment);
    // A right-aligned text wider than the label gets a negative x, and CopyInto() then cuts off
    // its beginning.
    int x = alignment.testFlag(Qt::AlignRight) ? device.width() - FWidth : 0;
    if (!FFontHeight)
        FFontHeight = QFontMetricsF(font()).height();
    // Centres the line whatever the vertical alignment: a height of 16 with a font height of 13 at
    // ratio 2 gives 3 device pixels above the text.
    const int top = int(std::round((height() - *FFontHeight) / 2 * ratio));
    for (const TStaticTexts::TPiece& piece : FPieces) {
        CopyInto(FLine, piece.Picture, x, top);
        x += piece.Advance;
    }
    FLine.setDevicePixelRatio(ratio);
    FComposed = true;
}

void TPanelText::paintEvent(QPaintEvent*)
{
    Compose();
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), FLine);
}

// The pieces were drawn in the old font or colours.
void TPanelText::changeEvent(QEvent* Event)
{
    if (Event->type() == QEvent::FontChange || Event->type() == QEvent::PaletteChange) {
        // The next Layout() hands the new font and colours to AddPieces(), which then drops the
        // old pictures; Compose() asks for the font height again once it is reset.
        FLaidOut = false;
        FFontHeight.reset();
    }
    QWidget::changeEvent(Event);
}
