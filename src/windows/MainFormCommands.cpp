// The main window's commands: the main menu with its action list, the "Pick from Screen"
// button, and the answer to the choice of another language. The windows the commands open
// are handed over by the start-up through SetCompanions before the loop runs.
#include "windows/MainForm.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "languages/ResourceString.h"
#include "languages/uLanguages.h"
#include "shell/MySettings.h"
#include "util/MyDialogs.h"
#include "util/MyFunctions.h"
#include "util/MyVendor.h"
#include "windows/AboutForm.h"
#include "windows/PickSequence.h"
#include "windows/ScreenForm.h"
#include "windows/SettingsForm.h"
#include "windows/TestCardWindows.h"

namespace {

const TResourceString msg_language_changed(
    "MainForm", "msg_language_changed",
    "You have selected a different language.\r\n\r\nPlease restart the application.\r\n");
const TResourceString msg_language("MainForm", "msg_language", "Language");
const TResourceString msg_translators("MainForm", "msg_translators", "Translators");

QAction* NewAction(QWidget& Owner, const char* Name, const char* Category, const char* Caption)
{
    auto* action = new QAction(QString::fromLatin1(Caption), &Owner);
    action->setObjectName(QString::fromLatin1(Name));
    action->setProperty("category", QString::fromLatin1(Category));
    // The window's own action list: its shortcuts work while the menus are closed.
    Owner.addAction(action);
    return action;
}

QMenu* NewMenu(QMenuBar& Bar, const char* Name, const char* Caption)
{
    QMenu* menu = Bar.addMenu(QString::fromLatin1(Caption));
    menu->setObjectName(QString::fromLatin1(Name));
    return menu;
}

// Codes 32 and below: spaces and line breaks.
void RemoveTrailingBlanks(std::string& Text)
{
    while (!Text.empty() && static_cast<unsigned char>(Text.back()) <= 32)
        Text.pop_back();
}

} // namespace

void TFormMain::BuildActions()
{
    ActionSettings = NewAction(*this, "ActionSettings", "File", "Settings");
    ActionExit = NewAction(*this, "ActionExit", "File", "Exit");
    ActionWebsite = NewAction(*this, "ActionWebsite", "Help", "Website (online)");
    ActionForum = NewAction(*this, "ActionForum", "Help", "Forum (online)");
    ActionCheckPicking = NewAction(*this, "ActionCheckPicking", "Help", "Check Picking");
    ActionVersionHistory = NewAction(*this, "ActionVersionHistory", "Help", "Version History");
    ActionAbout = NewAction(*this, "ActionAbout", "Help", "About");
    ActionAbout->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));

    connect(ActionSettings, &QAction::triggered, this, &TFormMain::ActionSettingsExecute);
    connect(ActionExit, &QAction::triggered, this, &TFormMain::ActionExitExecute);
    connect(ActionWebsite, &QAction::triggered, this, &TFormMain::ActionWebsiteExecute);
    connect(ActionForum, &QAction::triggered, this, &TFormMain::ActionForumExecute);
    connect(ActionCheckPicking, &QAction::triggered, this, &TFormMain::ActionCheckPickingExecute);
    connect(ActionVersionHistory, &QAction::triggered, this,
            &TFormMain::ActionVersionHistoryExecute);
    connect(ActionAbout, &QAction::triggered, this, &TFormMain::ActionAboutExecute);
    connect(BB_ColorScreen, &QPushButton::clicked, this, &TFormMain::BB_ColorScreenClick);
}

void TFormMain::BuildMenus(QMenuBar& Bar)
{
    MI_FileMenu = NewMenu(Bar, "MI_FileMenu", "File");
    MI_FileMenu->addAction(ActionSettings);
    MI_FileMenu->addSeparator();
    MI_FileMenu->addAction(ActionExit);

    MI_Language = NewMenu(Bar, "MI_Language", "Language");

    MI_HelpMenu = NewMenu(Bar, "MI_HelpMenu", "Help");
    MI_HelpMenu->addAction(ActionWebsite);
    MI_HelpMenu->addAction(ActionForum);
    MI_HelpMenu->addSeparator();
    MI_HelpMenu->addAction(ActionCheckPicking);
    MI_HelpMenu->addAction(ActionVersionHistory);
    MI_HelpMenu->addAction(ActionAbout);
}

void TFormMain::SetCompanions(const TMainFormCompanions& Companions)
{
    FCompanions = Companions;
}

void TFormMain::BB_ColorScreenClick()
{
    PickFromScreen();
}

// A pick whose capture has not answered yet takes no second one.
void TFormMain::PickFromScreen()
{
    if (FPickRunning)
        return;
    FPickRunning = true;
    RunPickSequence(
        *this, *FCompanions.FormScreen, [this](TColor Color) { ShowTColor(Color); },
        [this] { FPickRunning = false; });
}

// The test card on every screen, read back as a pick reads the desktop: whether picking is
// exact here and, where not, what differs and why it may.
void TFormMain::ActionCheckPickingExecute()
{
    if (FPickRunning || FCompanions.FormScreen == nullptr)
        return;
    FPickRunning = true;
    const TPickingCheckRun run = CheckPickingOnEveryScreen(FCompanions.FormScreen->PickPlatform());
    FPickRunning = false;
    std::string text;
    for (const std::string& line : PickingCheckLines(run))
        text += (text.empty() ? "" : "\r\n") + line;
    ShowMessageBox(AllExact(run) ? TMessageKind::Information : TMessageKind::Warning, text, this);
}

void TFormMain::ActionSettingsExecute()
{
    FCompanions.FormSettings->exec();
    ApplySettingsToWindow();
}

// The start-up saves the settings once the loop has ended.
void TFormMain::ActionExitExecute()
{
    close();
}

void TFormMain::ActionAboutExecute()
{
    FCompanions.FormAbout->show();
    FCompanions.FormAbout->raise();
    FCompanions.FormAbout->activateWindow();
}

void TFormMain::ActionVersionHistoryExecute()
{
    ShellOpen("History.txt");
}

void TFormMain::ActionWebsiteExecute()
{
    ShellOpen(std::string(WebsiteAddress) + "/");
}

void TFormMain::ActionForumExecute()
{
    ShellOpen(std::string(WebsiteAddress) + "/forum/");
}

// The new language takes effect at the next start, when the saved code is read.
void TFormMain::LanguageSelected(const std::string& LangCode)
{
    if (LangCode == Settings.LanguageCode)
        return;
    Settings.LanguageCode = LangCode;
    std::string message = msg_language_changed.Text();
    TLanguageInfo info;
    if (Languages.FindLanguage(LangCode, info)) {
        message += "\r\n" + msg_language.Text() + ": " + Languages.LanguageCaption(info);
        if (!info.Header.Translators.empty())
            message += "\r\n" + msg_translators.Text() + ": " + info.Header.Translators;
    }
    RemoveTrailingBlanks(message);
    ShowMessageBox(TMessageKind::Information, message, this);
}
