/*
 * Turns a key press into an accept, a cancel or a signed step for the pointer, with y growing
 * downwards, and keeps no state.
 */
#include "windows/PickerKeys.h"

#include <QKeyEvent>

TPickerKey PickerKey(const QKeyEvent& Key)
{
    // Ctrl is tested by itself, so further modifiers change nothing: Ctrl+Shift+Left still gives
    // (-10, 0).
    const int step = Key.modifiers().testFlag(Qt::ControlModifier) ? 10 : 1;
    switch (Key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {TPickerKeyAction::pkaAccept, {}};
    case Qt::Key_Escape:
        return {TPickerKeyAction::pkaCancel, {}};
    case Qt::Key_Left:
        return {TPickerKeyAction::pkaMove, QPoint(-step, 0)};
    case Qt::Key_Up:
        return {TPickerKeyAction::pkaMove, QPoint(0, -step)};
    case Qt::Key_Right:
        return {TPickerKeyAction::pkaMove, QPoint(step, 0)};
    case Qt::Key_Down:
        return {TPickerKeyAction::pkaMove, QPoint(0, step)};
    default:
        return {};
    }
}
