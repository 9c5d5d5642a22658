#pragma once
// The picker's mouse hook: the pointer's moves and presses on the picker's windows, posted to
// the picker as private events so that they keep their order.
#include <QEvent>
#include <QObject>
#include <QPoint>

class QWidget;
class TPickerCover;

inline constexpr QEvent::Type WM_PICKER_MOVE = static_cast<QEvent::Type>(0x47B);
inline constexpr QEvent::Type WM_PICKER_ACCEPT = static_cast<QEvent::Type>(0x47C);
inline constexpr QEvent::Type WM_PICKER_CANCEL = static_cast<QEvent::Type>(0x47D);
static_assert(WM_PICKER_MOVE > QEvent::User && WM_PICKER_CANCEL < QEvent::MaxUser,
              "private events lie in the range Qt leaves to programs");

// WM_PICKER_MOVE with the pointer's position in device pixels of the desktop.
class TPickerMoveEvent final : public QEvent {
public:
    explicit TPickerMoveEvent(QPoint Device) : QEvent(WM_PICKER_MOVE), Position(Device) { }
    const QPoint Position;
};

// An application-wide event filter, installed for as long as it lives, that posts the moves
// and presses on Cover's windows (the panel's own included) to Picker while Picker is visible,
// and never swallows an event. It looks only at events for the windows themselves (QWindows),
// so that an event passed on from a child widget to its parents is posted once. The pointer's
// arrival on a window counts as a move: on Wayland it is the first event a newly entered
// screen gets.
class TPickerMouseHook final : public QObject {
public:
    TPickerMouseHook(QWidget& Picker, const TPickerCover& Cover);
    ~TPickerMouseHook() override;
    TPickerMouseHook(const TPickerMouseHook&) = delete;
    TPickerMouseHook& operator=(const TPickerMouseHook&) = delete;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QWidget& FPicker;
    const TPickerCover& FCover;
};
