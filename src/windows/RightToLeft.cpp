#include "windows/RightToLeft.h"

#include <QLayout>
#include <QMenuBar>
#include <QWidget>

namespace {

// A menu bar arranges its own parts, already mirrored.
bool ArrangesItsOwnParts(const QWidget& Widget)
{
    return qobject_cast<const QMenuBar*>(&Widget) != nullptr;
}

void MirrorChildren(QWidget& Parent)
{
    const QLayout* layout = Parent.layout();
    for (QWidget* child : Parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        if (!(layout && layout->indexOf(child) >= 0)) {
            QRect place = child->geometry();
            place.moveLeft(Parent.width() - place.right() - 1);
            child->setGeometry(place);
        }
        if (!ArrangesItsOwnParts(*child))
            MirrorChildren(*child);
    }
}

} // namespace

void MirrorControls(QWidget& Window)
{
    MirrorChildren(Window);
}
