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
    TFilledControl Control;
    Control.SetBounds(0, 0, 40, 30);
    EXPECT_TRUE(Control.CacheDirty());
    EXPECT_TRUE(Control.testAttribute(Qt::WA_OpaquePaintEvent));

    const QImage Screen = Render(Control);
    EXPECT_FALSE(Control.CacheDirty());
    EXPECT_EQ(Control.PaintCacheCount(), 1);
    EXPECT_EQ(Control.Cache().size(), QSize(40, 30));
    EXPECT_EQ(Control.Cache().format(), QImage::Format_RGB32);
    EXPECT_EQ(Screen.pixel(0, 0), Control.Fill);
    EXPECT_EQ(Screen.pixel(39, 29), Control.Fill);

    Render(Control);
    EXPECT_EQ(Control.PaintCacheCount(), 1);
}

TEST(CachedPaintControl, AZeroSizedControlGetsAnEmptyCache)
{
    TFilledControl Control;
    Control.SetBounds(0, 0, 0, 0);
    Render(Control);
    EXPECT_EQ(Control.PaintCacheCount(), 1);
    EXPECT_EQ(Control.LastCacheSize, QSize(0, 0));
    EXPECT_FALSE(Control.CacheDirty());
}

TEST(CachedPaintControl, TwoInvalidationsBeforeOnePaintRebuildOnce)
{
    TFilledControl Control;
    Control.SetBounds(0, 0, 8, 8);
    Render(Control);
    Control.InvalidateCache();
    Control.InvalidateCache();
    Render(Control);
    Render(Control);
    EXPECT_EQ(Control.PaintCacheCount(), 2);
}

TEST(CachedPaintControl, EverySetBoundsAndEveryResizeMarkTheCacheDirty)
{
    TFilledControl Control;
    Control.SetBounds(3, 4, 8, 8);
    Render(Control);

    Control.SetBounds(3, 4, 8, 8);
    EXPECT_TRUE(Control.CacheDirty()) << "unchanged bounds";
    Render(Control);
    EXPECT_EQ(Control.PaintCacheCount(), 2);

    // A resize that bypasses SetBounds, as a layout or a parent's alignment does.
    Control.show();
    Control.resize(12, 5);
    EXPECT_TRUE(Control.CacheDirty()) << "resize";
    Render(Control);
    EXPECT_EQ(Control.Cache().size(), QSize(12, 5));
    EXPECT_EQ(Control.PaintCacheCount(), 3);
}

TEST(CachedPaintControl, PlainRepaintsCopyTheOldPicture)
{
    TFilledControl Control;
    Control.resize(10, 10);
    Control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Control));
    Control.repaint();
    const int Built = Control.PaintCacheCount();
    Control.Fill = qRgb(200, 0, 0);
    Control.update();
    Control.repaint();
    EXPECT_EQ(Control.PaintCacheCount(), Built);
    EXPECT_EQ(Render(Control).pixel(5, 5), qRgb(10, 20, 30));
}

TEST(CachedPaintControl, AFailedPictureLeavesThePainterAloneAndTheCacheDirty)
{
    TFilledControl Control;
    Control.SetBounds(0, 0, 6, 6);
    Control.Fail = true;

    QImage Screen(6, 6, QImage::Format_RGB32);
    Screen.fill(Qt::magenta);
    QPainter Canvas(&Screen);
    Canvas.setPen(Qt::green);
    Canvas.translate(2, 1);
    EXPECT_THROW(Control.Paint(Canvas), std::runtime_error);
    EXPECT_TRUE(Canvas.isActive());
    EXPECT_EQ(Canvas.pen().color(), QColor(Qt::green));
    EXPECT_EQ(Canvas.transform(), QTransform::fromTranslate(2, 1));
    EXPECT_TRUE(Control.CacheDirty());
    Canvas.end();
    EXPECT_EQ(Screen.pixel(3, 3), QColor(Qt::magenta).rgb()) << "nothing copied";

    Control.Fail = false;
    EXPECT_EQ(Render(Control).pixel(3, 3), Control.Fill);
    EXPECT_FALSE(Control.CacheDirty());
    EXPECT_EQ(Control.PaintCacheCount(), 2);
}
