#include "windows/RightToLeft.h"

#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QStyle>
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
        // A label aligns its text by the direction of the text itself, so Latin captions such
        // as "H:" or "%" would keep facing the wrong way; fix their alignment to the mirror's.
        if (auto* label = qobject_cast<QLabel*>(child); label && !label->text().isRightToLeft())
            label->setAlignment(QStyle::visualAlignment(Qt::RightToLeft, label->alignment()));
        if (!ArrangesItsOwnParts(*child))
            MirrorChildren(*child);
    }
}

} // namespace

void MirrorControls(QWidget& Window)
{
    MirrorChildren(Window);
}
