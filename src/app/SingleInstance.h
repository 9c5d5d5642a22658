#pragma once
// One main window per desktop session: a second plain start hands over to the running program,
// which brings its main window forward, and ends. Over the session bus, under a name of the
// program's own for each display, so that programs on different displays never meet.
#include <memory>

class QWidget;

// True when a running program took the start over; false when none runs, there is no session
// bus, or the running one did not answer. Needs the application object.
bool HandOverToRunningInstance();

// Holds the session's name for MainWindow while it lives, and brings the window forward when
// another start hands over. Does nothing where another program holds the name or there is no
// session bus.
class TRunningInstance {
public:
    explicit TRunningInstance(QWidget& MainWindow);
    ~TRunningInstance();
    TRunningInstance(const TRunningInstance&) = delete;
    TRunningInstance& operator=(const TRunningInstance&) = delete;

private:
    class TService;
    std::unique_ptr<TService> FService;
};
