#include "windows/MainForm.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

TFormMain::TFormMain()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("Tavrin"));
    setFixedSize(577, 393);
}

void TFormMain::FormCreate()
{
    FirstShow = true;
}

void TFormMain::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    if (!Event->spontaneous())
        FormShow();
}

void TFormMain::FormShow()
{
    if (Placement == TPlacement::ScreenCenter) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen) {
            QRect area = frameGeometry();
            area.moveCenter(screen->geometry().center());
            move(area.topLeft());
        }
    }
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
}
