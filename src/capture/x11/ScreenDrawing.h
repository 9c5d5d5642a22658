#pragma once
// The drawing anywhere on the X screen, reported through X DAMAGE to a connection of its own
// (Qt's reader thread takes every event from Qt's connection): what a pick waits on, after the
// main window has hidden, until the windows it uncovered have repainted.
#include <chrono>
#include <cstdint>
#include <functional>

struct xcb_connection_t;

class TScreenDrawing {
public:
    using TClock = std::chrono::steady_clock;

    // Connects to $DISPLAY; Ready() is false where that fails or the server has no DAMAGE.
    TScreenDrawing();
    ~TScreenDrawing();
    TScreenDrawing(const TScreenDrawing&) = delete;
    TScreenDrawing& operator=(const TScreenDrawing&) = delete;

    bool Ready() const;

    // Starts reporting the root's damage, its windows' included.
    void Watch();

    // Returns once nothing was drawn for Quiet, or at Deadline, and stops reporting. Capture,
    // where given, is called as soon as the screen has been quiet for a moment, and once more
    // after drawing that follows; the result is true when nothing was drawn after the last call
    // began, so that what it took stands for a capture at the end of the wait.
    bool WaitUntilQuiet(TClock::duration Quiet, TClock::time_point Deadline,
                        const std::function<void()>& Capture);

private:
    // Reads the reports that have come; true when one of them was damage.
    bool DrawingReported();

    xcb_connection_t* FConnection = nullptr;
    uint32_t FRoot = 0;
    uint32_t FDamage = 0;
    uint8_t FDamageEvent = 0;
    bool FReady = false;
};
