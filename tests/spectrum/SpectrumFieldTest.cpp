/*
 * Drives the two-axis field with the mouse and checks which two channels it sets, and how often
 * the field and the strip rebuild their cached pictures. The base channel stays fixed while the
 * field shows the other two: hue or, under a hue base, saturation runs across, and value or, under
 * a value base, saturation runs upwards. As the vertical position counts from the top, its channel
 * is one minus that fraction. Tests about rebuilding read the counters first, act, flush the
 * queued paints and then compare.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QPixmap>
#include <QtTest/QTest>

#include "SpectrumTestRig.h"
#include "colour/ColorPrinters.h"
#include "colour/MyCursors.h"

namespace {

// Also the first coordinate outside the field on either axis; a mouse position there gives the
// fraction 1.
constexpr int Size = TSpectrumRig::FieldSize;

} // namespace

TEST(SpectrumField, FollowsThePivotByBase)
{
    // Under hue the marker is at x = S = 0.375 and y = 1 - V = 0.125. A saturation base swaps H in
    // for x, and a value base also swaps S in for V, so y becomes 1 - 0.375 = 0.625.
    TSpectrumRig rig({0.25, 0.375, 0.875}, sbHue);
    EXPECT_EQ(rig.Field.PosX(), 0.375);
    EXPECT_EQ(rig.Field.PosY(), OneMinus(0.875));
    rig.Pivot.SetBase(sbSaturation);
    EXPECT_EQ(rig.Field.PosX(), 0.25);
    EXPECT_EQ(rig.Field.PosY(), OneMinus(0.875));
    rig.Pivot.SetBase(sbValue);
    EXPECT_EQ(rig.Field.PosX(), 0.25);
    EXPECT_EQ(rig.Field.PosY(), OneMinus(0.375));
}

TEST(SpectrumField, ShowsTheRoundSelectorCursor)
{
    TSpectrumRig rig({0.25, 0.375, 0.875}, sbHue);
    const QCursor& roundSelector = ScreenCursor(crRoundSelector);
    // The shape alone would accept any bitmap cursor, so the image and the hot spot are compared
    // as well.
    EXPECT_EQ(rig.Field.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(rig.Field.cursor().pixmap().toImage(), roundSelector.pixmap().toImage());
    EXPECT_EQ(rig.Field.cursor().hotSpot(), roundSelector.hotSpot());
}

TEST(SpectrumField, CornersAndBeyondUnderHue)
{
    struct TCase {
        const char* Name;
        QPoint At;
        double S, V;
    };
    // The mouse fraction is the coordinate divided by Size. The last pixel therefore stops at S =
    // 310/311, and only a point at Size or beyond reaches S 1 and V 0.
    const TCase cases[] = {
        {"top left corner", {0, 0}, 0, 1},
        {"bottom right pixel",
         {Size - 1, Size - 1},
         Quotient(Size - 1, Size),
         OneMinus(Quotient(Size - 1, Size))},
        {"beyond the bottom right", {Size + 40, Size + 40}, 1, 0},
        {"beyond the top left", {-40, -40}, 0, 1},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Name);
        TSpectrumRig rig({0.7, 0.5, 0.5}, sbHue);
        // The press in the middle starts tracking; without it the move that follows would be
        // ignored.
        QTest::mousePress(&rig.Field, Qt::LeftButton, {}, {Size / 2, Size / 2});
        // QTest reads the point (0, 0) as "the widget's centre".
        if (row.At.isNull())
            rig.Field.MouseMove({}, 0, 0);
        else
            QTest::mouseMove(&rig.Field, row.At);
        EXPECT_EQ(rig.Pivot.Color(), (TColorHSV{0.7, row.S, row.V}));
        EXPECT_EQ(rig.Changes.back(), rig.Pivot.Color());
        QTest::mouseRelease(&rig.Field, Qt::LeftButton, {}, row.At);
    }
    // 1 − 310/311 is 1/311 up to the last bit.
    EXPECT_NEAR(OneMinus(Quotient(Size - 1, Size)), 1.0 / Size, 1e-15);
}

TEST(SpectrumField, AClickSetsTheColourByBase)
{
    struct TCase {
        TSpectrumBaseChannel Base;
        TColorHSV Expected;
    };
    // 100/311 is about 0.322 and 50/311 about 0.161, so the vertical channel becomes about 0.839.
    const double fx = Quotient(100, Size);
    const double fy = Quotient(50, Size);
    // In each row the base channel keeps its start value, 0.7, 0.2 or 0.9, and the click sets the
    // other two.
    const TCase cases[] = {
        {sbHue, {0.7, fx, OneMinus(fy)}},
        {sbSaturation, {fx, 0.2, OneMinus(fy)}},
        {sbValue, {fx, OneMinus(fy), 0.9}},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Base);
        TSpectrumRig rig({0.7, 0.2, 0.9}, row.Base);
        QTest::mouseClick(&rig.Field, Qt::LeftButton, {}, {100, 50});
        EXPECT_FALSE(rig.Field.Tracking());
        EXPECT_EQ(rig.Pivot.Color(), row.Expected);
        EXPECT_EQ(rig.Field.PosX(), fx);
        EXPECT_EQ(rig.Field.PosY(), fy);
        // A click is a press and a release, but only the press sends a colour.
        EXPECT_EQ(rig.Changes.size(), 1u);
    }
}

TEST(SpectrumField, EveryMoveCallsThePivotEvenWhenClamped)
{
    TSpectrumRig rig({0.7, 0.5, 0.5}, sbHue);
    // Column Size is already clamped to S = 1, so both moves further right give the same colour
    // again. Unlike the strip, the field does not hold back a repeated position.
    QTest::mousePress(&rig.Field, Qt::LeftButton, {}, {Size, 10});
    QTest::mouseMove(&rig.Field, {Size + 5, 10});
    QTest::mouseMove(&rig.Field, {Size + 90, 10});
    QTest::mouseRelease(&rig.Field, Qt::LeftButton, {}, {Size + 90, 10});
    // The press and two moves make three calls; the release adds none.
    ASSERT_EQ(rig.Changes.size(), 3u);
    EXPECT_EQ(rig.Changes[2], rig.Changes[0]);
}

TEST(SpectrumField, ReleaseOutsideEndsTrackingAndOtherButtonsDoNothing)
{
    TSpectrumRig rig({0.7, 0.5, 0.5}, sbHue);
    QTest::mousePress(&rig.Field, Qt::LeftButton, {}, {10, 10});
    QTest::mouseRelease(&rig.Field, Qt::LeftButton, {}, {-60, 500});
    EXPECT_FALSE(rig.Field.Tracking());
    const TColorHSV after = rig.Pivot.Color();
    // Calls the handler directly, so the ended tracking is tested and not Qt's delivery of moves.
    rig.Field.MouseMove({}, 200, 200);

    QTest::mousePress(&rig.Field, Qt::RightButton, {}, {100, 100});
    EXPECT_FALSE(rig.Field.Tracking());
    QTest::mouseMove(&rig.Field, {120, 120});
    QTest::mouseRelease(&rig.Field, Qt::RightButton, {}, {120, 120});

    EXPECT_EQ(rig.Pivot.Color(), after);
    // The single change is the first left press; the release far outside, the loose move and the
    // right button add nothing.
    EXPECT_EQ(rig.Changes.size(), 1u);
}

TEST(SpectrumField, ADragNeverRebuildsTheField)
{
    TSpectrumRig rig({0.7, 0.5, 0.5}, sbHue);
    const int built = rig.Field.PaintCacheCount();
    const int painted = rig.FieldPaints.Count;
    QTest::mousePress(&rig.Field, Qt::LeftButton, {}, {10, 10});
    // The points run from (17, 15) to (150, 110), so each move sets a new S and V. The field's
    // picture under hue depends on H alone and can be kept while the marker moves.
    for (int i = 1; i <= 20; ++i)
        QTest::mouseMove(&rig.Field, {10 + 7 * i, 10 + 5 * i});
    QTest::mouseRelease(&rig.Field, Qt::LeftButton, {}, {150, 110});
    rig.Flush();
    EXPECT_EQ(rig.Field.PaintCacheCount(), built);
    // One press and 20 moves make 21. It is a lower bound because the flush may add a paint.
    EXPECT_GE(rig.FieldPaints.Count, painted + 21) << "one immediate repaint per move";
}

// H stays, and with it the strip's picture and marker: nothing of the strip is painted.
TEST(SpectrumField, ADragUnderHueLeavesTheStripAlone)
{
    TSpectrumRig rig({0.7, 0.5, 0.5}, sbHue);
    const int built = rig.Strip.PaintCacheCount();
    const int painted = rig.StripPaints.Count;
    QTest::mousePress(&rig.Field, Qt::LeftButton, {}, {10, 10});
    // S goes from 10/311 to 200/311 and V from 301/311 to 61/311, large changes that must still
    // not reach the strip.
    QTest::mouseMove(&rig.Field, {200, 250});
    QTest::mouseRelease(&rig.Field, Qt::LeftButton, {}, {200, 250});
    rig.Flush();
    EXPECT_EQ(rig.Strip.PaintCacheCount(), built);
    EXPECT_EQ(rig.StripPaints.Count, painted);
    EXPECT_EQ(rig.Strip.Position(), 0.7);
}

TEST(SpectrumField, ADragUnderSaturationRebuildsTheStrip)
{
    // Under saturation the field sets H and V, the two channels the strip's picture is made of, so
    // this drag has to rebuild it.
    TSpectrumRig rig({0.7, 0.5, 0.5}, sbSaturation);
    const int built = rig.Strip.PaintCacheCount();
    QTest::mousePress(&rig.Field, Qt::LeftButton, {}, {10, 10});
    QTest::mouseMove(&rig.Field, {200, 250});
    QTest::mouseRelease(&rig.Field, Qt::LeftButton, {}, {200, 250});
    rig.Flush();
    // The field's immediate repaint flushes the whole window, so each new H and V may be
    // painted on its own; never more often than the colour changed.
    EXPECT_GE(rig.Strip.PaintCacheCount(), built + 1);
    // The press and the move change the colour twice, so one or two rebuilds are accepted,
    // depending on whether the paints were merged.
    EXPECT_LE(rig.Strip.PaintCacheCount(), built + static_cast<int>(rig.Changes.size()));
    EXPECT_EQ(rig.Strip.Position(), OneMinus(0.5)) << "S is unchanged";
}

// The field's picture depends only on the base channel, the strip's only on the other two
// (and under hue on none).
TEST(SpectrumControls, EachRebuildsOnlyWhenAChannelItShowsChanges)
{
    struct TCase {
        const char* Name;
        TSpectrumBaseChannel Base;
        TColorHSV To;
        bool FieldRebuilds, StripRebuilds;
    };
    const TColorHSV from{0.3, 0.5, 0.5};
    // A step of only 0.01 in V must rebuild the field. In the last row the pivot still notifies
    // both controls, although the colour is the same, and neither may rebuild.
    const TCase cases[] = {
        {"hue base, new hue", sbHue, {0.4, 0.5, 0.5}, true, false},
        {"hue base, new saturation and value", sbHue, {0.3, 0.1, 0.9}, false, false},
        {"saturation base, new saturation", sbSaturation, {0.3, 0.6, 0.5}, true, false},
        {"saturation base, new hue", sbSaturation, {0.4, 0.5, 0.5}, false, true},
        {"saturation base, new value", sbSaturation, {0.3, 0.5, 0.6}, false, true},
        {"value base, new value", sbValue, {0.3, 0.5, 0.51}, true, false},
        {"value base, new hue", sbValue, {0.1, 0.5, 0.5}, false, true},
        {"value base, new saturation", sbValue, {0.3, 0.6, 0.5}, false, true},
        {"value base, the same colour again", sbValue, from, false, false},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Name);
        // A new rig for each row keeps the counters and the colour of one case out of the next.
        TSpectrumRig rig(from, row.Base);
        const int fieldBuilt = rig.Field.PaintCacheCount();
        const int stripBuilt = rig.Strip.PaintCacheCount();
        rig.Pivot.SetColor(row.To);
        rig.Flush();
        // The exact count makes both a missing rebuild and a second one fail.
        EXPECT_EQ(rig.Field.PaintCacheCount(), fieldBuilt + (row.FieldRebuilds ? 1 : 0));
        EXPECT_EQ(rig.Strip.PaintCacheCount(), stripBuilt + (row.StripRebuilds ? 1 : 0));
    }
}

TEST(SpectrumField, ABaseChangeRebuildsBothControlsOnce)
{
    TSpectrumRig rig({0.3, 0.5, 0.5}, sbHue);
    const int fieldBuilt = rig.Field.PaintCacheCount();
    const int stripBuilt = rig.Strip.PaintCacheCount();
    // The colour stays the same, but both pictures now show other channels, so each has to be
    // built again, and just once.
    rig.Pivot.SetBase(sbValue);
    rig.Flush();
    EXPECT_EQ(rig.Field.PaintCacheCount(), fieldBuilt + 1);
    EXPECT_EQ(rig.Strip.PaintCacheCount(), stripBuilt + 1);
}

TEST(SpectrumField, ANewPivotInvalidatesWithoutMovingTheMarker)
{
    TSpectrumRig rig({0.3, 0.5, 0.5}, sbHue);
    TSpectrumPivot other;
    other.SetColor({0.9, 0.1, 0.1});
    rig.Field.SetPivot(&other);
    // Nothing has been flushed yet, so the old picture is marked as stale but not replaced.
    EXPECT_TRUE(rig.Field.CacheDirty());
    // Still the S of the first pivot; the new one holds 0.1.
    EXPECT_EQ(rig.Field.PosX(), 0.5);
    // Also lets go of the pointer to the second pivot, which is declared after the rig and so
    // destroyed before it.
    rig.Field.SetPivot(nullptr);
    const QImage screen = Render(rig.Field);
    // The pixel lies at the kept position, about 0.5 × 311 = 155.5 on both axes, where a marker
    // would otherwise be.
    EXPECT_EQ(screen.pixel(156, 156), qRgb(0, 0, 0)) << "no pivot: black, no marker";
}

TEST(SpectrumField, TinyFieldsPaintWithoutFault)
{
    // A side of 1 makes the picture's divisor, side minus one, zero; a side of 0 leaves no pixel
    // at all.
    for (const QSize tiny : {QSize(0, 0), QSize(1, 1), QSize(1, 5), QSize(0, 7)}) {
        // Packs both sides into one number for the failure message: 1 by 5 reads 105.
        SCOPED_TRACE(tiny.width() * 100 + tiny.height());
        TSpectrumRig rig({0.3, 0.5, 0.5}, sbHue);
        rig.Field.SetBounds(0, 0, tiny.width(), tiny.height());
        Render(rig.Field);
        // QImage has no empty image with one side longer than zero.
        EXPECT_EQ(rig.Field.Cache().size(), tiny.isEmpty() ? QSize(0, 0) : tiny);
        if (!tiny.isEmpty()) {
            EXPECT_EQ(rig.Field.Cache().pixel(0, 0), qRgb(255, 255, 255)) << "S 0, V 1";
        }
        // Called directly because QTest would turn (0, 0) into the widget's centre.
        rig.Field.MouseDown(Qt::LeftButton, {}, 0, 0);
        rig.Field.MouseUp(Qt::LeftButton, {}, 0, 0);
        // An empty field has no fraction to offer, so the press must not reach the pivot.
        if (tiny.isEmpty()) {
            EXPECT_TRUE(rig.Changes.empty());
        }
    }
}
