/*
 * Tests the message and error dialogs in two ways. With an interceptor set, a request lands in
 * Boxes and the chosen button index is the answer, so the code under test can be checked without a
 * window. The tests named Real set no interceptor: WhenBoxShows starts a timer, the dialog call
 * then waits in its modal loop, and the timer's callback reads and closes the box from inside that
 * loop. The values it stored in the test's locals are checked after the call has returned.
 */
#include "util/LCLStrConsts.h"
#include "util/MyDialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

const std::string ErrorBoxText = "Disk on fire\n\nPress OK to ignore and risk data "
                                 "corruption.\nPress Abort to kill the program.";

class DialogsTest : public ::testing::Test {
protected:
    // The interceptor captures this fixture, so it must not outlive the test; the Real tests also
    // need it gone to get a true box.
    void TearDown() override { SetMessageBoxInterceptor({}); }

    // Pressed is the index into the request's Buttons that the dialog is told was chosen. It is
    // captured by value, so a loop can call Intercept again with another index.
    void Intercept(int Pressed)
    {
        SetMessageBoxInterceptor([this, Pressed](const TMessageBoxRequest& Request) {
            Boxes.push_back(Request);
            return Pressed;
        });
    }

    std::vector<TMessageBoxRequest> Boxes;
};

TEST_F(DialogsTest, MessageBoxTitlesFollowTheKind)
{
    Intercept(0);
    const struct {
        TMessageKind Kind;
        const char* Title;
    } cases[] = {
        {TMessageKind::Information, "Information"},
        {TMessageKind::Warning, "Warning"},
        {TMessageKind::Error, "Error"},
        {TMessageKind::Confirmation, "Confirmation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        // Emptied for each case, so that a size of 1 proves one box per call.
        Boxes.clear();
        ShowMessageBox(c.Kind, "Some text\rand more");
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Kind, c.Kind);
        EXPECT_EQ(Boxes[0].Title, c.Title);
        // The interceptor sees the carriage return as it was given; only the real box, tested
        // below, turns it into a line break.
        EXPECT_EQ(Boxes[0].Text, "Some text\rand more");
        EXPECT_EQ(Boxes[0].Buttons, std::vector<std::string>{"&OK"});
    }
}

TEST_F(DialogsTest, ErrorDialogOffersOKAndAbort)
{
    // Index 0 is "&OK" and lets the program go on (true); index 1 is "Abort" and gives false.
    for (const auto& [pressed, goOn] : {std::pair{0, true}, std::pair{1, false}}) {
        SCOPED_TRACE(pressed);
        Boxes.clear();
        Intercept(pressed);
        EXPECT_EQ(ShowErrorDialog("Disk on fire"), goOn);
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Kind, TMessageKind::Error);
        EXPECT_EQ(Boxes[0].Title, "Error");
        EXPECT_EQ(Boxes[0].Text, ErrorBoxText);
        EXPECT_EQ(Boxes[0].Buttons, (std::vector<std::string>{"&OK", "Abort"}));
    }
}

TEST_F(DialogsTest, TextsComeFromTheirTranslations)
{
    Intercept(0);
    rsMbOK.SetTranslation("&Ok");
    rsMbAbort.SetTranslation("Abbrechen");
    rsMtError.SetTranslation("Fehler");
    // The three conversions take the message, the blank line and the single line break, which
    // gives "Kaputt\n\nOK?\nAbbrechen?".
    rsPressOkToIgnoreAndRiskDataCorruptionPressAbortToK.SetTranslation("%s%sOK?%sAbbrechen?");
    ShowErrorDialog("Kaputt");
    // The resource strings are shared with the other tests, so they are cleared before the first
    // ASSERT, which would leave this function on a failure.
    for (const TResourceString* text :
         {&rsMbOK, &rsMbAbort, &rsMtError, &rsPressOkToIgnoreAndRiskDataCorruptionPressAbortToK})
        text->SetTranslation("");
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Title, "Fehler");
    EXPECT_EQ(Boxes[0].Text, "Kaputt\n\nOK?\nAbbrechen?");
    EXPECT_EQ(Boxes[0].Buttons, (std::vector<std::string>{"&Ok", "Abbrechen"}));
}

// Runs Act on the real message box once it is shown modally. A box that does not become the
// modal window within the deadline fails the test and is closed, so that the dialog's call
// returns rather than waiting for ctest's timeout.
constexpr int BoxDeadlineMs = 5000;

// Call it before the dialog, whose call does not return until the box is closed. Act has to close
// the box itself, and whatever it captures by reference must live until the dialog has returned.
void WhenBoxShows(const std::function<void(QMessageBox&)>& Act)
{
    // Timer and clock live on the heap because this function returns before the box opens; the
    // callback frees both when it fires for the last time.
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto* waited = new QElapsedTimer;
    waited->start();
    QObject::connect(timer, &QTimer::timeout, [timer, waited, Act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No modal window yet, or one that is no message box: try again at the next tick, 10 ms
        // later, until 5000 ms have passed.
        if (box == nullptr && waited->elapsed() < BoxDeadlineMs)
            return;
        // Stopped before Act runs, since Act may process events and another tick would then use
        // the deleted clock. The timer itself goes by deleteLater because its own signal is still
        // being delivered.
        timer->stop();
        timer->deleteLater();
        delete waited;
        if (box != nullptr) {
            Act(*box);
            return;
        }
        // ADD_FAILURE records the failure without leaving the callback, so the loop below still
        // gets to close the boxes.
        ADD_FAILURE() << "no message box became the modal window within " << BoxDeadlineMs << " ms";
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* shown = qobject_cast<QMessageBox*>(widget))
                shown->reject();
        }
    });
    timer->start();
}

QStringList ButtonTexts(const QMessageBox& Box)
{
    QStringList texts;
    for (const QAbstractButton* button : Box.buttons())
        texts << button->text();
    return texts;
}

TEST_F(DialogsTest, RealErrorBoxEndsOnAbortAndGoesOnOnOKOrEscape)
{
    // The button indexes rely on the order that the check of the button texts confirms: 0 is
    // "&OK", 1 is "Abort". Escape must count as OK, not as Abort.
    const struct {
        const char* Name;
        std::function<void(QMessageBox&)> Act;
        bool GoOn;
    } cases[] = {
        {"Abort", [](QMessageBox& Box) { Box.buttons().at(1)->click(); }, false},
        {"OK", [](QMessageBox& Box) { Box.buttons().at(0)->click(); }, true},
        {"Escape", [](QMessageBox& Box) { QTest::keyClick(&Box, Qt::Key_Escape); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QString title, text;
        QStringList buttons;
        // The texts are read before Act, because Act ends the dialog and the box may be gone once
        // ShowErrorDialog returns.
        WhenBoxShows([&](QMessageBox& Box) {
            title = Box.windowTitle();
            text = Box.text();
            buttons = ButtonTexts(Box);
            c.Act(Box);
        });
        EXPECT_EQ(ShowErrorDialog("Disk on fire"), c.GoOn);
        EXPECT_EQ(title.toStdString(), "Error");
        EXPECT_EQ(text.toStdString(), ErrorBoxText);
        EXPECT_EQ(buttons, (QStringList{QStringLiteral("&OK"), QStringLiteral("Abort")}));
    }
}

TEST_F(DialogsTest, RealMessageBoxShowsCarriageReturnsAsLineBreaks)
{
    QString text, title;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenBoxShows([&](QMessageBox& Box) {
        text = Box.text();
        title = Box.windowTitle();
        buttons = ButtonTexts(Box);
        icon = Box.icon();
        QTest::keyClick(&Box, Qt::Key_Return);
    });
    // Each lone "\r" becomes one line break, so "\r\r" gives two, while the pair "\r\n" gives one
    // and not two.
    ShowMessageBox(TMessageKind::Warning, "Could not open:\r\rNotes.txt\r\nError");
    EXPECT_EQ(text.toStdString(), "Could not open:\n\nNotes.txt\nError");
    EXPECT_EQ(title.toStdString(), "Warning");
    EXPECT_EQ(buttons, QStringList{QStringLiteral("&OK")});
    EXPECT_EQ(icon, QMessageBox::Warning);
}

// The box is a transient of the window it speaks for, which keeps it above that window.
TEST_F(DialogsTest, RealMessageBoxBelongsToItsWindowOrTheActiveOne)
{
    QWidget active;
    active.show();
    active.activateWindow();
    // Without a parent the box goes to the active window, so the first case needs this one to be
    // active already.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&active));
    QWidget other;
    // A child control, so the expected owner is the window around it and not the control passed
    // in.
    auto* control = new QWidget(&other);
    const struct {
        const char* Name;
        QWidget* Parent;
        const QWidget* Owner;
    } cases[] = {
        {"no parent: the active window", nullptr, &active},
        {"a control: its window", control, &other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QWidget* owner = nullptr;
        WhenBoxShows([&](QMessageBox& Box) {
            owner = Box.parentWidget();
            QTest::keyClick(&Box, Qt::Key_Return);
        });
        ShowMessageBox(TMessageKind::Warning, "Could not open", c.Parent);
        EXPECT_EQ(owner, c.Owner);
    }
}

} // namespace
