#pragma once
// Controls of the dialogs that sit at fixed places rather than in a layout.
#include <QPoint>
#include <QString>
#include <QWidget>

// A control of class TControl (a label, button or check box) with its object name, which the
// window translator looks its text up by, and its caption, at Place in Parent and as large as
// its caption needs.
template <class TControl>
TControl* MakeFixedControl(QWidget* Parent, const char* Name, const char* Caption, QPoint Place)
{
    auto* control = new TControl(QString::fromUtf8(Caption), Parent);
    control->setObjectName(QString::fromLatin1(Name));
    control->move(Place);
    control->adjustSize();
    return control;
}
