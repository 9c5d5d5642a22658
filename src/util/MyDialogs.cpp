#include "util/MyDialogs.h"

#include "util/LCLStrConsts.h"
#include "util/SafeFormat.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

TMessageBoxInterceptor Interceptor;

const TResourceString& TitleOf(TMessageKind Kind)
{
    switch (Kind) {
    case TMessageKind::Information:
        return rsMtInformation;
    case TMessageKind::Warning:
        return rsMtWarning;
    case TMessageKind::Error:
        return rsMtError;
    case TMessageKind::Confirmation:
        return rsMtConfirmation;
    }
    return rsMtInformation;
}

QMessageBox::Icon IconOf(TMessageKind Kind)
{
    switch (Kind) {
    case TMessageKind::Information:
        return QMessageBox::Information;
    case TMessageKind::Warning:
        return QMessageBox::Warning;
    case TMessageKind::Error:
        return QMessageBox::Critical;
    case TMessageKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Program texts use a bare carriage return as their line break, which QMessageBox would show
// as nothing at all.
QString DisplayText(const std::string& Text)
{
    QString text = QString::fromStdString(Text);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The window a box speaks for: the one given, else the one the user is working in, whose
// command raised the message. The box is its transient, which the window manager keeps above
// it, even above a window that stays on top of the others.
QWidget* OwnerOf(QWidget* Parent)
{
    return Parent ? Parent->window() : QApplication::activeWindow();
}

// Shows the box, or hands it to the interceptor, and gives the index of the pressed button.
// EscapeButton is also the answer when the box is closed from its title bar.
int RunMessageBox(const TMessageBoxRequest& Request, size_t EscapeButton, QWidget* Parent)
{
    if (Interceptor)
        return Interceptor(Request);

    QMessageBox box(IconOf(Request.Kind), QString::fromStdString(Request.Title),
                    DisplayText(Request.Text), QMessageBox::NoButton, OwnerOf(Parent));
    std::vector<QPushButton*> buttons;
    for (const std::string& caption : Request.Buttons)
        buttons.push_back(box.addButton(QString::fromStdString(caption), QMessageBox::ActionRole));
    if (!buttons.empty()) {
        box.setDefaultButton(buttons.front());
        box.setEscapeButton(buttons.at(EscapeButton));
    }
    box.exec();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            return static_cast<int>(i);
    return static_cast<int>(EscapeButton);
}

} // namespace

void ShowMessageBox(TMessageKind Kind, const std::string& Text, QWidget* Parent)
{
    RunMessageBox({Kind, TitleOf(Kind).Text(), Text, {rsMbOK.Text()}}, 0, Parent);
}

bool ShowErrorDialog(const std::string& ErrorText)
{
    const std::string text = SafeFormat(rsPressOkToIgnoreAndRiskDataCorruptionPressAbortToK.Text(),
                                        {ErrorText, "\n\n", "\n"});
    constexpr int abortButton = 1;
    // Escape goes on, so that a stray key never ends the program.
    return RunMessageBox(
               {TMessageKind::Error, rsMtError.Text(), text, {rsMbOK.Text(), rsMbAbort.Text()}}, 0,
               nullptr) != abortButton;
}

void SetMessageBoxInterceptor(TMessageBoxInterceptor NewInterceptor)
{
    Interceptor = std::move(NewInterceptor);
}
