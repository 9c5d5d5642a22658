/*
 * Keeps the first registered window as the main one, the fallback owner of parentless windows.
 */
#include "windows/CreateForm.h"

namespace {
QWidget* MainForm = nullptr;
}

QWidget* ApplicationMainForm()
{
    return MainForm;
}

void RegisterForm(QWidget& Form)
{
    if (!MainForm) {
        MainForm = &Form;
        // Without this the pointer would dangle after the main window's destruction.
        QObject::connect(&Form, &QObject::destroyed, [] { MainForm = nullptr; });
    } else {
        Form.setAttribute(Qt::WA_QuitOnClose, false);
    }
}

const QWidget* OwnerWindow(const QWidget& Form)
{
    const QWidget* owner = Form.parentWidget() ? Form.parentWidget()->window() : MainForm;
    // The parentless main window would otherwise own itself.
    return owner == &Form ? nullptr : owner;
}
