#include "windows/AboutForm.h"

#include "clipboard/DesktopClipboard.h"
#include "util/FixedControl.h"
#include "util/KeyPreview.h"
#include "util/MyFunctions.h"
#include "util/MyImages.h"
#include "util/MyVendor.h"
#include "util/MyVersion.h"
#include "util/ReadableColour.h"
#include "util/WindowPlacement.h"
#include "windows/CreateForm.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QShowEvent>

namespace {

QString ToQString(std::string_view Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

// Bold text needs a font of its own (about 340 KiB resident with its shaping tables) that no
// other window uses, so a bold caption is measured when the window first shows, not at start-up.
void MakeBold(QLabel& Label)
{
    QFont font = Label.font();
    font.setBold(true);
    Label.setFont(font);
}

// Sizes Label to its text, keeping the edge its text starts at: the left one, or, right to
// left, the right one that mirroring gave it.
void FitToText(QLabel& Label)
{
    const QRect place = Label.geometry();
    Label.adjustSize();
    if (Label.isRightToLeft())
        Label.move(place.right() + 1 - Label.width(), place.y());
}

// A link in the theme's link colour, made readable on the window where the theme's is not
// (a dark theme's window under a light theme's blue).
void ColourAsLink(QLabel& Label, const QPalette& Theme)
{
    QPalette palette = Label.palette();
    palette.setColor(QPalette::WindowText,
                     ReadableOn(Theme.color(QPalette::Link), Theme.color(QPalette::Window)));
    Label.setPalette(palette);
}

// The header stands out as the theme's content area does (white in a light theme), in the
// content's text colour.
void ColourAsContent(QFrame& Header, const QPalette& Theme)
{
    QPalette palette = Header.palette();
    palette.setColor(QPalette::Window, Theme.color(QPalette::Base));
    palette.setColor(QPalette::WindowText,
                     ReadableOn(Theme.color(QPalette::Text), Theme.color(QPalette::Base)));
    Header.setPalette(palette);
}

// The label's own caption, a blank and Extension: the caption may be a translation. In a
// right-to-left window the extension (a version such as "2.1.0.3 Beta") would otherwise be
// split at its blank and shown as "Beta 2.1.0.3"; a left-to-right mark keeps it in one run.
void Extend(QLabel& Label, const std::string& Extension)
{
    const QString mark = Label.isRightToLeft() ? QString(QChar(0x200E)) : QString();
    Label.setText(Label.text() + QLatin1Char(' ') + mark + QString::fromStdString(Extension));
    Label.adjustSize();
}

} // namespace

TFormAbout::TFormAbout()
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                  Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(337, 192);

    Panel_Header = new QFrame(this);
    Panel_Header->setObjectName(QStringLiteral("Panel_Header"));
    Panel_Header->setGeometry(0, 0, width(), 97);
    Panel_Header->setFrameShape(QFrame::NoFrame);
    Panel_Header->setAutoFillBackground(true);

    Image = new QLabel(Panel_Header);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setGeometry(22, 6, 81, 81);
    Image->setAlignment(Qt::AlignCenter);
    Image->setPixmap(LogoPixmap());

    Label_Title = MakeFixedControl<QLabel>(Panel_Header, "Label_Title", "", {126, 8});
    QFont titleFont = Label_Title->font();
    titleFont.setPixelSize(29);
    Label_Title->setFont(titleFont);
    Label_Version = MakeFixedControl<QLabel>(Panel_Header, "Label_Version", "Version:", {126, 54});
    Label_Date = MakeFixedControl<QLabel>(Panel_Header, "Label_Date", "Date:", {126, 72});

    // A single line along the bottom of a strip at the bottom of the header.
    Bevel = new QFrame(Panel_Header);
    Bevel->setObjectName(QStringLiteral("Bevel"));
    Bevel->setGeometry(0, Panel_Header->height() - 9, Panel_Header->width(), 9);
    Bevel->setStyleSheet(
        QStringLiteral("#Bevel { border: none; border-bottom: 1px solid palette(mid); }"));

    Label_Author2 = MakeFixedControl<QLabel>(this, "Label_Author2", "Author:", {32, 112});
    Label_Author = MakeFixedControl<QLabel>(this, "Label_Author", "", {128, 112});
    Label_Email2 = MakeFixedControl<QLabel>(this, "Label_Email2", "Email:", {32, 136});
    Label_Email = MakeFixedControl<QLabel>(this, "Label_Email", "", {128, 136});
    Label_Website2 = MakeFixedControl<QLabel>(this, "Label_Website2", "Website:", {32, 160});
    Label_Website = MakeFixedControl<QLabel>(this, "Label_Website", "", {128, 160});
    for (QLabel* label : {Label_Author2, Label_Email2, Label_Website2})
        MakeBold(*label);
    for (QLabel* label : {Label_Email, Label_Website})
        label->setCursor(Qt::PointingHandCursor);
    ApplyThemeColours();

    for (QWidget* watched :
         {static_cast<QWidget*>(Panel_Header), static_cast<QWidget*>(Label_Email),
          static_cast<QWidget*>(Label_Website)})
        watched->installEventFilter(this);
    new TKeyPreview(*this, [this](QKeyEvent& Key) { return FormKeyPress(Key.key()); });
}

void TFormAbout::FormCreate()
{
    Label_Title->setText(ToQString(ProgramName));
    Label_Title->adjustSize();
    Extend(*Label_Version, VersionText());
    Extend(*Label_Date, DateText(BuildDate()));
    Label_Author->setText(ToQString(AuthorName));
    Label_Email->setText(ToQString(SupportEmail));
    Label_Website->setText(ToQString(WebsiteName));
    for (QLabel* label : {Label_Author, Label_Email, Label_Website})
        label->adjustSize();
}

void TFormAbout::ApplyThemeColours()
{
    const QPalette theme = QGuiApplication::palette();
    ColourAsContent(*Panel_Header, theme);
    for (QLabel* label : {Label_Email, Label_Website})
        ColourAsLink(*label, theme);
}

void TFormAbout::changeEvent(QEvent* Event)
{
    if (Event->type() == QEvent::ApplicationPaletteChange)
        ApplyThemeColours();
    QDialog::changeEvent(Event);
}

void TFormAbout::showEvent(QShowEvent* Event)
{
    if (!FBoldCaptionsFitted) {
        for (QLabel* label : {Label_Author2, Label_Email2, Label_Website2})
            FitToText(*label);
        FBoldCaptionsFitted = true;
    }
    QDialog::showEvent(Event);
    if (!Event->spontaneous()) {
        CentreOnWindow(*this, OwnerWindow(*this));
    }
}

bool TFormAbout::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() != QEvent::MouseButtonRelease)
        return QDialog::eventFilter(Watched, Event);
    const auto& mouse = *static_cast<QMouseEvent*>(Event);
    if (Watched == Panel_Header) {
        // Releases over the panel's labels and picture reach the panel too, as Qt passes
        // unhandled mouse events to the parent; only the panel's own area counts.
        if (!Panel_Header->childAt(mouse.position().toPoint()))
            Panel_HeaderMouseUp(mouse);
    } else if (mouse.button() == Qt::LeftButton &&
               static_cast<QWidget*>(Watched)->rect().contains(mouse.position().toPoint())) {
        if (Watched == Label_Email)
            Label_EmailClick();
        else if (Watched == Label_Website)
            Label_WebsiteClick();
    }
    return QDialog::eventFilter(Watched, Event);
}

bool TFormAbout::FormKeyPress(int Key)
{
    if (Key != Qt::Key_Escape)
        return false;
    hide();
    return true;
}

void TFormAbout::Panel_HeaderMouseUp(const QMouseEvent& Event)
{
    if (Event.button() != Qt::RightButton)
        return;
    PutTextOnClipboard(ToQString(ProgramName) + QLatin1Char(' ') +
                       QString::fromStdString(VersionText()) + QStringLiteral(" (") +
                       QString::fromStdString(DateText(BuildDate())) + QLatin1Char(')'));
}

void TFormAbout::Label_EmailClick()
{
    ShellOpen("mailto:" + std::string(SupportEmail) + "?subject=" + std::string(ProgramName));
}

void TFormAbout::Label_WebsiteClick()
{
    ShellOpen(std::string(WebsiteAddress) + "/");
}
