// A source with another behind it: the second is asked only where the first failed, and the
// user hears of the first failure only when the second fails too.
#include <gtest/gtest.h>

#include <optional>

#include "capture/FallbackCaptureSource.h"
#include "capture/FixedCaptureSource.h"

namespace {

// An answer without a picture, for the cancelled and the failed cases.
TCaptureResult Outcome(TCaptureOutcome Kind, const char* Message = "")
{
    TCaptureResult result;
    result.Outcome = Kind;
    result.Message = Message;
    return result;
}

// Each row sets what the two sources answer, then checks how often the second was asked and whose
// answer came through. Cancelling counts as an answer, not as a failure, so the fallback is not
// asked after it.
TEST(FallbackCaptureSource, AsksTheFallbackOnlyWhereTheFirstFailed)
{
    const struct {
        const char* Name;
        std::optional<TCaptureResult> First; // empty: the first's picture
        // Empty: the fallback gives its own picture.
        std::optional<TCaptureResult> Fallback;
        int FallbackCaptures;
        TCaptureOutcome Expected;
        // After two failures both messages are joined, "no copy" and "No portal." into "no copy.
        // No portal."; when the fallback succeeds the first message is dropped.
        const char* Message;
    } cases[] = {
        {"the first's picture", std::nullopt, std::nullopt, 0, TCaptureOutcome::coPicture, ""},
        {"the first cancelled", Outcome(TCaptureOutcome::coCancelled), std::nullopt, 0,
         TCaptureOutcome::coCancelled, ""},
        {"the first failed", Outcome(TCaptureOutcome::coFailed, "no copy"), std::nullopt, 1,
         TCaptureOutcome::coPicture, ""},
        {"both failed", Outcome(TCaptureOutcome::coFailed, "no copy"),
         Outcome(TCaptureOutcome::coFailed, "No portal."), 1, TCaptureOutcome::coFailed,
         "no copy. No portal."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The two pictures differ in size, 2 x 2 and 3 x 3, so the size tells which source an
        // answer came from.
        auto first = std::make_unique<TFixedCaptureSource>(QImage(2, 2, QImage::Format_RGB32));
        auto fallback = std::make_unique<TFixedCaptureSource>(QImage(3, 3, QImage::Format_RGB32));
        if (c.First)
            first->SetAnswer(*c.First);
        if (c.Fallback)
            fallback->SetAnswer(*c.Fallback);
        // Taken before the move: the pointer changes hands, but the object stays where it is and
        // can still be asked for its count.
        TFixedCaptureSource& asked = *fallback;
        TFallbackCaptureSource source(std::move(first), std::move(fallback));
        std::optional<TCaptureResult> answer;
        source.Capture([&](TCaptureResult Result) { answer = std::move(Result); });
        // Both sources answer within the call here, and the lines below dereference the answer.
        ASSERT_TRUE(answer);
        EXPECT_EQ(asked.Captures(), c.FallbackCaptures);
        EXPECT_EQ(answer->Outcome, c.Expected);
        EXPECT_EQ(answer->Message, c.Message);
        if (c.Expected == TCaptureOutcome::coPicture) {
            EXPECT_EQ(answer->Desktop.Picture->Size(), c.First ? QSize(3, 3) : QSize(2, 2));
        }
    }
}

// The first source fails at once while the fallback holds its answer back, so the callback must
// wait for the fallback and then run exactly once.
TEST(FallbackCaptureSource, AnswersWhenALateFallbackDoes)
{
    auto first = std::make_unique<TFixedCaptureSource>(QImage(2, 2, QImage::Format_RGB32));
    first->SetAnswer(Outcome(TCaptureOutcome::coFailed, "no copy"));
    auto fallback = std::make_unique<TFixedCaptureSource>(QImage(3, 3, QImage::Format_RGB32));
    fallback->SetAnswerLater(true);
    TFixedCaptureSource& late = *fallback;
    TFallbackCaptureSource source(std::move(first), std::move(fallback));
    // One source that answers later is enough to make the pair a late one.
    EXPECT_FALSE(source.AnswersAtOnce());
    int answers = 0;
    source.Capture([&](const TCaptureResult& Result) {
        ++answers;
        EXPECT_EQ(Result.Outcome, TCaptureOutcome::coPicture);
    });
    // The first failure must not be reported while the fallback is still pending.
    EXPECT_EQ(answers, 0);
    ASSERT_TRUE(late.Deliver());
    EXPECT_EQ(answers, 1);
}

} // namespace
