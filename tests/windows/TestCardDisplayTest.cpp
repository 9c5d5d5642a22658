// The picking check on a real X display: the card shown on the screen, captured by the X
// server's copy as a pick captures it, reads back exactly; a capture that shows other colours
// is reported with the patches and a cause.
#include <gtest/gtest.h>

#include "capture/FixedCaptureSource.h"
#include "capture/PickPlatform.h"
#include "capture/QtWindowSystem.h"
#include "capture/loader/PickPlatformLoader.h"
#include "windows/TestCardWindows.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

TEST(TestCardOnDisplay, ThePlainXServerReadsEveryPatchAsPainted)
{
    const std::unique_ptr<TPickPlatform> platform = LoadPickPlatform();
    const TPickingCheckRun run = CheckPickingOnEveryScreen(*platform);
    ASSERT_EQ(run.Failure, "");
    ASSERT_EQ(run.Screens.size(), size_t(QGuiApplication::screens().size()));
    for (const TScreenCheck& screen : run.Screens) {
        SCOPED_TRACE(screen.Screen.toStdString());
        EXPECT_TRUE(screen.Result.Exact()) << CheckReport(screen.Result).front();
    }
}

// A desktop whose picture is all grey, as a capture of the wrong thing would be.
TEST(TestCardOnDisplay, APictureOfSomethingElseDiffersEverywhere)
{
    const QSize size = QGuiApplication::primaryScreen()->size();
    QImage grey(size, QImage::Format_RGB32);
    grey.fill(0xFF808080);
    TPickPlatform platform(std::make_unique<TFixedCaptureSource>(grey),
                           std::make_unique<TQtWindowSystem>());
    const TPickingCheckRun run = CheckPickingOnEveryScreen(platform);
    ASSERT_EQ(run.Screens.size(), 1u);
    EXPECT_FALSE(run.Screens[0].Result.Exact());
    EXPECT_EQ(run.Screens[0].Result.DifferingPatches, int(TestCardPatches().size()) - 1)
        << "all but the mid grey of 128";
}

TEST(TestCardOnDisplay, ACaptureThatFailsSaysWhy)
{
    auto source = std::make_unique<TFixedCaptureSource>(QImage(4, 4, QImage::Format_RGB32));
    source->SetAnswer(TCaptureResult::Failed("no picture today"));
    TPickPlatform platform(std::move(source), std::make_unique<TQtWindowSystem>());
    const TPickingCheckRun run = CheckPickingOnEveryScreen(platform);
    EXPECT_EQ(run.Failure, "no picture today");
    EXPECT_TRUE(run.Screens.empty());
}

} // namespace
