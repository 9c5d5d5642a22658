#pragma once
// Windows are created once at start-up and reused. Each window's constructor builds its
// controls (with their object names); then the window translator replaces its texts; then the
// window's own FormCreate runs, seeing the translated texts; last, for a right-to-left language,
// the controls are moved to their mirrored places.
#include "languages/uTranslationKit.h"
#include "windows/RightToLeft.h"

#include <QGuiApplication>

#include <QWidget>

// The first window created is the main window: closing it ends the program, while the other
// windows never keep the program alive.
QWidget* ApplicationMainForm();
void RegisterForm(QWidget& Form);
// The window Form is shown for: its parent's window, else the main window; none for the main
// window itself.
const QWidget* OwnerWindow(const QWidget& Form);

template <class TForm>
TForm* CreateForm()
{
    auto* form = new TForm();
    RegisterForm(*form);
    TranslateWindow(*form);
    form->FormCreate();
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft)
        MirrorControls(*form);
    return form;
}
