// The picker window offscreen, over a synthetic desktop and an injected monitor layout.
#include <gtest/gtest.h>

#include "windows/PickerViews.h"
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include "capture/FixedCaptureSource.h"
#include "capture/PictureSampling.h"
#include "capture/QtWindowSystem.h"
#include "colour/MyCursors.h"
#include "shell/MySettings.h"
#include "windows/LayoutInvariants.h"
#include "windows/ScreenForm.h"

// GoogleTest finds this printer by argument-dependent lookup, which searches the namespace of
// QString. It therefore stands in the global namespace; inside the unnamed one below it would not
// be found, and failures would print the string in a less readable form.
void PrintTo(const QString& Text, std::ostream* Out)
{
    *Out << '"' << Text.toStdString() << '"';
}

namespace {

// Computes a pixel's colour from its place alone, so a test can work out the expected colour
// without a picture. The mask makes the channels wrap: at (255, 128) red is 1785 + 128 = 1913,
// which leaves 121, green is 640, which leaves 128, and blue is 127.
QRgb Pattern(int X, int Y)
{
    return qRgb((X * 7 + Y) & 0xFF, (Y * 5) & 0xFF, (X ^ Y) & 0xFF);
}

// Pictures of different sizes agree wherever they overlap, because a pixel depends on X and Y and
// not on Size. The spot size test relies on this when a 5 x 5 picture stands for the corner of the
// whole desktop. Format_RGB32 stores 32 bits a pixel, which is what lets a scan line be written as
// QRgb values.
QImage Desktop(QSize Size)
{
    QImage picture(Size, QImage::Format_RGB32);
    for (int y = 0; y < Size.height(); ++y) {
        for (int x = 0; x < Size.width(); ++x)
            reinterpret_cast<QRgb*>(picture.scanLine(y))[x] = Pattern(x, y);
    }
    return picture;
}

// Two 1920 x 1080 monitors side by side, as Qt lists them on an X server: both, then the output.
TScreenLayout SideBySide()
{
    // The third rectangle contains the other two. A panel placed by it would not flip at x = 1920,
    // so the flip test also shows that the smaller monitor is the one that counts.
    return {{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080), QRect(0, 0, 3840, 1080)},
            QRect(0, 0, 3840, 1080)};
}

// A 1280 x 1024 monitor left of the primary one, so screen coordinates left of 0 exist.
TScreenLayout LeftOfPrimary()
{
    // The desktop starts at -1280 and is 1280 + 1920 = 3200 wide, and its height is that of the
    // taller monitor.
    return {{QRect(0, 0, 1920, 1080), QRect(-1280, 0, 1280, 1024)}, QRect(-1280, 0, 3200, 1080)};
}

// Holds a picker that is prepared but not shown. Tests of sampling, labels and panel placement
// call UpdateAt on it directly; tests of clicks and keys go through ShowAt first, because they
// need a native window and the event loop.
class ScreenForm : public testing::Test {
protected:
    static void SetUpTestSuite() { InstallCustomCursors(); }

    void SetUp() override
    {
        // Settings is shared by all tests in the program, so the spot size is set back here after
        // tests that raise it to 9. With a spot of one pixel the picked colour equals ColorAt
        // exactly.
        Settings.PickerSpotSize = 1;
        Form = std::make_unique<TFormScreen>();
        Form->FormCreate();
        Use(SideBySide());
    }

    // Swaps in a platform with the given layout and a desktop picture of matching size. The
    // platform has to be set before PrepareScreen, because the capture is taken through the form's
    // own platform. Picture pixel (0, 0) is the desktop's top left corner, which may have a
    // negative screen position.
    void Use(const TScreenLayout& Layout)
    {
        Form->SetPickPlatform(std::make_unique<TPickPlatform>(
            std::make_unique<TFixedCaptureSource>(Desktop(Layout.Desktop.size()), Layout),
            std::make_unique<TQtWindowSystem>()));
        Form->PrepareScreen(CaptureAndWait(Form->PickPlatform()).Desktop);
    }

    // A closed picker has let its picture go; every showing starts from a capture.
    void ShowAt(QPoint Pointer)
    {
        Form->PrepareScreen(CaptureAndWait(Form->PickPlatform()).Desktop);
        // The pointer is placed before the show, since the first update samples wherever the
        // pointer is at that moment.
        QCursor::setPos(Pointer);
        Form->show();
        // A failed ASSERT leaves this function but not the test that called it, so the later
        // checks of that test still run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }

    QString Text(const char* Label) const
    {
        return Form->findChild<TPanelText*>(QLatin1String(Label))->text();
    }
    QWidget* Control(const char* Name) const
    {
        return Form->findChild<QWidget*>(QLatin1String(Name));
    }

    std::unique_ptr<TFormScreen> Form;
};

// Delivers a mouse event to the native window at once, without queueing it. A move reports no
// button as held, while a press reports its button both as the cause and as held. The global
// position is derived from the local one, so the two always agree.
void Send(QWindow* Window, QEvent::Type Type, QPoint Local, Qt::MouseButton Button)
{
    QMouseEvent event(Type, Local, Window->mapToGlobal(Local), Button,
                      Type == QEvent::MouseMove ? Qt::NoButton : Qt::MouseButtons(Button),
                      Qt::NoModifier);
    QCoreApplication::sendEvent(Window, &event);
}

TColor ColorAt(int X, int Y)
{
    return PixelColor(Pattern(X, Y));
}

// The panel's controls lie inside its frame and apart, but for the two labels of a line: the
// right-aligned one lies over the end of the left one, and the font keeps their widest texts
// apart (WidestTextsOfALineNeverRunIntoEachOther).
TEST_F(ScreenForm, PanelControlsLieApartInsideItsFrame)
{
    // Allows a pair to overlap when both are TPanelText and start at the same height, that is,
    // when they share a line.
    const auto oneLine = [](const QWidget& A, const QWidget& B) {
        return dynamic_cast<const TPanelText*>(&A) && dynamic_cast<const TPanelText*>(&B) &&
            A.y() == B.y();
    };
    ExpectInsideAndApart(*Control("PanelPickColor"), oneLine);
    EXPECT_EQ(Form->Magnifier().size(), Control("ImagePart")->size());
    EXPECT_EQ(Form->objectName(), QStringLiteral("FormScreen"));
    EXPECT_TRUE(Form->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(Form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(ScreenForm, PrepareScreenCoversTheDesktopWithThePicture)
{
    Use(LeftOfPrimary());
    EXPECT_EQ(Form->geometry(), QRect(-1280, 0, 3200, 1080));
    EXPECT_EQ(Form->Picture()->Size(), QSize(3200, 1080));
    EXPECT_EQ(Control("Image")->geometry(), QRect(0, 0, 3200, 1080));
}

TEST_F(ScreenForm, UpdateWritesTheColourItsModelsAndThePositions)
{
    Form->UpdateAt(255, 128);
    EXPECT_EQ(Form->PickedColor(), ColorAt(255, 128));

    const TColorRGBInt rgb = ColorToRGBInt(ColorAt(255, 128));
    EXPECT_EQ(Text("LabelRGB"), QStringLiteral("RGB (%1,%2,%3)").arg(rgb.R).arg(rgb.G).arg(rgb.B));
    EXPECT_EQ(Text("LabelPos"), QStringLiteral("255x128"));
    EXPECT_EQ(Text("LabelSpotSize"), QStringLiteral("1x1"));
    EXPECT_TRUE(Control("PanelPickColor")->isVisibleTo(Form.get()));
    // The panel stands 8 pixels right of and below the pointer when there is room: 255 + 8 = 263
    // and 128 + 8 = 136.
    EXPECT_EQ(Control("PanelPickColor")->pos(), QPoint(263, 136));

    // Red is the lowest byte, so 0x000080FF is 255,128,0. Its hue is 60 * 128 / 255 = 30.1, shown
    // as 30, and its magenta is 1 - 128 / 255 = 49.8 percent, shown as 50.
    Form->UpdateLabels(0x000080FF);
    EXPECT_EQ(Text("LabelRGB"), QStringLiteral("RGB (255,128,0)"));
    EXPECT_EQ(Text("LabelHLS"), QStringLiteral("HLS (30,50,100)"));
    EXPECT_EQ(Text("LabelHSV"), QStringLiteral("HSV (30,100,100)"));
    EXPECT_EQ(Text("LabelCMYK"), QStringLiteral("CMYK (0,50,100,0)"));
    Form->UpdateLabels(0x008009B1); // 177,9,128: the hue lies exactly on 317.5 degrees
    // The hue is 360 - 60 * (128 - 9) / (177 - 9) = 317.5 and must show as 317, not 318.
    // Saturation is 168 / 177 = 94.9 percent and value 177 / 255 = 69.4 percent.
    EXPECT_EQ(Text("LabelHSV"), QStringLiteral("HSV (317,95,69)"));
}

TEST_F(ScreenForm, SpotSizeIsReadAtEveryUpdate)
{
    EXPECT_EQ(Text("LabelSpread"), QString()) << "nothing to spread over one pixel";
    Settings.PickerSpotSize = 9;
    // A 9 x 9 spot reaches 4 pixels to each side, so at the corner only columns and rows 0 to 4
    // exist. Red at the far end is 4 * 7 + 4 = 32, the spread expected below.
    Form->UpdateAt(0, 0);
    EXPECT_EQ(Text("LabelSpotSize"), QStringLiteral("9x9"));
    // Red runs from 0 to 32 over the corner's 5 x 5 pixels: the widest spread still taken as
    // one thing, so not marked.
    EXPECT_EQ(Text("LabelSpread"), QStringLiteral("\u00B1 32"));
    EXPECT_EQ(Form->PickedColor(), SampleSpot(Desktop(QSize(5, 5)), 2, 2, 5))
        << "the 5 x 5 pixels inside the desktop's corner";
    EXPECT_NE(Form->PickedColor(), ColorAt(0, 0));
    // The spot covers columns 36 to 44 and rows 0 to 4, all inside the 50 x 5 picture used for
    // comparison. In row 0 red jumps from 36 * 7 = 252 to 259, which wraps to 3, so the spread is
    // wide enough for the warning sign.
    Form->UpdateAt(40, 0);
    EXPECT_EQ(Text("LabelSpread"),
              QStringLiteral("\u26A0 \u00B1 %1").arg(SpotSpread(Desktop(QSize(50, 5)), 40, 0, 9)))
        << "a spot over a step of the pattern";
    Settings.PickerSpotSize = 1;
    Form->UpdateAt(0, 0);
    EXPECT_EQ(Form->PickedColor(), ColorAt(0, 0));
}

TEST_F(ScreenForm, PanelFlipsAtTheEdgesOfTheMonitorUnderThePointer)
{
    // Away from an edge the panel is at the pointer plus 8. Near the right edge it goes 193 pixels
    // left of the pointer instead, and near the bottom 171 pixels above it: 1000 - 171 = 829. At
    // 1925 the pointer is already on the second monitor, where there is room again, so the panel
    // is at 1933.
    const struct {
        const char* Name;
        QPoint Pointer, Panel;
    } cases[] = {
        {"100 pixels left of the inner edge", {1820, 500}, {1820 - 193, 508}},
        {"just right of the inner edge", {1925, 500}, {1933, 508}},
        {"near the bottom", {600, 1000}, {608, 1000 - 171}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Form->UpdateAt(c.Pointer.x(), c.Pointer.y());
        EXPECT_EQ(Control("PanelPickColor")->pos(), c.Panel);
    }
}

TEST_F(ScreenForm, LeftOfThePrimaryMonitorThePositionIsNegativeAndThePictureIndexIsNot)
{
    Use(LeftOfPrimary());
    Form->UpdateAt(-1000, 300);
    EXPECT_EQ(Text("LabelPos"), QStringLiteral("-1000x300"));
    // The desktop starts at -1280, so screen position -1000 is picture column -1000 + 1280 = 280.
    // The label keeps the screen position, while the sample and the panel, at 280 + 8 = 288, use
    // the shifted one.
    EXPECT_EQ(Form->PickedColor(), ColorAt(280, 300));
    EXPECT_EQ(Control("PanelPickColor")->pos(), QPoint(288, 308));
    EXPECT_EQ(Control("LabelPos")->geometry().right(), 178) << "anchored to the panel's right";
}

// The labels sit at fixed places, two to a line; their font must keep the widest real texts
// apart. A monitor left of the primary one gives the longest positions.
TEST_F(ScreenForm, WidestTextsOfALineNeverRunIntoEachOther)
{
    Use({{QRect(0, 0, 1920, 1080), QRect(-1920, 0, 1920, 1080)}, QRect(-1920, 0, 3840, 1080)});
    Settings.PickerSpotSize = 9;
    const struct {
        QPoint Pointer;
        TColor Colour;
        const char *Left, *Right;
    } cases[] = {
        {{-1920, 1079}, 0x00FFFFFF, "LabelRGB", "LabelPos"},
        {{1919, 1079}, 0x00FFFFFF, "LabelRGB", "LabelPos"},
        {{-1920, 1079}, 0x00000001, "LabelCMYK", "LabelSpotSize"}, // CMYK (0,100,100,100)
    };
    for (const auto& c : cases) {
        const auto* left = Form->findChild<TPanelText*>(QLatin1String(c.Left));
        const auto* right = Form->findChild<TPanelText*>(QLatin1String(c.Right));
        // UpdateAt comes first because it writes the colour labels too, from the pixel it samples.
        // UpdateLabels then replaces them with the wide texts under test and leaves the position
        // in place; the other way round the chosen colour would be lost.
        Form->UpdateAt(c.Pointer.x(), c.Pointer.y());
        Form->UpdateLabels(c.Colour);
        const int leftTextEnd = left->x() + left->fontMetrics().horizontalAdvance(left->text());
        // QRect::right() is the last column inside the rectangle, so 1 is added to get the edge.
        // The text is right-aligned, and its start is that edge less the width of the text.
        const int rightTextStart =
            right->geometry().right() + 1 - right->fontMetrics().horizontalAdvance(right->text());
        SCOPED_TRACE(left->text().toStdString() + " | " + right->text().toStdString());
        // At least 4 pixels must stay free between the two texts, not merely no overlap.
        EXPECT_LE(leftTextEnd + 4, rightTextStart);
        EXPECT_LE(left->fontMetrics().height(), left->height());
        EXPECT_EQ(right->geometry().right(), 178) << "anchored to the panel's right";
    }
}

TEST_F(ScreenForm, ClicksAreHandledAfterEveryMovePostedBeforeThem)
{
    ShowAt(QPoint(50, 60));
    EXPECT_EQ(Form->PickedColor(), ColorAt(50, 60)) << "the first update runs at the pointer";
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);

    // Sent, not queued, so that the hook's posted events are all still waiting at the press.
    QWindow* window = Form->windowHandle();
    Send(window, QEvent::MouseMove, QPoint(300, 200), Qt::NoButton);
    Send(window, QEvent::MouseMove, QPoint(310, 210), Qt::NoButton);
    Send(window, QEvent::MouseButtonPress, QPoint(310, 210), Qt::LeftButton);
    EXPECT_EQ(Form->PickedColor(), ColorAt(50, 60)) << "the hook posts and never handles in place";
    EXPECT_TRUE(Form->isVisible());
    // Runs the posted events in their order: both moves, then the press. The accepted colour is
    // therefore that of the last move, (310, 210), and not the one sampled at the show.
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->PickedColor(), ColorAt(310, 210));
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Form->result(), QDialog::Accepted);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the cursor comes back on hide";

    // The hook is gone with the window: a move now posts nothing.
    Send(window, QEvent::MouseMove, QPoint(20, 20), Qt::NoButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->PickedColor(), ColorAt(310, 210));
}

TEST_F(ScreenForm, EnterIsHandledAfterEveryMovePostedBeforeIt)
{
    ShowAt(QPoint(50, 60));
    Send(Form->windowHandle(), QEvent::MouseMove, QPoint(300, 200), Qt::NoButton);
    QTest::keyClick(Form.get(), Qt::Key_Return);
    EXPECT_TRUE(Form->isVisible()) << "the key waits for the moves before it";
    QCoreApplication::processEvents();
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Form->result(), QDialog::Accepted);
    EXPECT_EQ(Form->PickedColor(), ColorAt(300, 200));
}

TEST_F(ScreenForm, RightClickCancelsWhereverItLandsEvenOnThePanel)
{
    ShowAt(QPoint(400, 400));
    // No move is sent after the show, so the panel is still beside the pointer and its centre is a
    // point that the panel covers.
    const QPoint onPanel = Control("PanelPickColor")->geometry().center();
    Send(Form->windowHandle(), QEvent::MouseButtonPress, onPanel, Qt::RightButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Form->result(), QDialog::Rejected);
}

TEST_F(ScreenForm, KeysEnterAndEscapeFinishAndOtherKeysChangeNothing)
{
    const struct {
        Qt::Key Key;
        bool Finishes;
        int Result;
    } cases[] = {
        {Qt::Key_A, false, 0},
        {Qt::Key_Space, false, 0},
        {Qt::Key_Tab, false, 0},
        {Qt::Key_Return, true, QDialog::Accepted},
        {Qt::Key_Enter, true, QDialog::Accepted},
        {Qt::Key_Escape, true, QDialog::Rejected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QTest::toString(c.Key));
        ShowAt(QPoint(120, 130));
        // -1 is neither Accepted (1) nor Rejected (0), so a key that finishes nothing can be told
        // from one that cancels. Without it a leftover 0 would look like a cancelled pick.
        Form->setResult(-1);
        QTest::keyClick(Form.get(), c.Key);
        QCoreApplication::processEvents();
        EXPECT_EQ(Form->isVisible(), !c.Finishes);
        EXPECT_EQ(Form->PickedColor(), ColorAt(120, 130))
            << "Enter takes the colour sampled at the show";
        if (c.Finishes)
            EXPECT_EQ(Form->result(), c.Result);
        else
            EXPECT_EQ(Form->result(), -1);
        // Closes the picker after keys that left it open, so that the next round starts with a
        // real showing and a new first sample.
        Form->hide();
    }
}

// As on Wayland: the pointer can be neither read nor moved, and the picker is a full-screen
// window per screen.
class ScreenFormOnePerScreen : public ScreenForm {
protected:
    // Replaces the base SetUp and does not call it, since the picker needs another window system
    // from the start. Both flags are set before the window system is moved into the platform,
    // because the local pointer is empty afterwards. The picture has the size of the primary
    // screen, so window and picture positions are the same.
    void SetUp() override
    {
        Settings.PickerSpotSize = 1;
        Form = std::make_unique<TFormScreen>();
        Form->FormCreate();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        auto windowSystem = std::make_unique<TQtWindowSystem>();
        windowSystem->SetOneWindowPerScreen(true);
        windowSystem->SetPointerOutOfReach(true);
        Form->SetPickPlatform(std::make_unique<TPickPlatform>(
            std::make_unique<TFixedCaptureSource>(Desktop(screen.size())),
            std::move(windowSystem)));
        Form->PrepareScreen(CaptureAndWait(Form->PickPlatform()).Desktop);
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }

    // Sends the pointer's arrival to the native window and then runs the posted events, so the
    // labels and the colour are up to date when this returns.
    void Enter(QPointF Local)
    {
        QEnterEvent event(Local, Local, Form->windowHandle()->mapToGlobal(Local));
        QCoreApplication::sendEvent(Form->windowHandle(), &event);
        QCoreApplication::processEvents();
    }
};

TEST_F(ScreenFormOnePerScreen, CoversTheScreenAndWaitsForThePointersFirstArrival)
{
    EXPECT_TRUE(Form->windowState().testFlag(Qt::WindowFullScreen));
    EXPECT_FALSE(Control("PanelPickColor")->isVisibleTo(Form.get())) << "no pointer to start from";
    // Both coordinates are cut down: 300.75 gives 300, where rounding would give 301. The move
    // below checks the same with 310.99, which stays 310.
    Enter(QPointF(300.75, 200.5));
    EXPECT_EQ(Text("LabelPos"), QStringLiteral("300x200"))
        << "the pixel the position lies in, not the nearest";
    EXPECT_EQ(Form->PickedColor(), ColorAt(300, 200));
    QMouseEvent move(QEvent::MouseMove, QPointF(310.99, 210.25),
                     Form->windowHandle()->mapToGlobal(QPointF(310.99, 210.25)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Form->windowHandle(), &move);
    QCoreApplication::processEvents();
    EXPECT_EQ(Text("LabelPos"), QStringLiteral("310x210"));
}

TEST_F(ScreenFormOnePerScreen, ArrowKeysMoveThePickersOwnPointAndKeepItOnThePicture)
{
    Enter(QPointF(100.5, 100.5));
    // Ctrl makes an arrow key step 10 pixels instead of 1. The label is read with no event
    // processing in between, so the picker's own point has to move while the key is handled.
    QTest::keyClick(Form.get(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Text("LabelPos"), QStringLiteral("110x100"));
    QTest::keyClick(Form.get(), Qt::Key_Up);
    EXPECT_EQ(Text("LabelPos"), QStringLiteral("110x99"));
    Enter(QPointF(3.5, 5.5));
    // From x = 3 a step of 10 would end at -7; the point stops at 0, and Return then takes the
    // colour there.
    QTest::keyClick(Form.get(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(Text("LabelPos"), QStringLiteral("0x5"));
    QTest::keyClick(Form.get(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->result(), QDialog::Accepted);
    EXPECT_EQ(Form->PickedColor(), ColorAt(0, 5));
}

// A lower-scale screen beside a higher-scale one reaches the picture scaled with filtering.
TEST_F(ScreenForm, ColoursOfAScreenTheDesktopScaledAreMarkedAsClose)
{
    // The last member lists the areas whose pixels were scaled, here the right-hand monitor. The
    // point at x = 2000 lies in it and gets the sign for a close colour; x = 100 lies outside and
    // must get the plain text again, so the mark does not stick between updates.
    TDesktopPicture desktop{std::make_shared<TMemoryPicture>(Desktop(QSize(3840, 1080))),
                            SideBySide(),
                            {QRect(1920, 0, 1920, 1080)}};
    Form->PrepareScreen(desktop);
    Form->UpdateAt(2000, 100);
    EXPECT_TRUE(Text("LabelRGB").startsWith(QStringLiteral("\u2248 RGB (")))
        << Text("LabelRGB").toStdString();
    Form->UpdateAt(100, 100);
    EXPECT_TRUE(Text("LabelRGB").startsWith(QStringLiteral("RGB (")))
        << Text("LabelRGB").toStdString();
}

} // namespace
