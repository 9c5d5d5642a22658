#pragma once
// Helpers of the benchmarks that paint: showing a window for real, and the mean time of the
// steps of a benchmark loop as a percentage of one 60 Hz frame (16.67 ms), since a step that
// takes a whole frame makes a drag stutter.
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <chrono>

// Offscreen a shown window is exposed at once; on a real display only after the server says
// so, and the window manager may take a while.
inline void ShowExposed(QWidget& Window)
{
    Window.show();
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!(Window.windowHandle() && Window.windowHandle()->isExposed()) &&
           std::chrono::steady_clock::now() < Deadline)
        QGuiApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QGuiApplication::sync();
}

class TFrameShare {
public:
    void Begin() { FStart = Clock::now(); }
    void End()
    {
        FTotal += Clock::now() - FStart;
        ++FSteps;
    }

    double PercentOfFrame() const
    {
        const double Step = std::chrono::duration<double>(FTotal).count() / (FSteps ? FSteps : 1);
        return 100 * Step * 60;
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point FStart;
    Clock::duration FTotal{};
    long long FSteps = 0;
};
