#include "capture/PickPlatform.h"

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

template <class T>
TCaptureResult AnswerOf(T&& Capture)
{
    std::optional<TCaptureResult> answer;
    QEventLoop loop;
    Capture([&](TCaptureResult Result) {
        answer = std::move(Result);
        loop.quit();
    });
    if (!answer)
        loop.exec();
    return std::move(*answer);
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
