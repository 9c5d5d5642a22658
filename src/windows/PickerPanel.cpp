#include "windows/PickerPanel.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr QSize PanelSize(185, 163);
constexpr int LabelLeftEdge = 6;
constexpr int LabelRightEdge = 179;
constexpr int LabelHeight = 16;
constexpr int LargestLabelPixels = 12;
constexpr int SmallestLabelPixels = 7;
// Marks the colour of a screen that the desktop scaled before handing its picture over.
const QString ApproximateMark = QStringLiteral("\u2248 ");
// A spot whose pixels lie further apart than this in one channel (of 255) averages two
// different things, such as the sides of an edge or a letter and its background: anti-aliased
// edges and text spread far wider, a photograph's noise or a gradient within a spot less.
constexpr int EdgeSpread = 32;
const QString EdgeMark = QStringLiteral("\u26A0 ");

// The largest pixel size at which the widest texts of each label line leave a gap between
// them: the labels' places are fixed, so a larger font would run the texts into each other.
QFont PanelFont(QFont Font)
{
    const struct {
        QString Left, Right;
    } widestLines[] = {
        {QStringLiteral("RGB (255,255,255)"), QStringLiteral("-1920x1080")},
        {ApproximateMark + QStringLiteral("RGB (255,255,255)"), QStringLiteral("3839x2159")},
        {QStringLiteral("CMYK (100,100,100,100)"), QStringLiteral("9x9")},
        {QStringLiteral("HLS (359,100,100)"), EdgeMark + QStringLiteral("\u00B1 255")},
    };
    constexpr int gap = 8;
    constexpr int lineWidth = LabelRightEdge - LabelLeftEdge;
    for (int pixels = LargestLabelPixels; pixels >= SmallestLabelPixels; --pixels) {
        Font.setPixelSize(pixels);
        const QFontMetrics metrics(Font);
        const bool fits = metrics.height() <= LabelHeight &&
            std::all_of(std::begin(widestLines), std::end(widestLines), [&](const auto& Line) {
                              return metrics.horizontalAdvance(Line.Left) + gap +
                                  metrics.horizontalAdvance(Line.Right) <=
                                  lineWidth;
                          });
        if (fits)
            return Font;
    }
    return Font; // the smallest size, for a font too wide at every size
}

TPanelText* NewLabel(QWidget* Parent, TStaticTexts& Texts, const char* Name, int X, int Y)
{
    auto* label = new TPanelText(Parent, Texts);
    label->setObjectName(QString::fromLatin1(Name));
    label->setGeometry(X, Y, LabelRightEdge - X, LabelHeight);
    return label;
}

// A label anchored to the panel's top right: it keeps its right edge and is as wide as its
// text, so that, opaque, it never covers the text of the label it shares the line with.
void SetRightAnchoredText(TPanelText& Label, const QString& Text)
{
    Label.setText(Text);
    const int right = Label.geometry().right();
    const int width = std::max(Label.TextWidth(), 1);
    if (width != Label.width())
        Label.setGeometry(right - width + 1, Label.y(), width, Label.height());
}

QString Numbers(const char* Prefix, std::initializer_list<int32_t> Values)
{
    QString text = QString::fromLatin1(Prefix) + QLatin1String(" (");
    bool first = true;
    for (const int32_t value : Values) {
        if (!first)
            text += QLatin1Char(',');
        text += QString::number(value);
        first = false;
    }
    return text + QLatin1Char(')');
}

QString Times(int A, int B)
{
    return QString::number(A) + QLatin1Char('x') + QString::number(B);
}

// "± 37", marked where the spot crosses an edge; empty where one pixel is sampled.
QString SpreadText(int Spot, int Spread)
{
    if (Spot <= 1)
        return QString();
    const QString range = QStringLiteral("\u00B1 ") + QString::number(Spread);
    return Spread > EdgeSpread ? EdgeMark + range : range;
}

} // namespace

TPickerPanel::TPickerPanel(QWidget* Parent) : QFrame(Parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName(QStringLiteral("PanelPickColor"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setGeometry(QRect(QPoint(0, 0), PanelSize));
    setFont(PanelFont(font()));
    hide();

    ShapeColor = new TColorShape(this, FColor);
    ShapeColor->setObjectName(QStringLiteral("ShapeColor"));
    ShapeColor->setGeometry(6, 6, 84, 84);

    ImagePart = new TBitmapView(this, FMagnifier);
    ImagePart->setObjectName(QStringLiteral("ImagePart"));
    ImagePart->setGeometry(94, 6, 84, 84);

    LabelRGB = NewLabel(this, FTexts, "LabelRGB", LabelLeftEdge, 94);
    LabelHLS = NewLabel(this, FTexts, "LabelHLS", LabelLeftEdge, 110);
    LabelHSV = NewLabel(this, FTexts, "LabelHSV", LabelLeftEdge, 126);
    LabelCMYK = NewLabel(this, FTexts, "LabelCMYK", LabelLeftEdge, 142);
    LabelPos = NewLabel(this, FTexts, "LabelPos", 119, 94);
    LabelPos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelSpread = NewLabel(this, FTexts, "LabelSpread", 119, 110);
    LabelSpread->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelSpotSize = NewLabel(this, FTexts, "LabelSpotSize", 115, 142);
    LabelSpotSize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TPickerPanel::FormCreate()
{
    // As wide as its widest text from the start: the spread changes at nearly every move, and
    // a label of a constant size repaints only itself.
    SetRightAnchoredText(*LabelSpread, EdgeMark + QStringLiteral("\u00B1 255"));
    LabelSpread->setText(QString());
    FMagnifier = QImage(ImagePart->size(), QImage::Format_RGB32);
    FMagnifier.fill(Qt::white);
    FMagnifierTable.emplace(FMagnifier.size());
}

void TPickerPanel::ShowSample(const TPicture& Picture, QPoint Point, int Spot, QPoint Position,
                              bool Approximate)
{
    const int reach = (ImagePart->width() / 4) / 2;
    const TPictureExcerpt excerpt = ReadAround(Picture, Point, reach, Spot);
    const QPoint at = Point - excerpt.Origin;
    const TSpotReading spot = ReadSpot(excerpt.Pixels, at.x(), at.y(), Spot);
    const TColor color = spot.Colour;
    if (color != FColor || !isVisible())
        ShapeColor->update();
    FColor = color;
    if (FMagnifierTable)
        DrawMagnifierImage(FMagnifier, *FMagnifierTable, excerpt.Pixels, at.x(), at.y(), Spot);
    else
        DrawMagnifierImage(FMagnifier, excerpt.Pixels, at.x(), at.y(), Spot);
    ImagePart->update();
    UpdateLabels(color);
    if (Approximate)
        LabelRGB->setText(ApproximateMark + LabelRGB->text());
    SetRightAnchoredText(*LabelSpotSize, Times(Spot, Spot));
    SetRightAnchoredText(*LabelPos, Times(Position.x(), Position.y()));
    LabelSpread->setText(SpreadText(Spot, spot.Spread));
}

void TPickerPanel::UpdateLabels(TColor c)
{
    const TShownColor shown = ShownColor(RGBIntToRGB(ColorToRGBInt(c)));
    LabelRGB->setText(Numbers("RGB", {shown.RGB.R, shown.RGB.G, shown.RGB.B}));
    LabelHLS->setText(Numbers("HLS", {shown.HLS.H, shown.HLS.L, shown.HLS.S}));
    LabelHSV->setText(Numbers("HSV", {shown.HSVInt.H, shown.HSVInt.S, shown.HSVInt.V}));
    LabelCMYK->setText(Numbers("CMYK", {shown.CMYK.C, shown.CMYK.M, shown.CMYK.Y, shown.CMYK.K}));
}

void TPickerPanel::PrepareTexts()
{
    const TColor formerColor = FColor;
    UpdateLabels(0x00FFFFFF);
    LabelPos->setText(QStringLiteral("-0123456789x"));
    LabelSpotSize->setText(QStringLiteral("9x9"));
    LabelSpread->setText(EdgeMark + QStringLiteral("\u00B1 "));
    Rendered(devicePixelRatioF());
    UpdateLabels(formerColor);
    ReleaseLines();
}

void TPickerPanel::ReleaseLines()
{
    for (TPanelText* label :
         {LabelRGB, LabelHLS, LabelHSV, LabelCMYK, LabelPos, LabelSpotSize, LabelSpread})
        label->ReleaseLine();
}

QImage TPickerPanel::Rendered(qreal Ratio)
{
    QImage picture(size() * Ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(Ratio);
    render(&picture);
    return picture;
}

QSize TPickerPanel::DeviceSize(qreal Ratio) const
{
    return QSize(int(std::lround(width() * Ratio)), int(std::lround(height() * Ratio)));
}

void TPickerPanel::paintEvent(QPaintEvent* Event)
{
    {
        QPainter painter(this);
        painter.fillRect(Event->rect(), palette().window());
    }
    QFrame::paintEvent(Event);
}
