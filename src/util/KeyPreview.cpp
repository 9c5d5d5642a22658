/*
 * Offers a window's key presses to a handler first, through one event filter installed on the
 * window and recursively on its descendants; ChildAdded events extend the watch to later ones.
 */
#include "util/KeyPreview.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QWidget>

TKeyPreview::TKeyPreview(QWidget& Window, THandler Handler)
    : QObject(&Window), FWindow(Window), FHandler(std::move(Handler))
{
    Watch(Window);
}

void TKeyPreview::Watch(QObject& Object)
{
    Object.installEventFilter(this);
    for (QObject* child : Object.children())
        if (child != this)
            Watch(*child);
}

bool TKeyPreview::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(Event)->child();
        if (child != this)
            Watch(*child);
    } else if (Event->type() == QEvent::KeyPress) {
        // A pop-up list is a descendant but its own window, so window() differs.
        const auto* widget = qobject_cast<QWidget*>(Watched);
        if (widget && widget->window() == &FWindow)
            return FHandler(*static_cast<QKeyEvent*>(Event));
    }
    return false;
}
