// The picker window on a real X display: the real capture of a known pattern, the real
// pointer driven by xdotool, the keyboard reaching the picker through its grab.
#include <gtest/gtest.h>

#include "windows/PickerViews.h"
#include <QBackingStore>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "capture/PictureSampling.h"
#include "capture/RootPattern.h"
#include "capture/loader/PickPlatformLoader.h"
#include "colour/MyCursors.h"
#include "shell/MySettings.h"
#include "support/ServerSync.h"
#include "windows/PickSequence.h"
#include "windows/ScreenForm.h"

namespace {

void Xdotool(const QStringList& Arguments)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), Arguments), 0)
        << Arguments.join(' ').toStdString();
}

qsizetype StoreArea(const QWidget& Window)
{
    const QSize size = Window.backingStore()->size();
    return size.isValid() ? qsizetype(size.width()) * size.height() : 0;
}

class ScreenFormOnDisplay : public testing::Test {
protected:
    static void SetUpTestSuite() { InstallCustomCursors(); }

    void SetUp() override
    {
        Settings.PickerSpotSize = 1;
        Pattern = std::make_unique<TRootPattern>();
        Form = std::make_unique<TFormScreen>();
        Form->SetPickPlatform(LoadPickPlatform());
        Form->FormCreate();
    }

    void TearDown() override
    {
        Form.reset();
        Pattern.reset();
    }

    QString Text(const char* Label) const
    {
        return Form->findChild<TPanelText*>(QLatin1String(Label))->text();
    }
    QFrame& Panel() const { return *Form->findChild<QFrame*>(QStringLiteral("PanelPickColor")); }
    QPoint PanelPos() const { return Panel().pos(); }
    TColor Expected(int X, int Y) const { return PixelColor(Pattern->Expected().pixel(X, Y)); }

    // Shows the picker over a fresh capture with the pointer at Pointer (device pixels) and
    // waits for the keyboard grab.
    void Pick(QPoint Pointer)
    {
        Xdotool({QStringLiteral("mousemove"), QString::number(Pointer.x()),
                 QString::number(Pointer.y())});
        Form->PrepareScreen(CaptureAndWait(Form->PickPlatform()).Desktop);
        Form->show();
        // Qt still reports the last pick's exposure and focus for a moment after its hiding;
        // the grab is made only once the server has mapped the window anew.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QWidget::keyboardGrabber() == Form.get(); }))
            << "the picker grabs the keyboard";
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return QGuiApplication::focusWindow() == Form->windowHandle();
        })) << "the picker takes the focus";
    }

    void MoveTo(QPoint Pointer)
    {
        Xdotool({QStringLiteral("mousemove"), QString::number(Pointer.x()),
                 QString::number(Pointer.y())});
        const QString position = QString::number(Pointer.x()) + 'x' + QString::number(Pointer.y());
        ASSERT_TRUE(QTest::qWaitFor([&] { return Text("LabelPos") == position; }))
            << "LabelPos " << Text("LabelPos").toStdString() << ", expected "
            << position.toStdString();
    }

    // Waits until the screen shows Expected outside the panel (and the server has what Qt sent
    // so far); the first pixel that still differs otherwise.
    std::string ScreenDifferenceBesideThePanel(const QImage& Expected) const
    {
        std::string difference;
        // The difference left at the deadline is the answer.
        [[maybe_unused]] const bool same = QTest::qWaitFor([&] {
            SyncWithServer();
            QImage shown = ScreenShows();
            QImage expected = Expected;
            const QRect panel(PanelPos(), Panel().size());
            for (QImage* picture : {&expected, &shown})
                QPainter(picture).fillRect(panel, Qt::black);
            difference = FirstDifference(expected, shown);
            return difference.empty();
        });
        return difference;
    }

    void ExpectOnTheScreen(const QImage& Captured)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return QWidget::keyboardGrabber() == Form.get(); }));
        EXPECT_EQ(ScreenDifferenceBesideThePanel(Captured), "") << "once shown";

        QWidget above(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
        above.setPalette(QPalette(Qt::red));
        above.setAutoFillBackground(true);
        above.setGeometry(200, 150, 300, 200);
        above.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&above));
        SyncWithServer();
        above.hide();
        EXPECT_EQ(ScreenDifferenceBesideThePanel(Captured), "")
            << "where a window above it went away";

        MoveTo(QPoint(1000, 500));
        EXPECT_EQ(ScreenDifferenceBesideThePanel(Captured), "") << "where the panel was";
    }

    std::unique_ptr<TRootPattern> Pattern;
    std::unique_ptr<TFormScreen> Form;
};

TEST_F(ScreenFormOnDisplay, ShowsTheCapturedDesktopAndFollowsTheRealPointer)
{
    Pick(QPoint(700, 400));
    EXPECT_EQ(FirstDifference(Pattern->Expected(), WholePicture(*Form->Picture())), "");
    EXPECT_EQ(Text("LabelPos"), QStringLiteral("700x400"))
        << "the first update runs at the pointer";
    EXPECT_EQ(Form->PickedColor(), Expected(700, 400));

    MoveTo(QPoint(900, 500));
    EXPECT_EQ(Form->PickedColor(), Expected(900, 500));
    EXPECT_EQ(PanelPos(), QPoint(908, 508));

    // What the screen shows now is the frozen picture, apart from the panel.
    const QImage shown = ScreenShows();
    const QRect away(0, 0, 800, 400);
    EXPECT_EQ(FirstDifference(Pattern->Expected().copy(away), shown.copy(away)), "");
}

TEST_F(ScreenFormOnDisplay, ArrowKeysMoveTheRealPointerAndEnterAccepts)
{
    Pick(QPoint(500, 300));
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+Right")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Text("LabelPos") == QStringLiteral("510x300"); }))
        << "Ctrl+Right moves 10 pixels and the move comes back through the hook; LabelPos "
        << Text("LabelPos").toStdString();
    Xdotool({QStringLiteral("key"), QStringLiteral("Down")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Text("LabelPos") == QStringLiteral("510x301"); }));
    Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Form->isVisible(); }));
    EXPECT_EQ(Form->result(), QDialog::Accepted);
    EXPECT_EQ(Form->PickedColor(), Expected(510, 301));
}

TEST_F(ScreenFormOnDisplay, RealClicksAcceptAndCancelAndEscapeCancels)
{
    const struct {
        const char* Name;
        QStringList Action;
        int Result;
    } cases[] = {
        {"left click", {QStringLiteral("click"), QStringLiteral("1")}, QDialog::Accepted},
        {"right click", {QStringLiteral("click"), QStringLiteral("3")}, QDialog::Rejected},
        {"Escape", {QStringLiteral("key"), QStringLiteral("Escape")}, QDialog::Rejected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Pick(QPoint(321, 123));
        Xdotool(c.Action);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Form->isVisible(); }));
        EXPECT_EQ(Form->result(), c.Result);
        EXPECT_EQ(Form->PickedColor(), Expected(321, 123));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

// The picker is kept between picks: the same native window shows the next pick. The picture is
// the window's background, kept by the server, so the picker holds no full-screen backing
// store, shown or closed, yet shows the whole picture each time.
TEST_F(ScreenFormOnDisplay, TheNextPickReusesTheWindowAndAClosedPickerKeepsNoBackingStore)
{
    WId window = 0;
    for (int pick = 0; pick < 2; ++pick) {
        SCOPED_TRACE(pick == 0 ? "first pick" : "second pick");
        QTimer::singleShot(0, Form.get(), [&] {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
            if (pick == 0)
                window = Form->windowHandle()->winId();
            EXPECT_EQ(Form->windowHandle()->winId(), window);
            // The panel goes away (elsewhere each time: Qt drops a move to where it last saw
            // the pointer), and its old place is painted anew.
            Xdotool(
                {QStringLiteral("mousemove"), QString::number(1500 + pick), QStringLiteral("900")});
            ASSERT_TRUE(QTest::qWaitFor([&] { return PanelPos() == QPoint(1508 + pick, 908); }));
            EXPECT_EQ(ScreenDifferenceBesideThePanel(Pattern->Expected()), "");
            EXPECT_LE(StoreArea(*Form), 1);
            Form->FinishPick(true);
        });
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("100"), QStringLiteral("100")});
        ASSERT_TRUE(RunPicker(*Form, CaptureAndWait(Form->PickPlatform()).Desktop));
        EXPECT_LE(StoreArea(*Form), 1);
        EXPECT_EQ(Form->Picture(), nullptr) << "the picture goes, and the server frees it";
    }
}

// Where Qt paints nothing of the picture, every part of the window shows the capture all the
// same, not the desktop that changed after it: at the showing, where a window above it went
// away, and where the panel was before it moved. A real click on the panel still ends the
// modal pick.
TEST_F(ScreenFormOnDisplay, TheScreenShowsTheCaptureAfterTheShowAnExposeAndAMove)
{
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("1500"), QStringLiteral("900")});
    TDesktopPicture desktop = CaptureAndWait(Form->PickPlatform()).Desktop;
    const QImage captured = Pattern->Expected();
    QTimer::singleShot(0, Form.get(), [&] {
        // The desktop beneath changes once the picker shows; the picker does not.
        Pattern->Show([](int X, int Y) { return ~StandardPattern(X, Y) & 0xFFFFFF; });
        ExpectOnTheScreen(captured);
        // xdotool holds up this thread, so the panel is still where the click lands.
        const QPoint onPanel = Panel().geometry().center();
        Xdotool({QStringLiteral("mousemove"), QString::number(onPanel.x()),
                 QString::number(onPanel.y()), QStringLiteral("click"), QStringLiteral("3")});
        if (!QTest::qWaitFor([&] { return !Form->isVisible(); }))
            Form->FinishPick(true);
    });
    EXPECT_FALSE(RunPicker(*Form, std::move(desktop))) << "a right click on the panel cancels";
}

// Run by ScreenFormTwoMonitors.sh on a 3840 x 1080 server split into two monitors.
TEST_F(ScreenFormOnDisplay, TwoMonitorsThePictureSpansBothAndThePanelFlipsAtTheInnerEdge)
{
    if (QGuiApplication::screens().size() < 2)
        GTEST_SKIP() << "needs a display with two monitors";
    std::string screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        screens += screen->name().toStdString() + " " + std::to_string(g.x()) + "," +
            std::to_string(g.y()) + " " + std::to_string(g.width()) + "x" +
            std::to_string(g.height()) + "; ";
    }
    SCOPED_TRACE("screens: " + screens);
    Pick(QPoint(1820, 500));
    EXPECT_EQ(Form->Picture()->Size(), QSize(3840, 1080));
    EXPECT_EQ(Form->geometry(), QRect(0, 0, 3840, 1080));
    EXPECT_EQ(FirstDifference(Pattern->Expected(), WholePicture(*Form->Picture())), "");
    EXPECT_EQ(PanelPos(), QPoint(1820 - 193, 508))
        << "100 pixels from the left monitor's right edge";
    MoveTo(QPoint(1930, 500));
    EXPECT_EQ(PanelPos(), QPoint(1938, 508));
    MoveTo(QPoint(3700, 500));
    EXPECT_EQ(PanelPos(), QPoint(3700 - 193, 508));
    EXPECT_EQ(Form->PickedColor(), Expected(3700, 500));
}

} // namespace
