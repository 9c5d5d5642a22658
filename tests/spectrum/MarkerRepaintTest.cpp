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
    const QPoint centre(RoundedProduct(Field.width(), Field.PosX()),
                        RoundedProduct(Field.height(), Field.PosY()));
    return QRect(centre - QPoint(6, 6), QSize(13, 13));
}

// The boxes of the strip's two outer triangles, 12 pixels wide and 11 high at each side edge.
QRegion TriangleBoxes(const TSpectrumBase& Strip)
{
    const int top = RoundedProduct(Strip.height(), Strip.Position()) - 5;
    return QRegion(0, top, 12, 11) | QRegion(Strip.width() - 12, top, 12, 11);
}

QRegion MarkerBoxes(const TSpectrumControl& Control)
{
    if (const auto* field = dynamic_cast<const TSpectrum*>(&Control))
        return RingBox(*field);
    return TriangleBoxes(static_cast<const TSpectrumBase&>(Control));
}

std::string Describe(const std::vector<QRegion>& Regions)
{
    std::ostringstream text;
    for (const QRegion& region : Regions) {
        text << "{";
        for (const QRect& r : region)
            text << " " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        text << " } ";
    }
    return text.str();
}

// The regions painted since the last call, compared with Expected; an empty Expected means
// no paint at all.
void ExpectPainted(TPaintCounter& Paints, const QRegion& Expected, const char* Which)
{
    const std::vector<QRegion> want =
        Expected.isEmpty() ? std::vector<QRegion>{} : std::vector<QRegion>{Expected};
    EXPECT_EQ(Paints.Regions, want)
        << Which << " painted " << Describe(Paints.Regions) << "instead of " << Describe(want);
    Paints.Regions.clear();
}

// What the window holds where the control lies equals Paint on a fresh image.
void ExpectShownAsFreshlyPainted(TSpectrumRig& Rig, TCachedPaintControl& Control)
{
    const QImage shown = Rig.Window.screen()
                             ->grabWindow(Rig.Window.winId(), Control.x(), Control.y(),
                                          Control.width(), Control.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage fresh = Render(Control);
    ASSERT_EQ(shown.size(), fresh.size());
    int wrong = 0;
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x)
            if (shown.pixel(x, y) != fresh.pixel(x, y) && ++wrong <= 3)
                ADD_FAILURE() << "shown pixel (" << x << ", " << y << ") is " << std::hex
                              << shown.pixel(x, y) << ", a fresh paint gives " << fresh.pixel(x, y);
    EXPECT_EQ(wrong, 0);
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
    const TCase cases[] = {
        {"field under hue", sbHue, true, false},
        {"field under saturation", sbSaturation, true, true},
        {"field under value", sbValue, true, true},
        {"strip under hue", sbHue, false, true},
        {"strip under value", sbValue, false, true},
    };
    // Single steps whose boxes overlap, long ones, and steps beyond the edges, where the boxes
    // are clipped and a clamped move leaves the marker where it was.
    const QPoint path[] = {{40, 60},   {41, 61},   {44, 58},  {200, 150}, {310, 310},
                           {400, 500}, {420, 520}, {-30, -9}, {0, 0},     {155, 3}};
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Name);
        TSpectrumRig rig({0.3, 0.6, 0.7}, row.Base);
        TSpectrumControl& dragged =
            row.DragTheField ? static_cast<TSpectrumControl&>(rig.Field) : rig.Strip;
        TSpectrumControl& other =
            row.DragTheField ? static_cast<TSpectrumControl&>(rig.Strip) : rig.Field;
        TPaintCounter& draggedPaints = row.DragTheField ? rig.FieldPaints : rig.StripPaints;
        TPaintCounter& otherPaints = row.DragTheField ? rig.StripPaints : rig.FieldPaints;

        QTest::mousePress(&dragged, Qt::LeftButton, {}, path[0]);
        rig.Flush();
        draggedPaints.Regions.clear();
        otherPaints.Regions.clear();
        for (const QPoint at : path) {
            SCOPED_TRACE(testing::Message() << "move to " << at.x() << "," << at.y());
            const QRegion before = MarkerBoxes(dragged);
            const TColorHSV colourBefore = rig.Pivot.Color();
            QTest::mouseMove(&dragged, at);
            rig.Flush();
            const QRegion after = MarkerBoxes(dragged);
            ExpectPainted(draggedPaints,
                          after == before ? QRegion() : (before | after) & dragged.rect(),
                          "the dragged control");
            const bool rebuilt = row.OtherRebuilds && rig.Pivot.Color() != colourBefore;
            ExpectPainted(otherPaints, rebuilt ? QRegion(other.rect()) : QRegion(),
                          "the other control");
        }
        QTest::mouseRelease(&dragged, Qt::LeftButton, {}, path[std::size(path) - 1]);
        rig.Flush();
        ExpectShownAsFreshlyPainted(rig, rig.Field);
        ExpectShownAsFreshlyPainted(rig, rig.Strip);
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
    const TCase cases[] = {
        {"hue base, new saturation and value: the ring moves", sbHue, {0.3, 0.1, 0.95}},
        {"saturation base, new saturation: the triangles move", sbSaturation, {0.3, 0.2, 0.7}},
        {"value base, new value: the triangles move", sbValue, {0.3, 0.6, 0.1}},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Name);
        TSpectrumRig rig({0.3, 0.6, 0.7}, row.Base);
        rig.FieldPaints.Regions.clear();
        rig.StripPaints.Regions.clear();
        const QRegion ringBefore = RingBox(rig.Field);
        const QRegion trianglesBefore = TriangleBoxes(rig.Strip);
        rig.Pivot.SetColor(row.To);
        rig.Flush();
        const bool fieldRebuilds = row.Base != sbHue;
        ExpectPainted(rig.FieldPaints,
                      fieldRebuilds ? QRegion(rig.Field.rect())
                                    : (ringBefore | RingBox(rig.Field)) & rig.Field.rect(),
                      "the field");
        const QRegion trianglesAfter = TriangleBoxes(rig.Strip);
        ExpectPainted(rig.StripPaints,
                      trianglesAfter == trianglesBefore
                          ? QRegion()
                          : (trianglesBefore | trianglesAfter) & rig.Strip.rect(),
                      "the strip");
        ExpectShownAsFreshlyPainted(rig, rig.Field);
        ExpectShownAsFreshlyPainted(rig, rig.Strip);
    }
}
