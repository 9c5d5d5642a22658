/*
 * Watches the application's events and turns those on the picker's windows into private events
 * posted to the picker. The position is worked out while the original event is at hand; the picker
 * handles the result later, from the event loop. The application object must exist when the hook
 * is made and when it is destroyed.
 */
#include "windows/PickerMouseHook.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include "windows/PickerCover.h"

TPickerMouseHook::TPickerMouseHook(QWidget& Picker, const TPickerCover& Cover)
    : FPicker(Picker), FCover(Cover)
{
    QCoreApplication::instance()->installEventFilter(this);
}

TPickerMouseHook::~TPickerMouseHook()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool TPickerMouseHook::eventFilter(QObject* Watched, QEvent* Event)
{
    try {
        if (!FPicker.isVisible() || !FCover.IsPickerWindow(Watched))
            return false;
        switch (Event->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove: {
            // Enter arrives as a QEnterEvent and a move as a QMouseEvent; both derive from
            // QSinglePointEvent, so one cast serves both.
            const std::optional<QPoint> device =
                FCover.DevicePointOn(Watched, *static_cast<QSinglePointEvent*>(Event));
            if (device)
                QCoreApplication::postEvent(&FPicker, new TPickerMoveEvent(*device));
            break;
        }
        case QEvent::MouseButtonPress: {
            const Qt::MouseButton button = static_cast<QMouseEvent*>(Event)->button();
            if (button == Qt::LeftButton)
                QCoreApplication::postEvent(&FPicker, new QEvent(WM_PICKER_ACCEPT));
            else if (button == Qt::RightButton)
                QCoreApplication::postEvent(&FPicker, new QEvent(WM_PICKER_CANCEL));
            break;
        }
        default:
            break;
        }
    } catch (...) {
        // A failure in the hook must never keep the event from the rest of the program.
    }
    return false;
}
