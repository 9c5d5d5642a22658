#include "windows/MainForm.h"

#include <malloc.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "languages/uLanguages.h"
#include "shell/MyFolders.h"
#include "shell/MySettings.h"
#include "spectrum/QtColor.h"
#include "util/MenuMnemonics.h"
#include "util/MyImages.h"
#include "util/WindowPlacement.h"
#include "windows/ScreenForm.h"

namespace {

// The check boxes keep their designed width; a caption (or its translation) too long for it
// gets a smaller font instead of being cut off.
void FitCaptionToWidth(QCheckBox& Box)
{
    constexpr int smallestPixelSize = 9;
    QFont font = Box.font();
    for (int size = QFontInfo(font).pixelSize();
         Box.sizeHint().width() > Box.width() && size > smallestPixelSize;) {
        font.setPixelSize(--size);
        Box.setFont(font);
    }
}

} // namespace

TFormMain::TFormMain()
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                  Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("Tavrin"));

    // The menu bar takes its own height above the fixed client area, whose coordinates the
    // control positions are given in.
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->setSizeConstraint(QLayout::SetFixedSize);
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    frame->setMenuBar(MainMenu);
    auto* client = new QWidget(this);
    client->setFixedSize(577, 393);
    frame->addWidget(client);

    BuildControls(*client);
    BuildActions();
    BuildMenus(*MainMenu);
    SetTabOrder();
    ConnectControls();
}

TFormMain::~TFormMain()
{
    Languages.OnLanguageSelected = nullptr;
}

void TFormMain::ConnectControls()
{
    connect(CB_HideOnPick, &QCheckBox::toggled, this, &TFormMain::CB_HideOnPickClick);
    connect(CB_ColorToClipboard, &QCheckBox::toggled, this, &TFormMain::CB_ColorToClipboardClick);
    connect(RB_Base_H, &QRadioButton::toggled, this, &TFormMain::RB_Base_HClick);
    connect(RB_Base_S, &QRadioButton::toggled, this, &TFormMain::RB_Base_SClick);
    connect(RB_Base_V, &QRadioButton::toggled, this, &TFormMain::RB_Base_VClick);
    for (const TEditorRow& row : EditorRows)
        connect(&EditorOf(row), &QLineEdit::textEdited, this, [this, &row] { EditorEdited(row); });
    MainMenu->installEventFilter(this);
    Panel_ColorA->installEventFilter(this);
    Panel_ColorB->installEventFilter(this);
}

void TFormMain::FormCreate()
{
    FitCaptionToWidth(*CB_HideOnPick);
    FitCaptionToWidth(*CB_ColorToClipboard);
    FirstShow = true;
    CreateSpectrum();
    ApplySettingsToWindow();
    Languages.OnLanguageSelected = [this](const std::string& LangCode) {
        LanguageSelected(LangCode);
    };
    Languages.LoadLanguages(ProgramFolder() + "Languages", ProgramFolder() + "Languages/Flags");
    Languages.BuildLanguageMenu(MI_Language);
    // Last, when every caption is translated and the Language menu is filled.
    AssignMenuMnemonics(*MainMenu);
}

void TFormMain::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    if (!Event->spontaneous())
        FormShow();
}

void TFormMain::FormShow()
{
    if (Placement == TPlacement::ScreenCenter)
        CentreOnWindow(*this, nullptr);
    if (FirstShow)
        QCoreApplication::postEvent(this, new QEvent(WM_FIRSTSHOWN));
    FirstShow = false;
}

bool TFormMain::event(QEvent* Event)
{
    if (Event->type() == WM_FIRSTSHOWN) {
        AfterFirstShow();
        return true;
    }
    return QWidget::event(Event);
}

void TFormMain::AfterFirstShow()
{
    Placement = TPlacement::Designed;
    // The first pick then costs no more than the next ones.
    if (FCompanions.FormScreen != nullptr)
        FCompanions.FormScreen->PrepareWindows();
    // Every window carries the program's icon, this one too; given once the window shows, as
    // an icon decodes its pictures at once.
    QApplication::setWindowIcon(ProgramIcon());
    // What the start-up took from the heap and gave back (the settings' and translations'
    // reading, the first layout) returns to the system rather than staying resident.
    malloc_trim(0);
}

bool TFormMain::eventFilter(QObject* Watched, QEvent* Event)
{
    if (const TEditorRow* row = FindEditorRow(Watched))
        return EditorEvent(*row, *Event);
    if (Watched == MainMenu && Event->type() == QEvent::FocusOut)
        MenuBarFocusOut(*static_cast<QFocusEvent*>(Event));
    if (Event->type() == QEvent::MouseButtonPress) {
        if (Watched == Panel_ColorA) {
            Panel_ColorAMouseDown();
            return true;
        }
        if (Watched == Panel_ColorB) {
            Panel_ColorBMouseDown();
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

void TFormMain::SetSwatchColor(QFrame& Swatch, TColor Color)
{
    QPalette palette = Swatch.palette();
    palette.setColor(QPalette::Window, QColor(ColorToQRgb(Color)));
    Swatch.setPalette(palette);
}

TColor TFormMain::SwatchColor(const QFrame& Swatch)
{
    const QColor color = Swatch.palette().color(QPalette::Window);
    return RGBIntToColor({color.red(), color.green(), color.blue()});
}

// Any mouse button makes a swatch active and loads its colour.
void TFormMain::Panel_ColorAMouseDown()
{
    FActiveSwatchA = true;
    ShowTColor(SwatchColor(*Panel_ColorA));
}

void TFormMain::Panel_ColorBMouseDown()
{
    FActiveSwatchA = false;
    ShowTColor(SwatchColor(*Panel_ColorB));
}

// Also runs when the program sets the check box, which only writes back the value just read.
void TFormMain::CB_HideOnPickClick(bool Checked)
{
    Settings.HideOnPick = Checked;
}

// Copies nothing at once: the next change of the colour does.
void TFormMain::CB_ColorToClipboardClick(bool Checked)
{
    Settings.ColorToClipboard = Checked;
}

void TFormMain::ApplySettingsToWindow()
{
    CB_HideOnPick->setChecked(Settings.HideOnPick);
    CB_ColorToClipboard->setChecked(Settings.ColorToClipboard);
    const std::string html =
        FormatHTMLHash(Edit_WebHex->text().toStdString(), Settings.WebColorWithHash);
    WriteEditor(*FindEditorRow(Edit_WebHex), QString::fromStdString(html));
}
