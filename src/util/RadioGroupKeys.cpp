/*
 * Filters the key presses of a set of buttons so that arrow keys walk them in list order. An arrow
 * key leads through Step to a click on the neighbour, and the toggled signal that follows moves
 * the tab stop to the newly checked button.
 */
#include "util/RadioGroupKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>

#include <algorithm>

// Buttons must not be empty, because front() is read for the parent; the base is initialised
// before FButtons, so that read comes before the move.
TRadioGroupKeys::TRadioGroupKeys(std::vector<QAbstractButton*> Buttons)
    : QObject(Buttons.front()->parent()), FButtons(std::move(Buttons))
{
    for (QAbstractButton* button : FButtons) {
        button->installEventFilter(this);
        connect(button, &QAbstractButton::toggled, this, [this] { UpdateTabStop(); });
    }
    UpdateTabStop();
}

QAbstractButton* TRadioGroupKeys::Current() const
{
    const auto checked = std::find_if(FButtons.begin(), FButtons.end(),
                                      [](const QAbstractButton* b) { return b->isChecked(); });
    return checked == FButtons.end() ? FButtons.front() : *checked;
}

void TRadioGroupKeys::UpdateTabStop()
{
    const QAbstractButton* current = Current();
    for (QAbstractButton* button : FButtons)
        button->setFocusPolicy(button == current ? Qt::StrongFocus : Qt::ClickFocus);
}

void TRadioGroupKeys::Step(size_t From, bool Forward)
{
    const size_t count = FButtons.size();
    // Going back adds count - 1, since From is unsigned: with three buttons, 0 gives (0 + 2) % 3 =
    // 2, the last.
    QAbstractButton* next = FButtons[(From + (Forward ? 1 : count - 1)) % count];
    next->setFocus(Qt::OtherFocusReason);
    next->click();
}

bool TRadioGroupKeys::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(Event);
    const auto found = std::find(FButtons.begin(), FButtons.end(), Watched);
    // Arrows on the keypad carry KeypadModifier and still count; with Shift, Ctrl or Alt held the
    // key passes on unhandled.
    if (found == FButtons.end() || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const bool mirrored = (*found)->isRightToLeft();
    switch (key->key()) {
    case Qt::Key_Down:
        Step(found - FButtons.begin(), true);
        return true;
    case Qt::Key_Up:
        Step(found - FButtons.begin(), false);
        return true;
    case Qt::Key_Right:
    case Qt::Key_Left:
        // In a right-to-left layout the two swap: Left gives false != true, so it steps forward.
        Step(found - FButtons.begin(), (key->key() == Qt::Key_Right) != mirrored);
        return true;
    default:
        return false;
    }
}
