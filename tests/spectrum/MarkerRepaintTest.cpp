// A drag repaints the dragged control only where its marker was and where it is now, and the
// other control only when its picture changed; afterwards the window shows exactly what a
// fresh paint of each control shows.
#include <gtest/gtest.h>

#include <QScreen>
#include <QtTest/QTest>
#include <cmath>
#include <sstream>

#include "SpectrumTestRig.h"

namespace {

int RoundedProduct(int Extent, double Fraction)
{
    return static_cast<int>(std::lrintl(static_cast<long double>(Extent) * Fraction));
}

// The box of the field's outer ring, 13 pixels across around the marker point.
QRegion RingBox(const TSpectrum& Field)
{
    const QPoint Centre(RoundedProduct(Field.width(), Field.PosX()),
                        RoundedProduct(Field.height(), Field.PosY()));
    return QRect(Centre - QPoint(6, 6), QSize(13, 13));
}

// The boxes of the strip's two outer triangles, 12 pixels wide and 11 high at each side edge.
QRegion TriangleBoxes(const TSpectrumBase& Strip)
{
    const int Top = RoundedProduct(Strip.height(), Strip.Position()) - 5;
    return QRegion(0, Top, 12, 11) | QRegion(Strip.width() - 12, Top, 12, 11);
}

QRegion MarkerBoxes(const TSpectrumControl& Control)
{
    if (const auto* Field = dynamic_cast<const TSpectrum*>(&Control))
        return RingBox(*Field);
    return TriangleBoxes(static_cast<const TSpectrumBase&>(Control));
}

std::string Describe(const std::vector<QRegion>& Regions)
{
    std::ostringstream Text;
    for (const QRegion& Region : Regions) {
        Text << "{";
        for (const QRect& r : Region)
            Text << " " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        Text << " } ";
    }
    return Text.str();
}

// The regions painted since the last call, compared with Expected; an empty Expected means
// no paint at all.
void ExpectPainted(TPaintCounter& Paints, const QRegion& Expected, const char* Which)
{
    const std::vector<QRegion> Want =
        Expected.isEmpty() ? std::vector<QRegion>{} : std::vector<QRegion>{Expected};
    EXPECT_EQ(Paints.Regions, Want)
        << Which << " painted " << Describe(Paints.Regions) << "instead of " << Describe(Want);
    Paints.Regions.clear();
}

// What the window holds where the control lies equals Paint on a fresh image.
void ExpectShownAsFreshlyPainted(TSpectrumRig& Rig, TCachedPaintControl& Control)
{
    const QImage Shown = Rig.Window.screen()
                             ->grabWindow(Rig.Window.winId(), Control.x(), Control.y(),
                                          Control.width(), Control.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage Fresh = Render(Control);
    ASSERT_EQ(Shown.size(), Fresh.size());
    int Wrong = 0;
    for (int y = 0; y < Fresh.height(); ++y)
        for (int x = 0; x < Fresh.width(); ++x)
            if (Shown.pixel(x, y) != Fresh.pixel(x, y) && ++Wrong <= 3)
                ADD_FAILURE() << "shown pixel (" << x << ", " << y << ") is " << std::hex
                              << Shown.pixel(x, y) << ", a fresh paint gives " << Fresh.pixel(x, y);
    EXPECT_EQ(Wrong, 0);
}

} // namespace

TEST(MarkerRepaint, ADragRepaintsOnlyTheOldAndNewMarkerBoxes)
{
    struct TCase {
        const char* Name;
        TSpectrumBaseChannel Base;
        bool DragTheField;
        // The other control's picture shows a channel that the drag changes, so each move that
        // changes the colour rebuilds it.
        bool OtherRebuilds;
    };
    const TCase Cases[] = {
        {"field under hue", sbHue, true, false},
        {"field under saturation", sbSaturation, true, true},
        {"field under value", sbValue, true, true},
        {"strip under hue", sbHue, false, true},
        {"strip under value", sbValue, false, true},
    };
    // Single steps whose boxes overlap, long ones, and steps beyond the edges, where the boxes
    // are clipped and a clamped move leaves the marker where it was.
    const QPoint Path[] = {{40, 60},   {41, 61},   {44, 58},  {200, 150}, {310, 310},
                           {400, 500}, {420, 520}, {-30, -9}, {0, 0},     {155, 3}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TSpectrumRig Rig({0.3, 0.6, 0.7}, Case.Base);
        TSpectrumControl& Dragged =
            Case.DragTheField ? static_cast<TSpectrumControl&>(Rig.Field) : Rig.Strip;
        TSpectrumControl& Other =
            Case.DragTheField ? static_cast<TSpectrumControl&>(Rig.Strip) : Rig.Field;
        TPaintCounter& DraggedPaints = Case.DragTheField ? Rig.FieldPaints : Rig.StripPaints;
        TPaintCounter& OtherPaints = Case.DragTheField ? Rig.StripPaints : Rig.FieldPaints;

        QTest::mousePress(&Dragged, Qt::LeftButton, {}, Path[0]);
        Rig.Flush();
        DraggedPaints.Regions.clear();
        OtherPaints.Regions.clear();
        for (const QPoint At : Path) {
            SCOPED_TRACE(testing::Message() << "move to " << At.x() << "," << At.y());
            const QRegion Before = MarkerBoxes(Dragged);
            const TColorHSV ColourBefore = Rig.Pivot.Color();
            QTest::mouseMove(&Dragged, At);
            Rig.Flush();
            const QRegion After = MarkerBoxes(Dragged);
            ExpectPainted(DraggedPaints,
                          After == Before ? QRegion() : (Before | After) & Dragged.rect(),
                          "the dragged control");
            const bool Rebuilt = Case.OtherRebuilds && Rig.Pivot.Color() != ColourBefore;
            ExpectPainted(OtherPaints, Rebuilt ? QRegion(Other.rect()) : QRegion(),
                          "the other control");
        }
        QTest::mouseRelease(&Dragged, Qt::LeftButton, {}, Path[std::size(Path) - 1]);
        Rig.Flush();
        ExpectShownAsFreshlyPainted(Rig, Rig.Field);
        ExpectShownAsFreshlyPainted(Rig, Rig.Strip);
    }
}

// A colour from elsewhere (an editor, the picker) that moves a marker without changing that
// control's picture repaints the marker boxes only.
TEST(MarkerRepaint, AColourFromElsewhereRepaintsOnlyTheMovedMarkers)
{
    struct TCase {
        const char* Name;
        TSpectrumBaseChannel Base;
        TColorHSV To;
    };
    const TCase Cases[] = {
        {"hue base, new saturation and value: the ring moves", sbHue, {0.3, 0.1, 0.95}},
        {"saturation base, new saturation: the triangles move", sbSaturation, {0.3, 0.2, 0.7}},
        {"value base, new value: the triangles move", sbValue, {0.3, 0.6, 0.1}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TSpectrumRig Rig({0.3, 0.6, 0.7}, Case.Base);
        Rig.FieldPaints.Regions.clear();
        Rig.StripPaints.Regions.clear();
        const QRegion RingBefore = RingBox(Rig.Field);
        const QRegion TrianglesBefore = TriangleBoxes(Rig.Strip);
        Rig.Pivot.SetColor(Case.To);
        Rig.Flush();
        const bool FieldRebuilds = Case.Base != sbHue;
        ExpectPainted(Rig.FieldPaints,
                      FieldRebuilds ? QRegion(Rig.Field.rect())
                                    : (RingBefore | RingBox(Rig.Field)) & Rig.Field.rect(),
                      "the field");
        const QRegion TrianglesAfter = TriangleBoxes(Rig.Strip);
        ExpectPainted(Rig.StripPaints,
                      TrianglesAfter == TrianglesBefore
                          ? QRegion()
                          : (TrianglesBefore | TrianglesAfter) & Rig.Strip.rect(),
                      "the strip");
        ExpectShownAsFreshlyPainted(Rig, Rig.Field);
        ExpectShownAsFreshlyPainted(Rig, Rig.Strip);
    }
}
