#pragma once
// A connection of this program's own to the Wayland compositor (WAYLAND_DISPLAY), for the
// wlroots screen copy: its outputs as the registry announces them, and one copy of each at its
// own resolution, without the pointer, into shared memory. Qt's own connection is left alone,
// so that nothing here reads or dispatches Qt's events.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capture/screencopy/ScreencopyDesktop.h"

struct wl_display;
struct wl_registry;
struct wl_shm;
struct zwlr_screencopy_manager_v1;
struct zxdg_output_manager_v1;

class TScreencopyConnection {
public:
    // Connects and reads the registry; Error() says why where that failed.
    TScreencopyConnection();
    ~TScreencopyConnection();
    TScreencopyConnection(const TScreencopyConnection&) = delete;
    TScreencopyConnection& operator=(const TScreencopyConnection&) = delete;

    // Empty while the connection can copy the screen; otherwise why it never can again.
    const std::string& Error() const { return FError; }

    // Copies every output and returns once all copies are in, or one failed, or the compositor
    // kept silent for a second: Copies point into memory this connection holds until the next
    // copy or its end. Returns why where any output could not be copied, empty otherwise.
    std::string CopyOutputs(std::vector<TOutputCopy>& Copies);
    // Gives the last copy's memory back.
    void ReleaseCopies();

    struct TOutput;
    struct TFrame;

private:
    void DescribeOutput(TOutput& Output);
    bool DispatchUntilCopied();
    void Fail(std::string Why);
    bool Failed(std::string Why);

    wl_display* FDisplay = nullptr;
    wl_registry* FRegistry = nullptr;
    wl_shm* FShm = nullptr;
    zwlr_screencopy_manager_v1* FManager = nullptr;
    zxdg_output_manager_v1* FXdgOutputs = nullptr;
    std::vector<std::unique_ptr<TOutput>> FOutputs;
    std::vector<std::unique_ptr<TFrame>> FFrames; // the last copy's, holding its memory
    std::string FError;

    friend struct TRegistryEvents;
};
