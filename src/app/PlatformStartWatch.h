#pragma once
// Qt aborts the process where its platform cannot start: no display, a wrong "-platform" or
// "-display". While a watch is on, such an end becomes one line on standard error and the
// exit status ExitNoDisplay; Qt's own lines about the platform are held back meanwhile and
// passed on once it has started.
class TPlatformStartWatch {
public:
    TPlatformStartWatch();
    ~TPlatformStartWatch();
    TPlatformStartWatch(const TPlatformStartWatch&) = delete;
    TPlatformStartWatch& operator=(const TPlatformStartWatch&) = delete;

    // The platform has started: the handler before the watch comes back and gets the lines
    // held back.
    void Started();
};
