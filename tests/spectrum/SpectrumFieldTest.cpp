#include <gtest/gtest.h>

#include <QCursor>
#include <QPixmap>
#include <QtTest/QTest>

#include "SpectrumTestRig.h"
#include "colour/ColorPrinters.h"
#include "colour/MyCursors.h"

namespace {

constexpr int Size = TSpectrumRig::FieldSize;

} // namespace

TEST(SpectrumField, FollowsThePivotByBase)
{
    TSpectrumRig Rig({0.25, 0.375, 0.875}, sbHue);
    EXPECT_EQ(Rig.Field.PosX(), 0.375);
    EXPECT_EQ(Rig.Field.PosY(), OneMinus(0.875));
    Rig.Pivot.SetBase(sbSaturation);
    EXPECT_EQ(Rig.Field.PosX(), 0.25);
    EXPECT_EQ(Rig.Field.PosY(), OneMinus(0.875));
    Rig.Pivot.SetBase(sbValue);
    EXPECT_EQ(Rig.Field.PosX(), 0.25);
    EXPECT_EQ(Rig.Field.PosY(), OneMinus(0.375));
}

TEST(SpectrumField, ShowsTheRoundSelectorCursor)
{
    TSpectrumRig Rig({0.25, 0.375, 0.875}, sbHue);
    const QCursor& RoundSelector = ScreenCursor(crRoundSelector);
    EXPECT_EQ(Rig.Field.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(Rig.Field.cursor().pixmap().toImage(), RoundSelector.pixmap().toImage());
    EXPECT_EQ(Rig.Field.cursor().hotSpot(), RoundSelector.hotSpot());
}

TEST(SpectrumField, CornersAndBeyondUnderHue)
{
    struct TCase {
        const char* Name;
        QPoint At;
        double S, V;
    };
    const TCase Cases[] = {
        {"top left corner", {0, 0}, 0, 1},
        {"bottom right pixel",
         {Size - 1, Size - 1},
         Quotient(Size - 1, Size),
         OneMinus(Quotient(Size - 1, Size))},
        {"beyond the bottom right", {Size + 40, Size + 40}, 1, 0},
        {"beyond the top left", {-40, -40}, 0, 1},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TSpectrumRig Rig({0.7, 0.5, 0.5}, sbHue);
        QTest::mousePress(&Rig.Field, Qt::LeftButton, {}, {Size / 2, Size / 2});
        // QTest reads the point (0, 0) as "the widget's centre".
        if (Case.At.isNull())
            Rig.Field.MouseMove({}, 0, 0);
        else
            QTest::mouseMove(&Rig.Field, Case.At);
        EXPECT_EQ(Rig.Pivot.Color(), (TColorHSV{0.7, Case.S, Case.V}));
        EXPECT_EQ(Rig.Changes.back(), Rig.Pivot.Color());
        QTest::mouseRelease(&Rig.Field, Qt::LeftButton, {}, Case.At);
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
    const double fx = Quotient(100, Size);
    const double fy = Quotient(50, Size);
    const TCase Cases[] = {
        {sbHue, {0.7, fx, OneMinus(fy)}},
        {sbSaturation, {fx, 0.2, OneMinus(fy)}},
        {sbValue, {fx, OneMinus(fy), 0.9}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Base);
        TSpectrumRig Rig({0.7, 0.2, 0.9}, Case.Base);
        QTest::mouseClick(&Rig.Field, Qt::LeftButton, {}, {100, 50});
        EXPECT_FALSE(Rig.Field.Tracking());
        EXPECT_EQ(Rig.Pivot.Color(), Case.Expected);
        EXPECT_EQ(Rig.Field.PosX(), fx);
        EXPECT_EQ(Rig.Field.PosY(), fy);
        EXPECT_EQ(Rig.Changes.size(), 1u);
    }
}

TEST(SpectrumField, EveryMoveCallsThePivotEvenWhenClamped)
{
    TSpectrumRig Rig({0.7, 0.5, 0.5}, sbHue);
    QTest::mousePress(&Rig.Field, Qt::LeftButton, {}, {Size, 10});
    QTest::mouseMove(&Rig.Field, {Size + 5, 10});
    QTest::mouseMove(&Rig.Field, {Size + 90, 10});
    QTest::mouseRelease(&Rig.Field, Qt::LeftButton, {}, {Size + 90, 10});
    ASSERT_EQ(Rig.Changes.size(), 3u);
    EXPECT_EQ(Rig.Changes[2], Rig.Changes[0]);
}

TEST(SpectrumField, ReleaseOutsideEndsTrackingAndOtherButtonsDoNothing)
{
    TSpectrumRig Rig({0.7, 0.5, 0.5}, sbHue);
    QTest::mousePress(&Rig.Field, Qt::LeftButton, {}, {10, 10});
    QTest::mouseRelease(&Rig.Field, Qt::LeftButton, {}, {-60, 500});
    EXPECT_FALSE(Rig.Field.Tracking());
    const TColorHSV After = Rig.Pivot.Color();
    Rig.Field.MouseMove({}, 200, 200);

    QTest::mousePress(&Rig.Field, Qt::RightButton, {}, {100, 100});
    EXPECT_FALSE(Rig.Field.Tracking());
    QTest::mouseMove(&Rig.Field, {120, 120});
    QTest::mouseRelease(&Rig.Field, Qt::RightButton, {}, {120, 120});

    EXPECT_EQ(Rig.Pivot.Color(), After);
    EXPECT_EQ(Rig.Changes.size(), 1u);
}

TEST(SpectrumField, ADragNeverRebuildsTheField)
{
    TSpectrumRig Rig({0.7, 0.5, 0.5}, sbHue);
    const int Built = Rig.Field.PaintCacheCount();
    const int Painted = Rig.FieldPaints.Count;
    QTest::mousePress(&Rig.Field, Qt::LeftButton, {}, {10, 10});
    for (int i = 1; i <= 20; ++i)
        QTest::mouseMove(&Rig.Field, {10 + 7 * i, 10 + 5 * i});
    QTest::mouseRelease(&Rig.Field, Qt::LeftButton, {}, {150, 110});
    Rig.Flush();
    EXPECT_EQ(Rig.Field.PaintCacheCount(), Built);
    EXPECT_GE(Rig.FieldPaints.Count, Painted + 21) << "one immediate repaint per move";
}

// H stays, and with it the strip's picture and marker: nothing of the strip is painted.
TEST(SpectrumField, ADragUnderHueLeavesTheStripAlone)
{
    TSpectrumRig Rig({0.7, 0.5, 0.5}, sbHue);
    const int Built = Rig.Strip.PaintCacheCount();
    const int Painted = Rig.StripPaints.Count;
    QTest::mousePress(&Rig.Field, Qt::LeftButton, {}, {10, 10});
    QTest::mouseMove(&Rig.Field, {200, 250});
    QTest::mouseRelease(&Rig.Field, Qt::LeftButton, {}, {200, 250});
    Rig.Flush();
    EXPECT_EQ(Rig.Strip.PaintCacheCount(), Built);
    EXPECT_EQ(Rig.StripPaints.Count, Painted);
    EXPECT_EQ(Rig.Strip.Position(), 0.7);
}

TEST(SpectrumField, ADragUnderSaturationRebuildsTheStrip)
{
    TSpectrumRig Rig({0.7, 0.5, 0.5}, sbSaturation);
    const int Built = Rig.Strip.PaintCacheCount();
    QTest::mousePress(&Rig.Field, Qt::LeftButton, {}, {10, 10});
    QTest::mouseMove(&Rig.Field, {200, 250});
    QTest::mouseRelease(&Rig.Field, Qt::LeftButton, {}, {200, 250});
    Rig.Flush();
    // The field's immediate repaint flushes the whole window, so each new H and V may be
    // painted on its own; never more often than the colour changed.
    EXPECT_GE(Rig.Strip.PaintCacheCount(), Built + 1);
    EXPECT_LE(Rig.Strip.PaintCacheCount(), Built + static_cast<int>(Rig.Changes.size()));
    EXPECT_EQ(Rig.Strip.Position(), OneMinus(0.5)) << "S is unchanged";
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
    const TColorHSV From{0.3, 0.5, 0.5};
    const TCase Cases[] = {
        {"hue base, new hue", sbHue, {0.4, 0.5, 0.5}, true, false},
        {"hue base, new saturation and value", sbHue, {0.3, 0.1, 0.9}, false, false},
        {"saturation base, new saturation", sbSaturation, {0.3, 0.6, 0.5}, true, false},
        {"saturation base, new hue", sbSaturation, {0.4, 0.5, 0.5}, false, true},
        {"saturation base, new value", sbSaturation, {0.3, 0.5, 0.6}, false, true},
        {"value base, new value", sbValue, {0.3, 0.5, 0.51}, true, false},
        {"value base, new hue", sbValue, {0.1, 0.5, 0.5}, false, true},
        {"value base, new saturation", sbValue, {0.3, 0.6, 0.5}, false, true},
        {"value base, the same colour again", sbValue, From, false, false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TSpectrumRig Rig(From, Case.Base);
        const int FieldBuilt = Rig.Field.PaintCacheCount();
        const int StripBuilt = Rig.Strip.PaintCacheCount();
        Rig.Pivot.SetColor(Case.To);
        Rig.Flush();
        EXPECT_EQ(Rig.Field.PaintCacheCount(), FieldBuilt + (Case.FieldRebuilds ? 1 : 0));
        EXPECT_EQ(Rig.Strip.PaintCacheCount(), StripBuilt + (Case.StripRebuilds ? 1 : 0));
    }
}

TEST(SpectrumField, ABaseChangeRebuildsBothControlsOnce)
{
    TSpectrumRig Rig({0.3, 0.5, 0.5}, sbHue);
    const int FieldBuilt = Rig.Field.PaintCacheCount();
    const int StripBuilt = Rig.Strip.PaintCacheCount();
    Rig.Pivot.SetBase(sbValue);
    Rig.Flush();
    EXPECT_EQ(Rig.Field.PaintCacheCount(), FieldBuilt + 1);
    EXPECT_EQ(Rig.Strip.PaintCacheCount(), StripBuilt + 1);
}

TEST(SpectrumField, ANewPivotInvalidatesWithoutMovingTheMarker)
{
    TSpectrumRig Rig({0.3, 0.5, 0.5}, sbHue);
    TSpectrumPivot Other;
    Other.SetColor({0.9, 0.1, 0.1});
    Rig.Field.SetPivot(&Other);
    EXPECT_TRUE(Rig.Field.CacheDirty());
    EXPECT_EQ(Rig.Field.PosX(), 0.5);
    Rig.Field.SetPivot(nullptr);
    const QImage Screen = Render(Rig.Field);
    EXPECT_EQ(Screen.pixel(156, 156), qRgb(0, 0, 0)) << "no pivot: black, no marker";
}

TEST(SpectrumField, TinyFieldsPaintWithoutFault)
{
    for (const QSize Tiny : {QSize(0, 0), QSize(1, 1), QSize(1, 5), QSize(0, 7)}) {
        SCOPED_TRACE(Tiny.width() * 100 + Tiny.height());
        TSpectrumRig Rig({0.3, 0.5, 0.5}, sbHue);
        Rig.Field.SetBounds(0, 0, Tiny.width(), Tiny.height());
        Render(Rig.Field);
        // QImage has no empty image with one side longer than zero.
        EXPECT_EQ(Rig.Field.Cache().size(), Tiny.isEmpty() ? QSize(0, 0) : Tiny);
        if (!Tiny.isEmpty()) {
            EXPECT_EQ(Rig.Field.Cache().pixel(0, 0), qRgb(255, 255, 255)) << "S 0, V 1";
        }
        Rig.Field.MouseDown(Qt::LeftButton, {}, 0, 0);
        Rig.Field.MouseUp(Qt::LeftButton, {}, 0, 0);
        if (Tiny.isEmpty()) {
            EXPECT_TRUE(Rig.Changes.empty());
        }
    }
}
