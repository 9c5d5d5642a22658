/*
 * Compares the pixels read over each patch with what the test card paints there, then infers why
 * they differ. CheckPicking first turns the readings into one result per patch, because the search
 * for causes needs the solid patches' results to judge the checkerboards. Scaling is looked for on
 * its own and can be reported beside one colour cause, while the colour causes exclude each other.
 * CheckReport turns the finished result into text. Each reading's Index must be valid in
 * TestCardPatches(), and its Pixels must hold Width times Height entries.
 */
#include "checking/PickingCheck.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string_view>

namespace {

int Channel(TColor Colour, int Shift)
{
    // Red is in the lowest byte, green at shift 8 and blue at shift 16, so 0x0000FF is pure red.
    return int((Colour >> Shift) & 0xFF);
}

std::string Hex(TColor Colour)
{
    if (Colour == NotInPicture)
        return "nothing (not in the picture)";
    // Room for '#', six digits and the terminating null.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", unsigned(Channel(Colour, 0)),
                  unsigned(Channel(Colour, 8)), unsigned(Channel(Colour, 16)));
    return text;
}

TPatchResult Compare(const TPatchReading& Reading)
{
    const TPatch& patch = TestCardPatches()[size_t(Reading.Index)];
    TPatchResult result;
    result.Index = Reading.Index;
    std::map<TColor, int> counts;
    // The margin is taken off both sides, so a reading 4 pixels wide or high compares nothing and
    // keeps Read at 0.
    for (int y = PatchMargin; y < Reading.Height - PatchMargin; ++y) {
        for (int x = PatchMargin; x < Reading.Width - PatchMargin; ++x) {
            const TColor read = Reading.Pixels[size_t(y) * size_t(Reading.Width) + size_t(x)];
            ++counts[read];
            ++result.Compared;
            if (read != PaintedAt(patch, x, y))
                ++result.Differing;
        }
    }
    if (!counts.empty())
        result.Read =
            std::max_element(counts.begin(), counts.end(), [](const auto& A, const auto& B) {
                // On a tie the first entry wins, which in this ordered map is the smallest colour
                // value.
                return A.second < B.second;
            })->first;
    return result;
}

// The pointer leads into Results and holds only while that vector is unchanged.
const TPatchResult* Named(const std::vector<TPatchResult>& Results, std::string_view Name)
{
    for (const TPatchResult& result : Results) {
        if (TestCardPatches()[size_t(result.Index)].Name == Name)
            return &result;
    }
    return nullptr;
}

// A level that a screen of Bits bits a channel shows: its top bits, widened again by copying
// them into the low bits (as X servers do) or by zeros.
bool ShownAtBits(int Level, int Bits)
{
    // Bits must be 4 to 8 to keep both shifts valid. With 5 bits, level 206 keeps 25; 25 << 3 is
    // 200, and 25 >> 2 adds 6, giving 206 again. Level 200 passes through the zero-filled form,
    // while 203 matches neither.
    const int kept = Level >> (8 - Bits);
    return Level == ((kept << (8 - Bits)) | (kept >> (2 * Bits - 8))) ||
        Level == kept << (8 - Bits);
}

// Every level read from the solid patches is one that 5 or 6 bits a channel can show: a
// colour transform lands on other levels about three times in four.
bool AllLevelsShallow(const std::vector<TPatchResult>& Results)
{
    for (const TPatchResult& result : Results) {
        if (TestCardPatches()[size_t(result.Index)].Kind != TPatchKind::Solid)
            continue;
        // One level that fits neither depth settles it. Both are tried for each channel, since
        // layouts such as 5-6-5 give green an extra bit.
        for (const int shift : {0, 8, 16}) {
            const int level = Channel(result.Read, shift);
            if (!ShownAtBits(level, 5) && !ShownAtBits(level, 6))
                return false;
        }
    }
    return true;
}

// The colour the solid patch of that painted colour was read as; the painted colour where the
// card has no such patch.
TColor SolidRead(const std::vector<TPatchResult>& Results, TColor Painted)
{
    for (const TPatchResult& result : Results) {
        const TPatch& patch = TestCardPatches()[size_t(result.Index)];
        if (patch.Kind == TPatchKind::Solid && patch.First == Painted)
            return result.Read;
    }
    return Painted;
}

std::vector<TLikelyCause> Causes(std::span<const TPatchReading> Readings,
                                 const std::vector<TPatchResult>& Results)
{
    std::vector<TLikelyCause> causes;
    bool solidsDiffer = false;
    for (const TPatchResult& result : Results) {
        if (TestCardPatches()[size_t(result.Index)].Kind == TPatchKind::Solid &&
            result.Differing > 0)
            solidsDiffer = true;
    }
    // A checkerboard that does not show its two colours as the solid patches of those colours
    // read, square by square, was scaled or filtered; one that does only shares their colours.
    for (const TPatchReading& reading : Readings) {
        const TPatch& patch = TestCardPatches()[size_t(reading.Index)];
        if (patch.Kind != TPatchKind::Checkerboard)
            continue;
        // Comparing with the solids' readings instead of the painted colours keeps a plain colour
        // change from counting as scaling: if red is read as orange in both the solid patch and
        // the board, the board still matches.
        bool blurred = false;
        for (int y = PatchMargin; y < reading.Height - PatchMargin && !blurred; ++y) {
            for (int x = PatchMargin; x < reading.Width - PatchMargin && !blurred; ++x)
                blurred = reading.Pixels[size_t(y) * size_t(reading.Width) + size_t(x)] !=
                    SolidRead(Results, PaintedAt(patch, x, y));
        }
        if (blurred) {
            // One such board is enough, and stopping here keeps the cause from being listed twice.
            causes.push_back(TLikelyCause::lcScaled);
            break;
        }
    }
    if (!solidsDiffer)
        return causes;
    // The tests run from the most specific to the most general, and the first match ends the
    // search. Reduced depth goes first because rounding shifts levels too, which the later tests
    // would take for a filter or a transform.
    if (AllLevelsShallow(Results)) {
        causes.push_back(TLikelyCause::lcReducedDepth);
        return causes;
    }
    // White shown warmer: less blue than red.
    if (const TPatchResult* white = Named(Results, "white");
        white != nullptr && Channel(white->Read, 0) - Channel(white->Read, 16) >= 8) {
        causes.push_back(TLikelyCause::lcWarmFilter);
        return causes;
    }
    // What remains is a change of the solid colours that neither shallow levels nor a warmer white
    // explains.
    causes.push_back(TLikelyCause::lcColourTransform);
    return causes;
}

std::string_view CauseText(TLikelyCause Cause)
{
    switch (Cause) {
    case TLikelyCause::lcScaled:
        return "the desktop scales or filters the screen's picture (a scale factor, a fractional "
               "scale or a zoom)";
    case TLikelyCause::lcReducedDepth:
        return "the screen shows fewer than 24 bits of colour";
    case TLikelyCause::lcWarmFilter:
        return "night light or a colour temperature filter is on";
    case TLikelyCause::lcColourTransform:
        return "the compositor changes the colours (a colour profile, gamma or HDR mapping)";
    }
    // Reached only for a value outside the enumeration; without a default case, compilers can warn
    // when a new cause has no text.
    return {};
}

} // namespace

TCheckResult CheckPicking(std::span<const TPatchReading> Readings)
{
    TCheckResult check;
    for (const TPatchReading& reading : Readings) {
        check.Patches.push_back(Compare(reading));
        if (check.Patches.back().Differing > 0)
            ++check.DifferingPatches;
    }
    check.Causes = Causes(Readings, check.Patches);
    return check;
}

std::vector<std::string> CheckReport(const TCheckResult& Result)
{
    std::vector<std::string> lines;
    for (const TPatchResult& result : Result.Patches) {
        if (result.Differing == 0)
            continue;
        const TPatch& patch = TestCardPatches()[size_t(result.Index)];
        // A checkerboard has two painted colours but only one most common reading, so its line
        // shows both against a single read colour.
        const std::string painted = patch.Kind == TPatchKind::Checkerboard
            ? Hex(patch.First) + "/" + Hex(patch.Second) + " alternating"
            : Hex(patch.First);
        lines.push_back(std::string(patch.Name) + ": painted " + painted + ", read " +
                        Hex(result.Read) + " (" + std::to_string(result.Differing) + " of " +
                        std::to_string(result.Compared) + " pixels differ)");
    }
    const std::string total = std::to_string(Result.Patches.size());
    if (Result.Exact()) {
        lines.push_back("All " + total + " patches read as painted: picking is exact here.");
        return lines;
    }
    std::string summary =
        std::to_string(Result.DifferingPatches) + " of " + total + " patches differ. Likely: ";
    for (size_t i = 0; i < Result.Causes.size(); ++i)
        summary += std::string(i > 0 ? "; " : "") + std::string(CauseText(Result.Causes[i]));
    lines.push_back(summary + ".");
    return lines;
}
