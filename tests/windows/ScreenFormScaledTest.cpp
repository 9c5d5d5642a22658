// The picker on a real X display with Qt scaling by 2: the picture is shown one device pixel
// per pixel, and the sampled pixel is the device pixel under the pointer.
#include <gtest/gtest.h>

#include "windows/PickerViews.h"
#include <QApplication>
#include <QProcess>
#include <QTest>

#include "capture/PictureSampling.h"
#include "capture/RootPattern.h"
#include "capture/loader/PickPlatformLoader.h"
#include "colour/MyCursors.h"
#include "shell/MySettings.h"
#include "support/ServerSync.h"
#include "windows/ScreenForm.h"

namespace {

TEST(ScreenFormScaled, ShowsThePictureUnscaledAndSamplesTheDevicePixelUnderThePointer)
{
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
    Settings.PickerSpotSize = 1;
    TRootPattern pattern;
    TFormScreen form;
    form.SetPickPlatform(LoadPickPlatform());
    form.FormCreate();
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {"mousemove", "1001", "501"}), 0);
    TDesktopPicture desktop = CaptureAndWait(form.PickPlatform()).Desktop;
    const QImage captured = pattern.Expected();
    form.PrepareScreen(std::move(desktop));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // What the screen shows from now on is the picker's, not the desktop's.
    pattern.Show([](int X, int Y) { return ~StandardPattern(X, Y) & 0xFFFFFF; });

    EXPECT_EQ(form.geometry().size(), QSize(960, 540));
    EXPECT_EQ(form.Picture()->Size(), QSize(1920, 1080));
    EXPECT_EQ(form.findChild<TPanelText*>(QStringLiteral("LabelPos"))->text(),
              QStringLiteral("1001x501"));
    EXPECT_EQ(form.PickedColor(), PixelColor(captured.pixel(1001, 501)));

    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {"mousemove", "1203", "607"}), 0);
    auto* label = form.findChild<TPanelText*>(QStringLiteral("LabelPos"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return label->text() == QStringLiteral("1203x607"); }))
        << label->text().toStdString();
    EXPECT_EQ(form.PickedColor(), PixelColor(captured.pixel(1203, 607)));

    SyncWithServer();
    const QImage shown = ScreenShows(QRect(0, 0, 800, 400));
    EXPECT_EQ(FirstDifference(captured.copy(0, 0, 800, 400), shown), "") << "shown without scaling";
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    InstallCustomCursors();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
