/*
 * Checks when TCachedPaintControl rebuilds its cached picture and when it just copies it. A small
 * subclass fills the cache with one colour, so a pixel on the screen shows which build it came
 * from, and PaintCacheCount tells how many builds were tried. The tests paint through Render,
 * through real window repaints or by calling Paint with their own painter.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QtTest/QTest>
#include <stdexcept>

#include "SpectrumTestRig.h"
#include "spectrum/CachedPaintControl.h"

namespace {

// Fills its picture with one colour and remembers the size it was asked to fill.
class TFilledControl : public TCachedPaintControl {
public:
    using TCachedPaintControl::TCachedPaintControl;

    QRgb Fill = qRgb(10, 20, 30);
    bool Fail = false;
    // Starts at a size no image can have, so that a recorded 0 × 0 proves PaintCache was called.
    QSize LastCacheSize{-1, -1};

protected:
    void PaintCache(QImage& Cache) override
    {
        LastCacheSize = Cache.size();
        if (Fail)
            throw std::runtime_error("picture failed");
        Cache.fill(Fill);
    }
};

} // namespace

TEST(CachedPaintControl, StartsDirtyAndBuildsOnceAtTheFirstPaint)
{
    TFilledControl control;
    control.SetBounds(0, 0, 40, 30);
    EXPECT_TRUE(control.CacheDirty());
    // With this attribute Qt does not clear the background first, so the control must cover its
    // whole area itself.
    EXPECT_TRUE(control.testAttribute(Qt::WA_OpaquePaintEvent));

    const QImage screen = Render(control);
    EXPECT_FALSE(control.CacheDirty());
    EXPECT_EQ(control.PaintCacheCount(), 1);
    EXPECT_EQ(control.Cache().size(), QSize(40, 30));
    EXPECT_EQ(control.Cache().format(), QImage::Format_RGB32);
    EXPECT_EQ(screen.pixel(0, 0), control.Fill);
    // The last pixel of a 40 × 30 picture, which shows that the copy reaches the far corner.
    EXPECT_EQ(screen.pixel(39, 29), control.Fill);

    Render(control);
    EXPECT_EQ(control.PaintCacheCount(), 1);
}

TEST(CachedPaintControl, AZeroSizedControlGetsAnEmptyCache)
{
    TFilledControl control;
    control.SetBounds(0, 0, 0, 0);
    Render(control);
    EXPECT_EQ(control.PaintCacheCount(), 1);
    EXPECT_EQ(control.LastCacheSize, QSize(0, 0));
    EXPECT_FALSE(control.CacheDirty());
}

TEST(CachedPaintControl, TwoInvalidationsBeforeOnePaintRebuildOnce)
{
    TFilledControl control;
    control.SetBounds(0, 0, 8, 8);
    Render(control);
    control.InvalidateCache();
    control.InvalidateCache();
    Render(control);
    Render(control);
    // One build for the first paint and one for both invalidations; the last Render reuses the
    // picture.
    EXPECT_EQ(control.PaintCacheCount(), 2);
}

TEST(CachedPaintControl, EverySetBoundsAndEveryResizeMarkTheCacheDirty)
{
    TFilledControl control;
    control.SetBounds(3, 4, 8, 8);
    Render(control);

    // Qt sends no resize event when the size stays the same, so SetBounds has to mark the cache
    // itself.
    control.SetBounds(3, 4, 8, 8);
    EXPECT_TRUE(control.CacheDirty()) << "unchanged bounds";
    Render(control);
    EXPECT_EQ(control.PaintCacheCount(), 2);

    // A resize that bypasses SetBounds, as a layout or a parent's alignment does.
    control.show();
    // The control must be visible here, because Qt holds back the resize event of a hidden widget
    // until it is shown.
    control.resize(12, 5);
    EXPECT_TRUE(control.CacheDirty()) << "resize";
    Render(control);
    EXPECT_EQ(control.Cache().size(), QSize(12, 5));
    EXPECT_EQ(control.PaintCacheCount(), 3);
}

TEST(CachedPaintControl, PlainRepaintsCopyTheOldPicture)
{
    TFilledControl control;
    control.resize(10, 10);
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    control.repaint();
    // The count is read, not assumed, since showing the window may already have caused builds.
    const int built = control.PaintCacheCount();
    // The new colour is set without InvalidateCache, so it would show up only if a plain repaint
    // rebuilt the picture.
    control.Fill = qRgb(200, 0, 0);
    control.update();
    control.repaint();
    EXPECT_EQ(control.PaintCacheCount(), built);
    EXPECT_EQ(Render(control).pixel(5, 5), qRgb(10, 20, 30));
}

TEST(CachedPaintControl, AFailedPictureLeavesThePainterAloneAndTheCacheDirty)
{
    TFilledControl control;
    control.SetBounds(0, 0, 6, 6);
    control.Fail = true;

    QImage screen(6, 6, QImage::Format_RGB32);
    screen.fill(Qt::magenta);
    QPainter canvas(&screen);
    canvas.setPen(Qt::green);
    // A shifted origin and a green pen make it visible if Paint changes the painter's state and
    // does not restore it when PaintCache throws.
    canvas.translate(2, 1);
    EXPECT_THROW(control.Paint(canvas), std::runtime_error);
    EXPECT_TRUE(canvas.isActive());
    EXPECT_EQ(canvas.pen().color(), QColor(Qt::green));
    EXPECT_EQ(canvas.transform(), QTransform::fromTranslate(2, 1));
    EXPECT_TRUE(control.CacheDirty());
    canvas.end();
    EXPECT_EQ(screen.pixel(3, 3), QColor(Qt::magenta).rgb()) << "nothing copied";

    control.Fail = false;
    EXPECT_EQ(Render(control).pixel(3, 3), control.Fill);
    EXPECT_FALSE(control.CacheDirty());
    // The failed attempt counts as well: one that threw and one that succeeded.
    EXPECT_EQ(control.PaintCacheCount(), 2);
}
