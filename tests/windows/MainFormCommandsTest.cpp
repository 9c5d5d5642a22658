// The commands of the main window with the real picker, settings dialog and About window.
#include "windows/MainFormRig.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "capture/FixedCaptureSource.h"
#include "capture/QtWindowSystem.h"
#include "util/MyDialogs.h"
#include "windows/AboutForm.h"
#include "windows/ScreenForm.h"
#include "windows/SettingsForm.h"

namespace {

// With a single colour everywhere, the result of a pick does not depend on the exact point, as
// long as it lies within 64 by 48.
QImage Uniform(QRgb Color)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Color);
    return picture;
}

// Joins the main window to the real dialogs but replaces the desktop's picture by a fixed one, so
// that the colour of a pick is known beforehand. The tests fill in Settings before CreateAll() and
// change the source's answer through Platform after it.
class MainFormCommandsTest : public MainFormTest {
protected:
    void CreateAll()
    {
        Create();
        Screen.reset(CreateForm<TFormScreen>());
        About.reset(CreateForm<TFormAbout>());
        Dialog.reset(CreateForm<TFormSettings>());
        auto source = std::make_unique<TFixedCaptureSource>(Uniform(qRgb(10, 20, 30)));
        // Kept before the move below empties source, so that tests can still steer the source and
        // count its captures.
        Platform = source.get();
        Screen->SetPickPlatform(std::make_unique<TPickPlatform>(
            std::move(source), std::make_unique<TQtWindowSystem>()));
        // The main window gets plain pointers; the fixture keeps owning the three windows and has
        // to hold them for as long as commands may use them.
        Form->SetCompanions({Screen.get(), About.get(), Dialog.get()});
    }

    // Clicks "Pick from Screen"; once the picker runs modally, reads whether the main window
    // is still visible and accepts or cancels at a point of the uniform desktop.
    bool Pick(bool Accept)
    {
        bool visibleDuringPick = true;
        // Queued before the click because the click does not return while the picker is open: the
        // timer fires in the picker's own event loop, and FinishPick() ends that loop. For the
        // same reason the local variable captured by reference is still there when the timer runs.
        QTimer::singleShot(0, Screen.get(), [&] {
            visibleDuringPick = Form->isVisible();
            Screen->UpdateAt(5, 5);
            Screen->FinishPick(Accept);
        });
        ClickPick();
        return visibleDuringPick;
    }

    void TearDown() override
    {
        // The companions go before the base class takes down its part. Resetting Screen also
        // destroys the capture source, so Platform must not be used after that.
        Dialog.reset();
        About.reset();
        Screen.reset();
        MainFormTest::TearDown();
    }

    // click() works on the button without a mouse event, so it takes effect even while the main
    // window is hidden, as the second click of the late capture needs.
    void ClickPick() { Form->findChild<QPushButton*>(QStringLiteral("BB_ColorScreen"))->click(); }

    std::unique_ptr<TFormScreen> Screen;
    TFixedCaptureSource* Platform = nullptr; // owned by Screen
    std::unique_ptr<TFormAbout> About;
    std::unique_ptr<TFormSettings> Dialog;
};

TEST_F(MainFormCommandsTest, AnAcceptedPickGoesIntoTheActiveSwatch)
{
    Settings.SelectedColor = 0x030201;
    CreateAll();
    QTest::mouseClick(Form->findChild<QFrame*>(QStringLiteral("Panel_ColorB")), Qt::LeftButton);
    EXPECT_TRUE(Pick(true));
    // The picked 10, 20, 30 is 0A, 14, 1E in hexadecimal, and red is the lowest byte.
    EXPECT_EQ(Settings.SelectedColor, 0x1E140Au);
    EXPECT_EQ(Text("Edit_CSS"), "10,20,30");
    auto swatch = [this](const char* Name) {
        return Form->findChild<QFrame*>(QLatin1String(Name))->palette().color(QPalette::Window);
    };
    // The click made B the active swatch, so the pick lands there and A keeps the colour from the
    // settings.
    EXPECT_EQ(swatch("Panel_ColorB"), QColor(10, 20, 30));
    EXPECT_EQ(swatch("Panel_ColorA"), QColor(1, 2, 3));
    EXPECT_TRUE(Form->isVisible());
}

TEST_F(MainFormCommandsTest, ACancelledPickChangesNothingAndTheWindowComesBack)
{
    Settings.SelectedColor = 0x030201;
    Settings.HideOnPick = true;
    CreateAll();
    // False means that the main window was hidden while the picker was open, as HideOnPick asks.
    EXPECT_FALSE(Pick(false));
    EXPECT_EQ(Settings.SelectedColor, 0x030201u);
    EXPECT_EQ(Text("Edit_CSS"), "1,2,3");
    EXPECT_TRUE(Form->isVisible());
}

// The desktop portal answers from the event loop: until then the main window stays hidden, no
// picker shows, and another click starts no second capture.
TEST_F(MainFormCommandsTest, ALateCaptureOpensThePickerWhenThePictureArrives)
{
    Settings.SelectedColor = 0x030201;
    Settings.HideOnPick = true;
    CreateAll();
    Platform->SetAnswerLater(true);
    ClickPick();
    EXPECT_FALSE(Form->isVisible());
    EXPECT_FALSE(Screen->isVisible());
    // The first capture is still unanswered, so this click must be ignored and the count stays at
    // 1.
    ClickPick();
    EXPECT_EQ(Platform->Captures(), 1);

    bool pickerShown = false;
    // Deliver() opens the picker and returns only when it is done, so the steps to take inside it
    // are queued first, as in Pick().
    QTimer::singleShot(0, Screen.get(), [&] {
        pickerShown = Screen->isVisible();
        Screen->UpdateAt(5, 5);
        Screen->FinishPick(true);
    });
    ASSERT_TRUE(Platform->Deliver());
    EXPECT_TRUE(pickerShown);
    EXPECT_EQ(Settings.SelectedColor, 0x1E140Au);
    EXPECT_TRUE(Form->isVisible());

    ClickPick();
    EXPECT_EQ(Platform->Captures(), 2) << "the finished pick lets the next one start";
    // Answers the second capture with a cancel, so that it ends without opening a picker and no
    // request is left waiting when the windows are destroyed.
    Platform->SetAnswer(TCaptureResult{TCaptureOutcome::coCancelled, {}, 0, {}});
    ASSERT_TRUE(Platform->Deliver());
}

TEST_F(MainFormCommandsTest, ARefusedCaptureBringsTheWindowBackAndSaysWhy)
{
    Settings.SelectedColor = 0x030201;
    Settings.HideOnPick = true;
    CreateAll();
    Platform->SetAnswer(TCaptureResult::Failed("The desktop did not allow it."));
    std::vector<TMessageBoxRequest> boxes;
    bool windowBackAtTheBox = false;
    // The handler refers to local variables, so it is removed right after the click. It notes the
    // window's visibility at the moment of the box, because a look afterwards could not tell
    // whether the window came back before the message or after it.
    SetMessageBoxInterceptor([&](const TMessageBoxRequest& Request) {
        boxes.push_back(Request);
        windowBackAtTheBox = Form->isVisible();
        return 0;
    });
    ClickPick();
    SetMessageBoxInterceptor({});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Kind, TMessageKind::Warning);
    // Looks for the desktop's reason within the text, which may say more around it.
    EXPECT_NE(boxes[0].Text.find("The desktop did not allow it."), std::string::npos)
        << boxes[0].Text;
    EXPECT_TRUE(windowBackAtTheBox);
    EXPECT_FALSE(Screen->isVisible());
    EXPECT_EQ(Settings.SelectedColor, 0x030201u);
}

// The desktop's picture here is a small one of one colour, so the check finds the card
// nowhere and says so, as a warning naming the patches.
TEST_F(MainFormCommandsTest, CheckPickingSaysWhatDiffers)
{
    CreateAll();
    std::vector<TMessageBoxRequest> boxes;
    SetMessageBoxInterceptor([&](const TMessageBoxRequest& Request) {
        boxes.push_back(Request);
        return 0;
    });
    Form->findChild<QAction*>(QStringLiteral("ActionCheckPicking"))->trigger();
    SetMessageBoxInterceptor({});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Kind, TMessageKind::Warning);
    EXPECT_NE(boxes[0].Text.find("black: painted #000000, read nothing (not in the picture)"),
              std::string::npos)
        << boxes[0].Text;
    // The text is checked only up to "Likely: ", which leaves the wording of the supposed cause
    // free to change.
    EXPECT_NE(boxes[0].Text.find("26 of 26 patches differ. Likely: "), std::string::npos)
        << boxes[0].Text;
}

// Where the desktop picks the colour itself (the portal's own colour pick), no picker shows.
TEST_F(MainFormCommandsTest, AColourPickedByTheDesktopGoesStraightToTheSwatch)
{
    Settings.SelectedColor = 0x030201;
    CreateAll();
    // The third member carries the colour with red lowest: 40, 80, FF in hexadecimal is the 64,
    // 128, 255 expected below.
    Platform->SetAnswer(TCaptureResult{TCaptureOutcome::coColor, {}, 0x00FF8040, {}});
    // No timer is queued here, since no picker should open; if one did, the click would wait in
    // its event loop.
    ClickPick();
    EXPECT_FALSE(Screen->isVisible());
    EXPECT_EQ(Settings.SelectedColor, 0x00FF8040u);
    EXPECT_EQ(Text("Edit_CSS"), "64,128,255");
}

TEST_F(MainFormCommandsTest, OnlyTheFirstShowingCentresTheWindow)
{
    Settings.HideOnPick = true;
    CreateAll();
    EXPECT_EQ(Form->frameGeometry().center(),
              QGuiApplication::primaryScreen()->geometry().center());
    // Delivers what the first showing left in the queue for this window, so that none of it takes
    // effect after the move.
    QCoreApplication::sendPostedEvents(Form.get());
    Form->move(40, 50);
    // The ASSERT makes sure that the window really was hidden and shown a second time; without
    // that the position check would prove nothing.
    ASSERT_FALSE(Pick(false));
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Form->pos(), QPoint(40, 50));
}

TEST_F(MainFormCommandsTest, TheSettingsDialogIsModalAndTheWindowFollowsItAfterwards)
{
    Settings.SelectedColor = 0x030201;
    CreateAll();
    bool modal = false;
    // trigger() blocks while the dialog is open, so the check and the clicks are queued to run
    // inside its event loop, and reject() lets trigger() return.
    QTimer::singleShot(0, Dialog.get(), [&] {
        modal = QApplication::activeModalWidget() == Dialog.get();
        Dialog->findChild<QCheckBox*>(QStringLiteral("CB_WebColorWithHash"))->click();
        Dialog->reject();
    });
    Form->findChild<QAction*>(QStringLiteral("ActionSettings"))->trigger();
    EXPECT_TRUE(modal);
    // The box was ticked before, and rejecting the dialog does not take the change back.
    EXPECT_FALSE(Settings.WebColorWithHash);
    // The two editors order the bytes differently: the web form starts with red, the other with
    // blue, like the stored 0x030201.
    EXPECT_EQ(Text("Edit_WebHex"), "010203");
    EXPECT_EQ(Text("Edit_Hex"), "030201");
}

TEST_F(MainFormCommandsTest, ShiftF1ShowsAboutBesideTheWindow)
{
    CreateAll();
    QTest::keyClick(Form.get(), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(About->isVisible());
    // About is shown without blocking, so the key press returns at once and no timer is needed.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainFormCommandsTest, ExitClosesTheWindow)
{
    CreateAll();
    Form->findChild<QAction*>(QStringLiteral("ActionExit"))->trigger();
    EXPECT_FALSE(Form->isVisible());
}

TEST_F(MainFormCommandsTest, TheMenusHoldTheActionsInOrder)
{
    CreateAll();
    // Turns each entry into its object name, text and category, or "-" for a separator, as in
    // "ActionExit &Exit [File]", so that one comparison covers order, wording and grouping.
    auto entries = [this](const char* Menu) {
        std::vector<std::string> texts;
        for (const QAction* action : Form->findChild<QMenu*>(QLatin1String(Menu))->actions())
            texts.push_back(action->isSeparator() ? "-"
                                                  : action->objectName().toStdString() + " " +
                                    action->text().toStdString() + " [" +
                                    action->property("category").toString().toStdString() + "]");
        return texts;
    };
    EXPECT_EQ(entries("MI_FileMenu"),
              (std::vector<std::string>{"ActionSettings &Settings [File]", "-",
                                        "ActionExit &Exit [File]"}));
    EXPECT_EQ(entries("MI_HelpMenu"),
              (std::vector<std::string>{
                  "ActionWebsite &Website (online) [Help]", "ActionForum &Forum (online) [Help]",
                  "-", "ActionCheckPicking &Check Picking [Help]",
                  "ActionVersionHistory &Version History [Help]", "ActionAbout &About [Help]"}));
    QStringList titles;
    // The menu bar holds one action per menu, whose text is the title with its "&" for the
    // keyboard letter.
    for (const QAction* menu : Form->findChild<QMenuBar*>()->actions())
        titles << menu->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Language", "&Help"}));
    EXPECT_EQ(Form->findChild<QAction*>(QStringLiteral("ActionAbout"))->shortcut(),
              QKeySequence(Qt::SHIFT | Qt::Key_F1));
}

TEST_F(MainFormCommandsTest, TheClientAreaHasItsDesignedSizeBelowTheMenuBar)
{
    CreateAll();
    // The height of the menu bar depends on style and font, so it is measured: a bar of 22 pixels
    // makes the window 415 high and puts the field's corner at 16, 86.
    const int menuHeight = Form->findChild<QMenuBar*>()->height();
    EXPECT_EQ(Form->size(), QSize(577, 393 + menuHeight));
    // Equal limits keep the user from resizing the window.
    EXPECT_EQ(Form->minimumSize(), Form->maximumSize());
    const QWidget* field = Form->findChild<QWidget*>(QStringLiteral("Panel_Spectrum"));
    // This position is relative to the field's parent, which starts below the menu bar; the next
    // check has the same corner in window coordinates.
    EXPECT_EQ(field->geometry(), QRect(16, 64, 313, 313));
    EXPECT_EQ(field->mapTo(Form.get(), QPoint(0, 0)), QPoint(16, 64 + menuHeight));
}

} // namespace
