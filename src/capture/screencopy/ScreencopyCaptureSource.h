#pragma once
// The picture through the wlroots screen copy (zwlr_screencopy_manager_v1): every output copied
// by the compositor at its own resolution, without the pointer, into shared memory, for a
// native Wayland client and for an X client of a wlroots desktop alike. No file is written.
#include <memory>

#include "capture/CaptureSource.h"

class TScreencopyConnection;

class TScreencopyCaptureSource final : public TCaptureSource {
public:
    // NativeScale: the picker shows each screen in a window of its own at the screen's scale
    // (a native Wayland client); otherwise one window over the desktop (an X client).
    explicit TScreencopyCaptureSource(bool NativeScale);
    ~TScreencopyCaptureSource() override;

    // Answers before it returns: the copies take a frame of the compositor's.
    void Capture(TCaptureDone Done) override;
    bool AnswersAtOnce() const override { return true; }

private:
    bool FNativeScale;
    // Made at the first capture and kept, made anew after the compositor closed it.
    std::unique_ptr<TScreencopyConnection> FConnection;
};
