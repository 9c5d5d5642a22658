#pragma once
// Helpers of the benchmarks that paint: showing a window for real, and a drag over a control
// timed until every repaint it asked for reached the window system, as a percentage of one
// 60 Hz frame (16.67 ms), since a move that takes a whole frame makes a drag stutter.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <chrono>

// Offscreen a shown window is exposed at once; on a real display only after the server says
// so, and the window manager may take a while.
inline void ShowExposed(QWidget& Window)
{
    Window.show();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!(Window.windowHandle() && Window.windowHandle()->isExposed()) &&
           std::chrono::steady_clock::now() < deadline)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QGuiApplication::sync();
}

inline void SendMouse(QWidget& Widget, QEvent::Type Type, QPoint At)
{
    const Qt::MouseButton button = Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(Type, At, Widget.mapToGlobal(At), button, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Widget, &event);
}

// Presses the left button on Control, then each benchmark step moves the pointer to the next
// point of a path over the whole control (no two neighbouring moves land on one point) and
// delivers every repaint that the move asked for. Sets the counter pct_of_60Hz_frame and
// returns the number of moves.
inline int DragOver(benchmark::State& State, QWidget& Control)
{
    const QPoint start(Control.width() / 2, Control.height() / 2);
    SendMouse(Control, QEvent::MouseButtonPress, start);
    QGuiApplication::sync();
    using Clock = std::chrono::steady_clock;
    Clock::duration moving{};
    int step = 0;
    for (auto _ : State) {
        const QPoint at((step * 37) % Control.width(), (step * 53) % Control.height());
        ++step;
        const Clock::time_point begin = Clock::now();
        SendMouse(Control, QEvent::MouseMove, at);
        QGuiApplication::sync();
        moving += Clock::now() - begin;
    }
    SendMouse(Control, QEvent::MouseButtonRelease, start);
    QGuiApplication::sync();
    const double move = std::chrono::duration<double>(moving).count() / (step ? step : 1);
    State.counters["pct_of_60Hz_frame"] = 100 * move * 60;
    return step;
}
