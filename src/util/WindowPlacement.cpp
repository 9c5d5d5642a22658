#include "util/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentreOnWindow(QWidget& Window, const QWidget* Owner)
{
    QRect area;
    if (Owner && Owner->isVisible())
        area = Owner->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    else
        return;
    // Before the first showing the frame is not known yet, so the client size stands for it.
    const QSize size = Window.frameGeometry().size().expandedTo(Window.size());
    Window.move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}
