#include "util/WindowPlacement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>

namespace {

// How long a window may wait for its frame, and how often it looks: the window manager frames
// a window just after it is mapped.
constexpr std::chrono::milliseconds FrameWait{3000};
constexpr std::chrono::milliseconds FrameLook{20};

// The frame's margins as the window manager has set them. On X11 QWidget::frameGeometry keeps
// the margins it read last and misses a reparenting that moved nothing, so a window framed late
// would never be centred again; the native window reads _NET_FRAME_EXTENTS anew.
QMargins FrameMargins(const QWidget& Window)
{
    const QWindow* native = Window.windowHandle();
    if (native && QGuiApplication::platformName() == QLatin1String("xcb"))
        return native->frameMargins();
    const QRect frame = Window.frameGeometry();
    const QRect client = Window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

bool IsFramed(const QWidget& Window)
{
    return !FrameMargins(Window).isNull();
}

// Centres the frame of Window, as far as it is known, and tells whether it was known.
bool Centre(QWidget& Window, const QWidget* Owner)
{
    QRect area;
    if (Owner && Owner->isVisible())
        area = Owner->geometry().marginsAdded(FrameMargins(*Owner));
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    else
        return true;
    const bool framed = IsFramed(Window);
    const QMargins margins = framed ? FrameMargins(Window)
        : Owner && IsFramed(*Owner) ? FrameMargins(*Owner)
                                    : QMargins();
    QRect frame = QRect(QPoint(), Window.size()).marginsAdded(margins);
    frame.moveCenter(area.center());
    // The client area's place, which means the same before and after the window is framed.
    const QRect client(frame.topLeft() + QPoint(margins.left(), margins.top()), Window.size());
    if (client != Window.geometry())
        Window.setGeometry(client);
    return framed;
}

// Centres Window again once its own frame is known, unless it is hidden first.
void CentreWhenFramed(QWidget& Window, const QWidget* Owner)
{
    auto* timer = new QTimer(&Window);
    timer->setInterval(FrameLook);
    const auto deadline = std::chrono::steady_clock::now() + FrameWait;
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, window = QPointer<QWidget>(&Window),
                      owner = QPointer<const QWidget>(Owner), deadline] {
                         if (!window->isVisible() || IsFramed(*window)) {
                             if (window->isVisible())
                                 Centre(*window, owner);
                             timer->deleteLater();
                         } else if (std::chrono::steady_clock::now() >= deadline) {
                             timer->deleteLater();
                         }
                     });
    timer->start();
}

} // namespace

void CentreOnWindow(QWidget& Window, const QWidget* Owner)
{
    if (!Centre(Window, Owner))
        CentreWhenFramed(Window, Owner);
}
