#pragma once
// Where a window's frame ends up against its owner's on a real display. The window manager
// frames a window only after it is mapped, and the window centres itself again once its own
// frame is known, so the place is read once both have happened (or after a bounded wait).
#include <cstdlib>

#include <QTest>
#include <QWidget>
#include <QWindow>

// Window's frame as the window manager has placed it. QWidget::frameGeometry keeps the margins
// it read last and can miss a reparenting that moved nothing; the native window reads them anew.
inline QRect FrameOnScreen(const QWidget& Window)
{
    return Window.windowHandle()->frameGeometry();
}

inline bool IsFramed(const QWidget& Window)
{
    return FrameOnScreen(Window) != Window.geometry();
}

// The offset of Window's frame centre from Owner's, once the window is framed and centred.
inline QPoint SettledCentreOffset(const QWidget& Window, const QWidget& Owner)
{
    const auto offset = [&] {
        return FrameOnScreen(Window).center() - FrameOnScreen(Owner).center();
    };
    // A window that never settles is reported by the caller's checks of the offset.
    [[maybe_unused]] const bool settled = QTest::qWaitFor(
        [&] {
            const QPoint o = offset();
            return IsFramed(Window) && std::abs(o.x()) <= 2 && std::abs(o.y()) <= 2;
        },
        5000);
    return offset();
}
