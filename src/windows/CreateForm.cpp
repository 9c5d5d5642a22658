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
        QObject::connect(&Form, &QObject::destroyed, [] { MainForm = nullptr; });
    } else {
        Form.setAttribute(Qt::WA_QuitOnClose, false);
    }
}
