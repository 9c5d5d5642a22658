// The wait for the screen to settle after the main window hides, with the copy of the desktop
// taken while it waits, on the real X display: drawing the known pattern anew from inside the
// copy stands for a program that repaints just after the server copied the screen.
#include <gtest/gtest.h>

#include "capture/RootPattern.h"
#include "capture/x11/ScreenDrawing.h"

namespace {

using namespace std::chrono_literals;

QRgb Inverted(int X, int Y)
{
    return ~StandardPattern(X, Y) & 0xFFFFFF;
}

TEST(ScreenDrawing, ACopyFollowedByDrawingIsTakenAgainAndStandsOnlyWhenNothingFollowedTheLast)
{
    const struct {
        const char* Name;
        int DrawnAfter; // the copies after which the pattern is drawn anew
        int Copies;
        bool Stands;
    } cases[] = {
        {"nothing drawn after the copy", 0, 1, true},
        {"drawn after the first copy", 1, 2, true},
        {"drawn after every copy", 2, 2, false},
    };
    TRootPattern pattern;
    TScreenDrawing drawing;
    ASSERT_TRUE(drawing.Ready()) << "Xvfb offers DAMAGE";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        drawing.Watch();
        int copies = 0;
        const bool stands = drawing.WaitUntilQuiet(6ms, TScreenDrawing::TClock::now() + 2s, [&] {
            ++copies;
            if (copies <= c.DrawnAfter)
                pattern.Show(copies % 2 == 1 ? Inverted : StandardPattern);
        });
        EXPECT_EQ(copies, c.Copies);
        EXPECT_EQ(stands, c.Stands);
    }
}

} // namespace
