#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "SpectrumTestRig.h"
#include "colour/ColorPrinters.h"

namespace {

constexpr int Height = TSpectrumRig::StripHeight;

} // namespace

TEST(SpectrumBase, FollowsThePivotByBase)
{
    TSpectrumRig Rig({0.25, 0.375, 0.875}, sbHue);
    EXPECT_EQ(Rig.Strip.Position(), 0.25);
    Rig.Pivot.SetBase(sbSaturation);
    EXPECT_EQ(Rig.Strip.Position(), OneMinus(0.375));
    Rig.Pivot.SetBase(sbValue);
    EXPECT_EQ(Rig.Strip.Position(), OneMinus(0.875));
    EXPECT_EQ(Rig.Strip.cursor().shape(), Qt::ArrowCursor);
}

TEST(SpectrumBase, ClickAtTheTopAndDragBelowTheStripUnderValue)
{
    TSpectrumRig Rig({0.6, 0.5, 0.5}, sbValue);
    QTest::mousePress(&Rig.Strip, Qt::LeftButton, {}, QPoint(10, 0));
    EXPECT_TRUE(Rig.Strip.Tracking());
    EXPECT_EQ(Rig.Pivot.Color().V, 1);
    EXPECT_EQ(Rig.Strip.Position(), 0);

    QTest::mouseMove(&Rig.Strip, QPoint(-40, Height + 50));
    EXPECT_EQ(Rig.Pivot.Color().V, 0);
    EXPECT_EQ(Rig.Strip.Position(), 1);
    // Only the dragged channel moves.
    EXPECT_EQ(Rig.Pivot.Color().H, 0.6);
    EXPECT_EQ(Rig.Pivot.Color().S, 0.5);
    ASSERT_EQ(Rig.Changes.size(), 2u);
    EXPECT_EQ(Rig.Changes.back(), Rig.Pivot.Color());
    QTest::mouseRelease(&Rig.Strip, Qt::LeftButton, {}, QPoint(-40, Height + 50));
}

TEST(SpectrumBase, HueReachesOneAtAndBeyondTheBottomEdge)
{
    TSpectrumRig Rig({0.1, 1, 1}, sbHue);
    QTest::mousePress(&Rig.Strip, Qt::LeftButton, {}, QPoint(5, 100));
    EXPECT_EQ(Rig.Pivot.Color().H, Quotient(100, Height));
    QTest::mouseMove(&Rig.Strip, QPoint(5, Height));
    EXPECT_EQ(Rig.Pivot.Color().H, 1);
    QTest::mouseMove(&Rig.Strip, QPoint(5, Height + 200));
    EXPECT_EQ(Rig.Pivot.Color().H, 1);
    EXPECT_EQ(Rig.Changes.size(), 2u) << "the clamped row did not change";
    QTest::mouseRelease(&Rig.Strip, Qt::LeftButton, {}, QPoint(5, Height + 200));
}

TEST(SpectrumBase, ReleaseOutsideEndsTracking)
{
    TSpectrumRig Rig({0.1, 1, 1}, sbHue);
    QTest::mousePress(&Rig.Strip, Qt::LeftButton, {}, QPoint(5, 50));
    QTest::mouseRelease(&Rig.Strip, Qt::LeftButton, {}, QPoint(200, -30));
    EXPECT_FALSE(Rig.Strip.Tracking());
    const TColorHSV After = Rig.Pivot.Color();

    QTest::mouseMove(&Rig.Strip, QPoint(5, 200));
    Rig.Strip.MouseMove({}, 5, 250);
    EXPECT_EQ(Rig.Pivot.Color(), After);
    EXPECT_EQ(Rig.Changes.size(), 1u);
}

TEST(SpectrumBase, OtherButtonsNeitherTrackNorChangeTheColour)
{
    TSpectrumRig Rig({0.1, 1, 1}, sbHue);
    for (const Qt::MouseButton Button : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(Button);
        QTest::mousePress(&Rig.Strip, Button, {}, QPoint(5, 200));
        EXPECT_FALSE(Rig.Strip.Tracking());
        QTest::mouseMove(&Rig.Strip, QPoint(5, 250));
        QTest::mouseRelease(&Rig.Strip, Button, {}, QPoint(5, 250));
    }
    EXPECT_EQ(Rig.Pivot.Color(), (TColorHSV{0.1, 1, 1}));
    EXPECT_TRUE(Rig.Changes.empty());
}

TEST(SpectrumBase, TheSameRowTwiceCallsThePivotOnce)
{
    TSpectrumRig Rig({0.1, 1, 1}, sbHue);
    QTest::mousePress(&Rig.Strip, Qt::LeftButton, {}, QPoint(5, 120));
    QTest::mouseMove(&Rig.Strip, QPoint(25, 120));
    QTest::mouseMove(&Rig.Strip, QPoint(-100, 120));
    QTest::mouseRelease(&Rig.Strip, Qt::LeftButton, {}, QPoint(-100, 120));
    EXPECT_EQ(Rig.Changes.size(), 1u);
}

TEST(SpectrumBase, DraggingMovesOnlyTheMarkerAndTellsTheFieldButNotItself)
{
    TSpectrumRig Rig({0.1, 0.5, 0.5}, sbHue);
    const int StripBuilt = Rig.Strip.PaintCacheCount();
    const int FieldBuilt = Rig.Field.PaintCacheCount();
    const int StripPainted = Rig.StripPaints.Count;

    QTest::mousePress(&Rig.Strip, Qt::LeftButton, {}, QPoint(5, 20));
    QTest::mouseMove(&Rig.Strip, QPoint(5, 40));
    EXPECT_EQ(Rig.StripPaints.Count, StripPainted + 2) << "repainted at once on every move";
    Rig.Flush();
    QTest::mouseRelease(&Rig.Strip, Qt::LeftButton, {}, QPoint(5, 40));
    Rig.Flush();

    EXPECT_EQ(Rig.Strip.PaintCacheCount(), StripBuilt);
    // A new hue is a new field picture. The strip's immediate repaint flushes the whole
    // window, so each of the two hues may be painted on its own, but never more often.
    EXPECT_GE(Rig.Field.PaintCacheCount(), FieldBuilt + 1);
    EXPECT_LE(Rig.Field.PaintCacheCount(), FieldBuilt + 2);
    EXPECT_EQ(Rig.Field.PosX(), 0.5);
    EXPECT_EQ(Rig.Pivot.Color().H, Quotient(40, Height));
}

// Neither the picture nor the marker changes, so nothing is painted.
TEST(SpectrumBase, UnderHueAChangeOfSaturationOrValueLeavesTheStripAlone)
{
    TSpectrumRig Rig({0.3, 0.5, 0.5}, sbHue);
    const int Built = Rig.Strip.PaintCacheCount();
    const int Painted = Rig.StripPaints.Count;
    Rig.Pivot.SetColor({0.3, 0.9, 0.2});
    Rig.Flush();
    EXPECT_EQ(Rig.Strip.Position(), 0.3);
    EXPECT_EQ(Rig.Strip.PaintCacheCount(), Built);
    EXPECT_EQ(Rig.StripPaints.Count, Painted);
}

TEST(SpectrumBase, AStripWithoutRowsIgnoresTheMouse)
{
    TSpectrumRig Rig({0.3, 0.5, 0.5}, sbHue);
    Rig.Strip.SetBounds(0, 0, 0, 0);
    Rig.Strip.MouseDown(Qt::LeftButton, {}, 0, 0);
    EXPECT_EQ(Rig.Pivot.Color(), (TColorHSV{0.3, 0.5, 0.5}));
    Render(Rig.Strip);
    EXPECT_TRUE(Rig.Strip.Cache().isNull());
}
