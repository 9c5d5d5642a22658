#include "capture/PickPlatform.h"

#include <memory>
#include <utility>

#include <QEventLoop>

namespace {

// The picture taken while the repaint wait ended stands for a capture asked for right after it.
constexpr std::chrono::milliseconds SettledPictureLife(2);

} // namespace

TCaptureResult TCaptureResult::Failed(std::string Why)
{
    TCaptureResult result;
    result.Outcome = TCaptureOutcome::coFailed;
    result.Message = std::move(Why);
    return result;
}

TPickPlatform::TPickPlatform(std::unique_ptr<TCaptureSource> Source,
                             std::unique_ptr<TWindowSystem> WindowSystem)
    : FSource(std::move(Source)), FWindowSystem(std::move(WindowSystem))
{
}

TPickPlatform::~TPickPlatform() = default;

void TPickPlatform::WaitAfterHiding(QWindow& HiddenWindow)
{
    FSettled.reset();
    if (!FSource->AnswersAtOnce()) {
        FWindowSystem->BroadcastRepaint(HiddenWindow, {});
        return;
    }
    const bool stands = FWindowSystem->BroadcastRepaint(HiddenWindow, [this] {
        // Let go of the earlier picture first, so that the display server can reuse its memory.
        FSettled.reset();
        FSource->Capture([this](TCaptureResult Result) { FSettled = std::move(Result); });
        if (FSettled && FSettled->Desktop.Picture != nullptr)
            FSettled->Desktop.Picture->TakeNow();
    });
    FSettledAt = TClock::now();
    if (!stands || !FSettled || FSettled->Outcome != TCaptureOutcome::coPicture) {
        FSettled.reset();
        return;
    }
    FSettled->Desktop.Picture->ScreenStillShowsIt();
}

void TPickPlatform::CaptureDesktop(TCaptureSource::TCaptureDone Done)
{
    std::optional<TCaptureResult> settled = std::exchange(FSettled, std::nullopt);
    if (settled && TClock::now() - FSettledAt <= SettledPictureLife) {
        Done(std::move(*settled));
        return;
    }
    settled.reset();
    FSource->Capture(std::move(Done));
}

namespace {

// The application quitting ends the wait before the answer came: the pick counts as cancelled,
// and an answer that comes later finds nobody waiting.
template <class T>
TCaptureResult AnswerOf(T&& Capture)
{
    struct TWait {
        std::optional<TCaptureResult> Answer;
        QEventLoop* Loop = nullptr;
    };
    const auto wait = std::make_shared<TWait>();
    QEventLoop loop;
    Capture([wait](TCaptureResult Result) {
        wait->Answer.emplace(std::move(Result));
        if (wait->Loop != nullptr)
            wait->Loop->quit();
    });
    if (!wait->Answer) {
        wait->Loop = &loop;
        loop.exec();
        wait->Loop = nullptr;
    }
    if (!wait->Answer) {
        TCaptureResult cancelled;
        cancelled.Outcome = TCaptureOutcome::coCancelled;
        return cancelled;
    }
    return std::move(*wait->Answer);
}

} // namespace

TCaptureResult CaptureAndWait(TPickPlatform& Platform)
{
    return AnswerOf(
        [&](TCaptureSource::TCaptureDone Done) { Platform.CaptureDesktop(std::move(Done)); });
}

TCaptureResult CaptureAndWait(TCaptureSource& Source)
{
    return AnswerOf([&](TCaptureSource::TCaptureDone Done) { Source.Capture(std::move(Done)); });
}

TCaptureResult WaitForCapture(const std::function<void(TCaptureSource::TCaptureDone)>& Capture)
{
    return AnswerOf(Capture);
}
