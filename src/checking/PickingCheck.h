#pragma once
// What the capture read back from the test card, compared with what was painted: the patches
// that differ and the causes the differences point to.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "checking/TestCard.h"

// A pixel of a patch that the picture does not hold (a screen larger than the picture).
inline constexpr TColor NotInPicture = 0xFF000000;

// The pixels read over one patch's place, row by row.
struct TPatchReading {
    int Index = 0; // in TestCardPatches()
    int Width = 0, Height = 0;
    std::vector<TColor> Pixels;
};

struct TPatchResult {
    int Index = 0;
    int Compared = 0; // pixels inside the patch's margin
    int Differing = 0;
    TColor Read = 0; // the most common colour read there
};

enum class TLikelyCause : uint8_t {
    lcScaled, // the picture of the screen was scaled or filtered
    lcReducedDepth, // fewer than 24 bits of colour
    lcWarmFilter, // night light or a colour temperature filter
    lcColourTransform, // a colour profile, gamma or HDR mapping by the compositor
};

struct TCheckResult {
    std::vector<TPatchResult> Patches; // every patch read, in the readings' order
    std::vector<TLikelyCause> Causes;
    int DifferingPatches = 0;

    bool Exact() const { return DifferingPatches == 0; }
};

// Pixels this close to a patch's edge are not compared: a scaled picture blurs the edges of
// every patch, which says nothing the checkerboards do not say better.
inline constexpr int PatchMargin = 2;

TCheckResult CheckPicking(std::span<const TPatchReading> Readings);

// One line for each patch that differs, then a summary line.
std::vector<std::string> CheckReport(const TCheckResult& Result);
