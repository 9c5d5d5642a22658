/*
 * Drives the strip with simulated mouse events and checks the position it shows against the colour
 * the pivot holds. Each test builds its own rig from a start colour and a base channel. A press or
 * drag turns the row into a fraction of the height, and the pivot takes that as the new value of
 * the base channel. The rig's list of changes then shows how often the pivot was called, and its
 * paint counters show what was redrawn.
 */
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "SpectrumTestRig.h"
#include "colour/ColorPrinters.h"

namespace {

// Rows run from 0 to Height - 1, so a mouse position at Height is already just outside the strip.
constexpr int Height = TSpectrumRig::StripHeight;

} // namespace

TEST(SpectrumBase, FollowsThePivotByBase)
{
    // The position is measured from the top. Hue is used as it is, 0.25, while saturation and
    // value are turned round: 1 - 0.375 = 0.625 and 1 - 0.875 = 0.125.
    TSpectrumRig rig({0.25, 0.375, 0.875}, sbHue);
    EXPECT_EQ(rig.Strip.Position(), 0.25);
    rig.Pivot.SetBase(sbSaturation);
    EXPECT_EQ(rig.Strip.Position(), OneMinus(0.375));
    rig.Pivot.SetBase(sbValue);
    EXPECT_EQ(rig.Strip.Position(), OneMinus(0.875));
    EXPECT_EQ(rig.Strip.cursor().shape(), Qt::ArrowCursor);
}

TEST(SpectrumBase, ClickAtTheTopAndDragBelowTheStripUnderValue)
{
    TSpectrumRig rig({0.6, 0.5, 0.5}, sbValue);
    // Row 0 is fraction 0, so V becomes 1 - 0 = 1. The x of 10 keeps the point from being (0, 0),
    // which QTest would replace with the widget's centre.
    QTest::mousePress(&rig.Strip, Qt::LeftButton, {}, QPoint(10, 0));
    EXPECT_TRUE(rig.Strip.Tracking());
    EXPECT_EQ(rig.Pivot.Color().V, 1);
    EXPECT_EQ(rig.Strip.Position(), 0);

    // A row below the strip is clamped to fraction 1, so V becomes 0. The column is outside as
    // well and plays no part.
    QTest::mouseMove(&rig.Strip, QPoint(-40, Height + 50));
    EXPECT_EQ(rig.Pivot.Color().V, 0);
    EXPECT_EQ(rig.Strip.Position(), 1);
    // Only the dragged channel moves.
    EXPECT_EQ(rig.Pivot.Color().H, 0.6);
    EXPECT_EQ(rig.Pivot.Color().S, 0.5);
    // One change for the press and one for the move. The test must stop here on failure, since
    // back() on an empty vector is undefined.
    ASSERT_EQ(rig.Changes.size(), 2u);
    EXPECT_EQ(rig.Changes.back(), rig.Pivot.Color());
    QTest::mouseRelease(&rig.Strip, Qt::LeftButton, {}, QPoint(-40, Height + 50));
}

TEST(SpectrumBase, HueReachesOneAtAndBeyondTheBottomEdge)
{
    TSpectrumRig rig({0.1, 1, 1}, sbHue);
    QTest::mousePress(&rig.Strip, Qt::LeftButton, {}, QPoint(5, 100));
    EXPECT_EQ(rig.Pivot.Color().H, Quotient(100, Height));
    // Height / Height is exactly 1, a hue that the last row inside the strip does not reach.
    QTest::mouseMove(&rig.Strip, QPoint(5, Height));
    EXPECT_EQ(rig.Pivot.Color().H, 1);
    QTest::mouseMove(&rig.Strip, QPoint(5, Height + 200));
    EXPECT_EQ(rig.Pivot.Color().H, 1);
    EXPECT_EQ(rig.Changes.size(), 2u) << "the clamped row did not change";
    QTest::mouseRelease(&rig.Strip, Qt::LeftButton, {}, QPoint(5, Height + 200));
}

TEST(SpectrumBase, ReleaseOutsideEndsTracking)
{
    TSpectrumRig rig({0.1, 1, 1}, sbHue);
    QTest::mousePress(&rig.Strip, Qt::LeftButton, {}, QPoint(5, 50));
    QTest::mouseRelease(&rig.Strip, Qt::LeftButton, {}, QPoint(200, -30));
    EXPECT_FALSE(rig.Strip.Tracking());
    const TColorHSV after = rig.Pivot.Color();

    QTest::mouseMove(&rig.Strip, QPoint(5, 200));
    // The direct call reaches the handler whatever Qt does with the simulated move, so it is the
    // ended tracking that keeps the colour.
    rig.Strip.MouseMove({}, 5, 250);
    EXPECT_EQ(rig.Pivot.Color(), after);
    // Only the press counts: the release at row -30 ends the drag without sending a colour of its
    // own.
    EXPECT_EQ(rig.Changes.size(), 1u);
}

TEST(SpectrumBase, OtherButtonsNeitherTrackNorChangeTheColour)
{
    TSpectrumRig rig({0.1, 1, 1}, sbHue);
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button);
        // Row 200 is far from hue 0.1, so a press that was wrongly accepted would show in the
        // colour.
        QTest::mousePress(&rig.Strip, button, {}, QPoint(5, 200));
        EXPECT_FALSE(rig.Strip.Tracking());
        QTest::mouseMove(&rig.Strip, QPoint(5, 250));
        QTest::mouseRelease(&rig.Strip, button, {}, QPoint(5, 250));
    }
    EXPECT_EQ(rig.Pivot.Color(), (TColorHSV{0.1, 1, 1}));
    EXPECT_TRUE(rig.Changes.empty());
}

TEST(SpectrumBase, TheSameRowTwiceCallsThePivotOnce)
{
    TSpectrumRig rig({0.1, 1, 1}, sbHue);
    QTest::mousePress(&rig.Strip, Qt::LeftButton, {}, QPoint(5, 120));
    QTest::mouseMove(&rig.Strip, QPoint(25, 120));
    // Only the column differs between these events, and the strip compares rows, so the pivot
    // hears of the press alone.
    QTest::mouseMove(&rig.Strip, QPoint(-100, 120));
    QTest::mouseRelease(&rig.Strip, Qt::LeftButton, {}, QPoint(-100, 120));
    EXPECT_EQ(rig.Changes.size(), 1u);
}

TEST(SpectrumBase, DraggingMovesOnlyTheMarkerAndTellsTheFieldButNotItself)
{
    TSpectrumRig rig({0.1, 0.5, 0.5}, sbHue);
    const int stripBuilt = rig.Strip.PaintCacheCount();
    const int fieldBuilt = rig.Field.PaintCacheCount();
    const int stripPainted = rig.StripPaints.Count;

    QTest::mousePress(&rig.Strip, Qt::LeftButton, {}, QPoint(5, 20));
    QTest::mouseMove(&rig.Strip, QPoint(5, 40));
    // The press and the move give one paint each. The count is read before Flush, so paints that
    // are still queued cannot make up the number.
    EXPECT_EQ(rig.StripPaints.Count, stripPainted + 2) << "repainted at once on every move";
    rig.Flush();
    QTest::mouseRelease(&rig.Strip, Qt::LeftButton, {}, QPoint(5, 40));
    rig.Flush();

    EXPECT_EQ(rig.Strip.PaintCacheCount(), stripBuilt);
    // A new hue is a new field picture. The strip's immediate repaint flushes the whole
    // window, so each of the two hues may be painted on its own, but never more often.
    EXPECT_GE(rig.Field.PaintCacheCount(), fieldBuilt + 1);
    EXPECT_LE(rig.Field.PaintCacheCount(), fieldBuilt + 2);
    EXPECT_EQ(rig.Field.PosX(), 0.5);
    EXPECT_EQ(rig.Pivot.Color().H, Quotient(40, Height));
}

// Neither the picture nor the marker changes, so nothing is painted.
TEST(SpectrumBase, UnderHueAChangeOfSaturationOrValueLeavesTheStripAlone)
{
    TSpectrumRig rig({0.3, 0.5, 0.5}, sbHue);
    const int built = rig.Strip.PaintCacheCount();
    const int painted = rig.StripPaints.Count;
    rig.Pivot.SetColor({0.3, 0.9, 0.2});
    // Lets queued paints run first; without it an unchanged count would prove nothing.
    rig.Flush();
    EXPECT_EQ(rig.Strip.Position(), 0.3);
    EXPECT_EQ(rig.Strip.PaintCacheCount(), built);
    EXPECT_EQ(rig.StripPaints.Count, painted);
}

TEST(SpectrumBase, AStripWithoutRowsIgnoresTheMouse)
{
    TSpectrumRig rig({0.3, 0.5, 0.5}, sbHue);
    rig.Strip.SetBounds(0, 0, 0, 0);
    // With a height of 0 there is no row to turn into a fraction, so the press must leave the
    // colour as it was.
    rig.Strip.MouseDown(Qt::LeftButton, {}, 0, 0);
    EXPECT_EQ(rig.Pivot.Color(), (TColorHSV{0.3, 0.5, 0.5}));
    Render(rig.Strip);
    EXPECT_TRUE(rig.Strip.Cache().isNull());
}
