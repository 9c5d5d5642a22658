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

#include "capture/FixedPickPlatform.h"
#include "windows/AboutForm.h"
#include "windows/ScreenForm.h"
#include "windows/SettingsForm.h"

namespace {

QImage Uniform(QRgb Color)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Color);
    return picture;
}

class MainFormCommandsTest : public MainFormTest {
protected:
    void CreateAll()
    {
        Create();
        Screen.reset(CreateForm<TFormScreen>());
        About.reset(CreateForm<TFormAbout>());
        Dialog.reset(CreateForm<TFormSettings>());
        Screen->SetPickPlatform(std::make_unique<TFixedPickPlatform>(Uniform(qRgb(10, 20, 30))));
        Form->SetCompanions({Screen.get(), About.get(), Dialog.get()});
    }

    // Clicks "Pick from Screen"; once the picker runs modally, reads whether the main window
    // is still visible and accepts or cancels at a point of the uniform desktop.
    bool Pick(bool Accept)
    {
        bool visibleDuringPick = true;
        QTimer::singleShot(0, Screen.get(), [&] {
            visibleDuringPick = Form->isVisible();
            Screen->UpdateAt(5, 5);
            Screen->FinishPick(Accept);
        });
        Form->findChild<QPushButton*>(QStringLiteral("BB_ColorScreen"))->click();
        return visibleDuringPick;
    }

    void TearDown() override
    {
        Dialog.reset();
        About.reset();
        Screen.reset();
        MainFormTest::TearDown();
    }

    std::unique_ptr<TFormScreen> Screen;
    std::unique_ptr<TFormAbout> About;
    std::unique_ptr<TFormSettings> Dialog;
};

TEST_F(MainFormCommandsTest, AnAcceptedPickGoesIntoTheActiveSwatch)
{
    Settings.SelectedColor = 0x030201;
    CreateAll();
    QTest::mouseClick(Form->findChild<QFrame*>(QStringLiteral("Panel_ColorB")), Qt::LeftButton);
    EXPECT_TRUE(Pick(true));
    EXPECT_EQ(Settings.SelectedColor, 0x1E140Au);
    EXPECT_EQ(Text("Edit_CSS"), "10,20,30");
    auto swatch = [this](const char* Name) {
        return Form->findChild<QFrame*>(QLatin1String(Name))->palette().color(QPalette::Window);
    };
    EXPECT_EQ(swatch("Panel_ColorB"), QColor(10, 20, 30));
    EXPECT_EQ(swatch("Panel_ColorA"), QColor(1, 2, 3));
    EXPECT_TRUE(Form->isVisible());
}

TEST_F(MainFormCommandsTest, ACancelledPickChangesNothingAndTheWindowComesBack)
{
    Settings.SelectedColor = 0x030201;
    Settings.HideOnPick = true;
    CreateAll();
    EXPECT_FALSE(Pick(false));
    EXPECT_EQ(Settings.SelectedColor, 0x030201u);
    EXPECT_EQ(Text("Edit_CSS"), "1,2,3");
    EXPECT_TRUE(Form->isVisible());
}

TEST_F(MainFormCommandsTest, OnlyTheFirstShowingCentresTheWindow)
{
    Settings.HideOnPick = true;
    CreateAll();
    EXPECT_EQ(Form->frameGeometry().center(), QGuiApplication::primaryScreen()->geometry().center());
    QCoreApplication::sendPostedEvents(Form.get());
    Form->move(40, 50);
    ASSERT_FALSE(Pick(false));
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Form->pos(), QPoint(40, 50));
}

TEST_F(MainFormCommandsTest, TheSettingsDialogIsModalAndTheWindowFollowsItAfterwards)
{
    Settings.SelectedColor = 0x030201;
    CreateAll();
    bool modal = false;
    QTimer::singleShot(0, Dialog.get(), [&] {
        modal = QApplication::activeModalWidget() == Dialog.get();
        Dialog->findChild<QCheckBox*>(QStringLiteral("CB_WebColorWithHash"))->click();
        Dialog->reject();
    });
    Form->findChild<QAction*>(QStringLiteral("ActionSettings"))->trigger();
    EXPECT_TRUE(modal);
    EXPECT_FALSE(Settings.WebColorWithHash);
    EXPECT_EQ(Text("Edit_WebHex"), "010203");
    EXPECT_EQ(Text("Edit_Hex"), "030201");
}

TEST_F(MainFormCommandsTest, ShiftF1ShowsAboutBesideTheWindow)
{
    CreateAll();
    QTest::keyClick(Form.get(), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(About->isVisible());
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
    auto entries = [this](const char* Menu) {
        std::vector<std::string> texts;
        for (const QAction* action : Form->findChild<QMenu*>(QLatin1String(Menu))->actions())
            texts.push_back(action->isSeparator()
                                ? "-"
                                : action->objectName().toStdString() + " " + action->text().toStdString() +
                                      " [" + action->property("category").toString().toStdString() + "]");
        return texts;
    };
    EXPECT_EQ(entries("MI_FileMenu"),
              (std::vector<std::string>{"ActionSettings Settings [File]", "-", "ActionExit Exit [File]"}));
    EXPECT_EQ(entries("MI_HelpMenu"),
              (std::vector<std::string>{"ActionWebsite Website (online) [Help]",
                                        "ActionForum Forum (online) [Help]", "-",
                                        "ActionVersionHistory Version History [Help]",
                                        "ActionAbout About [Help]"}));
    QStringList titles;
    for (const QAction* menu : Form->findChild<QMenuBar*>()->actions())
        titles << menu->text();
    EXPECT_EQ(titles, (QStringList{"File", "Language", "Help"}));
    EXPECT_EQ(Form->findChild<QAction*>(QStringLiteral("ActionAbout"))->shortcut(),
              QKeySequence(Qt::SHIFT | Qt::Key_F1));
}

TEST_F(MainFormCommandsTest, TheClientAreaHasItsDesignedSizeBelowTheMenuBar)
{
    CreateAll();
    const int menuHeight = Form->findChild<QMenuBar*>()->height();
    EXPECT_EQ(Form->size(), QSize(577, 393 + menuHeight));
    EXPECT_EQ(Form->minimumSize(), Form->maximumSize());
    const QWidget* field = Form->findChild<QWidget*>(QStringLiteral("Panel_Spectrum"));
    EXPECT_EQ(field->geometry(), QRect(16, 64, 313, 313));
    EXPECT_EQ(field->mapTo(Form.get(), QPoint(0, 0)), QPoint(16, 64 + menuHeight));
}

} // namespace
