// The pairing of a capture source with a window system: a picture taken while the hidden
// window's repaints were awaited stands for the capture right after, unless drawing followed;
// a wait for the answer that the application's end cuts short.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <QWindow>

#include "capture/FixedCaptureSource.h"
#include "capture/PickPlatform.h"

namespace {

// A window system whose repaint wait calls the capture as often as it is told to, and says
// whether the last one stands.
class TScriptedWindowSystem final : public TWindowSystem {
public:
    int CapturesDuringWait = 1;
    bool LastStands = true;

    std::optional<QPoint> PointerPosition() const override { return std::nullopt; }
    bool MovePointer(QPoint) override { return false; }
    bool OneWindowPerScreen() const override { return false; }
    void SetTransitionsDisabled(QWindow&, bool) override { }
    bool BroadcastRepaint(QWindow&, const std::function<void()>& CaptureWhileQuiet) override
    {
        for (int i = 0; CaptureWhileQuiet && i < CapturesDuringWait; ++i)
            CaptureWhileQuiet();
        return LastStands;
    }
};

TEST(PickPlatform, TakesThePictureOfTheRepaintWaitOnlyWhenItStands)
{
    const struct {
        const char* Name;
        int CapturesDuringWait;
        bool LastStands;
        bool AnswersLater;
        int ExpectedCaptures;
    } cases[] = {
        {"one quiet capture that stands", 1, true, false, 1},
        {"drawing after the second capture", 2, false, false, 3},
        {"no quiet moment", 0, false, false, 1},
        {"a source that answers later is never asked during the wait", 1, true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto source = std::make_unique<TFixedCaptureSource>(QImage(4, 4, QImage::Format_RGB32));
        auto windowSystem = std::make_unique<TScriptedWindowSystem>();
        TFixedCaptureSource& fixed = *source;
        windowSystem->CapturesDuringWait = c.CapturesDuringWait;
        windowSystem->LastStands = c.LastStands;
        fixed.SetAnswerLater(c.AnswersLater);
        TPickPlatform platform(std::move(source), std::move(windowSystem));
        QWindow hidden;
        platform.WaitAfterHiding(hidden);
        bool answered = false;
        platform.CaptureDesktop([&](const TCaptureResult& Result) {
            answered = true;
            EXPECT_EQ(int(Result.Outcome), int(TCaptureOutcome::coPicture));
        });
        if (c.AnswersLater) {
            EXPECT_TRUE(fixed.Deliver());
        }
        EXPECT_TRUE(answered);
        EXPECT_EQ(fixed.Captures(), c.ExpectedCaptures);
    }
}

// A termination signal quits the application while a command-line pick waits for the desktop:
// the wait ends as cancelled, and the answer that comes after it finds nobody waiting.
TEST(PickPlatform, AWaitEndedByTheApplicationQuittingIsCancelled)
{
    TFixedCaptureSource source(QImage(4, 4, QImage::Format_RGB32));
    source.SetAnswerLater(true);
    std::optional<TCaptureResult> result;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [] { QCoreApplication::quit(); });
        result = CaptureAndWait(source);
    });
    QCoreApplication::exec();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(int(result->Outcome), int(TCaptureOutcome::coCancelled));
    EXPECT_TRUE(source.Deliver());
}

} // namespace
