// The outputs' copies put together as the picture: each screen's own pixels at its own scale
// for a native Wayland client, sampled to Qt's device pixels for an X client, the screens
// found by name or by place.
#include <gtest/gtest.h>

#include <vector>

#include <wayland-client-protocol.h>

#include "capture/screencopy/ScreencopyDesktop.h"

namespace {

// An output's copy whose pixel X,Y is qRgb(Output, X, Y).
struct TFakeOutput {
    std::vector<QRgb> Words;
    TOutputCopy Copy;

    TFakeOutput(int Output, const char* Name, QPoint Position, QSize Size)
    {
        for (int y = 0; y < Size.height(); ++y) {
            for (int x = 0; x < Size.width(); ++x)
                Words.push_back(qRgb(Output, x, y));
        }
        Copy = {QString::fromLatin1(Name), Position,
                TShmPixels{reinterpret_cast<const uchar*>(Words.data()), WL_SHM_FORMAT_XRGB8888,
                           Size.width(), Size.height(), Size.width() * 4, false}};
    }
};

QRgb At(const TDesktopPicture& Desktop, QPoint Device)
{
    const TPictureExcerpt one =
        Desktop.Picture->Read(QRect(Device - Desktop.Layout.Desktop.topLeft(), QSize(1, 1)));
    return one.Pixels.isNull() ? 0 : one.Pixels.pixel(0, 0) | 0xFF000000u;
}

// A 1x screen of 4x2 logical pixels, a 2x one right of it and a 1.5x one right of that (the
// compositor's logical size 2x2 for 3x3 device pixels).
struct TMixedDesktop {
    TFakeOutput One{1, "ONE", QPoint(0, 0), QSize(4, 2)};
    TFakeOutput Two{2, "TWO", QPoint(4, 0), QSize(8, 4)};
    TFakeOutput OneAndAHalf{3, "HALF", QPoint(8, 0), QSize(3, 3)};

    std::vector<TOutputCopy> Copies() const { return {OneAndAHalf.Copy, One.Copy, Two.Copy}; }
};

TEST(ScreencopyDesktopPicture, KeepsEveryScreensPixelsAtItsOwnScaleForAWaylandClient)
{
    const TMixedDesktop outputs;
    // Qt on Wayland knows the 1.5x screen at its next whole scale.
    const QList<TScreenPlace> screens = {{"ONE", QRect(0, 0, 4, 2), 1},
                                         {"TWO", QRect(4, 0, 4, 2), 2},
                                         {"HALF", QRect(8, 0, 2, 2), 2}};
    const TCaptureResult result = ScreencopyDesktopPicture(screens, outputs.Copies(), true);
    ASSERT_EQ(result.Outcome, TCaptureOutcome::coPicture) << result.Message;
    const TDesktopPicture& desktop = result.Desktop;
    const TScreenLayout& layout = desktop.Layout;
    // Each screen at its logical place scaled by the largest ratio, none overlapping.
    EXPECT_EQ(layout.Monitors,
              QList<QRect>({QRect(0, 0, 4, 2), QRect(8, 0, 8, 4), QRect(16, 0, 3, 3)}));
    EXPECT_EQ(layout.MonitorRatios, QList<qreal>({1.0, 2.0, 1.5}));
    EXPECT_EQ(layout.PixelRatio, 2.0);
    EXPECT_EQ(layout.Desktop, QRect(0, 0, 19, 4));
    EXPECT_TRUE(desktop.Filtered.isEmpty());
    EXPECT_EQ(desktop.Picture->Size(), QSize(19, 4));

    const struct {
        QPoint Device;
        QRgb Expected;
    } cases[] = {
        {{0, 0}, qRgb(1, 0, 0)},
        {{3, 1}, qRgb(1, 3, 1)},
        {{8, 0}, qRgb(2, 0, 0)},
        {{15, 3}, qRgb(2, 7, 3)},
        {{9, 1}, qRgb(2, 1, 1)},
        {{16, 0}, qRgb(3, 0, 0)},
        {{18, 2}, qRgb(3, 2, 2)},
        {{17, 1}, qRgb(3, 1, 1)},
        // Where no screen lies, black.
        {{5, 0}, qRgb(0, 0, 0)},
        {{0, 3}, qRgb(0, 0, 0)},
        {{18, 3}, qRgb(0, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(At(desktop, c.Device), c.Expected) << c.Device.x() << "," << c.Device.y();
}

TEST(ScreencopyDesktopPicture, SamplesEachCopyToTheXScreensPixelsForAnXClient)
{
    const TMixedDesktop outputs;
    // XWayland names its screens its own way: they are found by their places.
    const QList<TScreenPlace> screens = {{"XWAYLAND0", QRect(0, 0, 4, 2), 1},
                                         {"XWAYLAND1", QRect(4, 0, 4, 2), 1},
                                         {"XWAYLAND2", QRect(8, 0, 2, 2), 1}};
    const TCaptureResult result = ScreencopyDesktopPicture(screens, outputs.Copies(), false);
    ASSERT_EQ(result.Outcome, TCaptureOutcome::coPicture) << result.Message;
    const TDesktopPicture& desktop = result.Desktop;
    EXPECT_EQ(desktop.Layout.Monitors,
              QList<QRect>({QRect(0, 0, 4, 2), QRect(4, 0, 4, 2), QRect(8, 0, 2, 2)}));
    EXPECT_TRUE(desktop.Layout.MonitorRatios.isEmpty());
    EXPECT_EQ(desktop.Layout.PixelRatio, 1.0);
    EXPECT_EQ(desktop.Layout.Desktop, QRect(0, 0, 10, 2));

    const struct {
        QPoint Device;
        QRgb Expected;
    } cases[] = {
        {{1, 1}, qRgb(1, 1, 1)}, {{4, 0}, qRgb(2, 0, 0)}, {{5, 1}, qRgb(2, 2, 2)},
        {{7, 1}, qRgb(2, 6, 2)}, {{8, 0}, qRgb(3, 0, 0)}, {{9, 1}, qRgb(3, 1, 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(At(desktop, c.Device), c.Expected) << c.Device.x() << "," << c.Device.y();
}

TEST(ScreencopyDesktopPicture, FailsWhereAScreenHasNoReadableCopy)
{
    TMixedDesktop outputs;
    const QList<TScreenPlace> screens = {{"ONE", QRect(0, 0, 4, 2), 1},
                                         {"GONE", QRect(20, 0, 4, 2), 1}};
    EXPECT_EQ(ScreencopyDesktopPicture(screens, outputs.Copies(), true).Outcome,
              TCaptureOutcome::coFailed);
    EXPECT_EQ(ScreencopyDesktopPicture({}, outputs.Copies(), true).Outcome,
              TCaptureOutcome::coFailed);

    std::vector<TOutputCopy> copies = outputs.Copies();
    copies[1].Pixels.Format = WL_SHM_FORMAT_RGB565;
    EXPECT_EQ(ScreencopyDesktopPicture({{"ONE", QRect(0, 0, 4, 2), 1}}, copies, true).Outcome,
              TCaptureOutcome::coFailed);
}

} // namespace
