// The test card read back as desktops show it: exactly, scaled, at a lower depth, warmer, or
// through a colour transform; each names its cause, and an exact reading says so.
#include "checking/PickingCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using TShown = std::function<TColor(TColor)>;

// Shift is 0, 8 or 16; red lies in the lowest byte and blue in the third.
int Level(TColor Colour, int Shift)
{
    return int((Colour >> Shift) & 0xFF);
}

// Map receives the level and its shift, so it can treat the channels differently. Its result is
// clamped to 0..255 because a larger one would spill into the next channel's bits. Anything above
// the low 24 bits is dropped.
TColor PerChannel(TColor Colour, const std::function<int(int, int)>& Map)
{
    TColor shown = 0;
    for (const int shift : {0, 8, 16})
        shown |= TColor(std::clamp(Map(Level(Colour, shift), shift), 0, 255)) << shift;
    return shown;
}

// Every patch as the desktop shows it; Filtered averages each pixel with its right neighbour,
// as scaling does, and a pixel of the patch's edge is spoilt as scaling spoils them.
std::vector<TPatchReading> Read(const TShown& Shown, bool Filtered = false)
{
    std::vector<TPatchReading> readings;
    for (int index = 0; index < int(TestCardPatches().size()); ++index) {
        const TPatch& patch = TestCardPatches()[size_t(index)];
        TPatchReading reading{index, PatchSide, PatchSide, {}};
        for (int y = 0; y < PatchSide; ++y) {
            for (int x = 0; x < PatchSide; ++x) {
                TColor painted = PaintedAt(patch, x, y);
                if (Filtered) {
                    // In the last column this asks for the position x = PatchSide, one past the
                    // patch.
                    const TColor next = PaintedAt(patch, x + 1, y);
                    painted = PerChannel(painted, [&](int L, int Shift) {
                        // The added 1 rounds halves up: levels 10 and 13 average to 12.
                        return (L + Level(next, Shift) + 1) / 2;
                    });
                }
                // The first row and column get a fixed wrong colour even in the unfiltered
                // readings, so the exact case passes just when the check leaves those edges out of
                // account.
                reading.Pixels.push_back(x == 0 || y == 0 ? 0x123456 : Shown(painted));
            }
        }
        readings.push_back(std::move(reading));
    }
    return readings;
}

TColor AsPainted(TColor Colour)
{
    return Colour;
}

TEST(PickingCheck, NamesTheCauseOfEachKindOfDifference)
{
    const struct {
        const char* Name;
        TShown Shown;
        bool Filtered;
        std::vector<TLikelyCause> Causes;
    } cases[] = {
        {"exact, only the edges spoilt", AsPainted, false, {}},
        {"scaled", AsPainted, true, {TLikelyCause::lcScaled}},
        {"16 bits (5-6-5 expanded as X does)",
         [](TColor C) {
             // Keeps the top 5 or 6 bits and fills the freed low bits with the highest kept ones.
             // Level 200 in 5 bits is 25, which expands to 200 + 6 = 206; in 6 bits it is 50,
             // which expands to 200 + 3 = 203.
             return PerChannel(C, [](int L, int Shift) {
                 const int bits = Shift == 8 ? 6 : 5;
                 const int kept = L >> (8 - bits);
                 return (kept << (8 - bits)) | (kept >> (2 * bits - 8));
             });
         },
         false,
         {TLikelyCause::lcReducedDepth}},
        {"night light",
         [](TColor C) {
             // Red stays while green and blue are lowered by different factors: 200 in each
             // channel becomes 200, 180, 156.
             return PerChannel(C, [](int L, int Shift) {
                 return Shift == 0 ? L : int(std::lround(L * (Shift == 8 ? 0.9 : 0.78)));
             });
         },
         false,
         {TLikelyCause::lcWarmFilter}},
        {"a gamma curve",
         [](TColor C) {
             // The same curve bends all three channels: 0 and 255 stay put while 128 drops to 119.
             // That separates it from the night light, which leaves red alone.
             return PerChannel(
                 C, [](int L, int) { return int(std::lround(255 * std::pow(L / 255.0, 1.1))); });
         },
         false,
         {TLikelyCause::lcColourTransform}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TCheckResult result = CheckPicking(Read(c.Shown, c.Filtered));
        // An empty cause list stands for an exact reading, so the two must agree in each case.
        EXPECT_EQ(result.Exact(), c.Causes.empty());
        EXPECT_EQ(result.Causes, c.Causes);
        const std::vector<std::string> report = CheckReport(result);
        ASSERT_FALSE(report.empty());
        EXPECT_EQ(int(report.size()), result.DifferingPatches + 1)
            << "a line a patch and a summary";
    }
}

TEST(PickingCheck, ReportsEachDifferingPatchWithWhatWasPaintedAndRead)
{
    std::vector<TPatchReading> readings = Read(AsPainted);
    EXPECT_EQ(CheckReport(CheckPicking(readings)).back(),
              "All 26 patches read as painted: picking is exact here.");
    for (TColor& pixel : readings[2].Pixels) // near-black 2 read as black
        pixel = 0;
    const std::vector<std::string> report = CheckReport(CheckPicking(readings));
    // Stops the test here on a wrong count, since the lines below index both entries.
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0], "near-black 2: painted #020202, read #000000 (400 of 400 pixels differ)");
    // Searching backwards from position 0 can match just at the start, so this tests the prefix
    // and leaves the wording of the causes open.
    EXPECT_EQ(report[1].rfind("1 of 26 patches differ. Likely: ", 0), 0u) << report[1];
}

TEST(TestCard, PatchesLieApartInsideTheCard)
{
    const TPatchPlace card = CardSize();
    for (int i = 0; i < int(TestCardPatches().size()); ++i) {
        const TPatchPlace place = PatchPlace(i);
        // The gap is also required between a patch and the card's right and bottom edges.
        EXPECT_LE(place.X + place.Width + PatchGap, card.Width) << i;
        EXPECT_LE(place.Y + place.Height + PatchGap, card.Height) << i;
        // The first patch of a row has its predecessor in the row above, so the horizontal spacing
        // is not compared there.
        if (i > 0 && i % CardColumns != 0) {
            EXPECT_EQ(place.X, PatchPlace(i - 1).X + PatchSide + PatchGap) << i;
        }
    }
}

} // namespace
