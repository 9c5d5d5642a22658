#pragma once
// The test card that tells whether picking is exact on a desktop: steps near black and near
// white, the primaries and secondaries, mid greys and one-pixel checkerboards, each painted in
// known device pixels. What the capture reads back from it is compared with what was painted.
#include <cstdint>
#include <span>
#include <string_view>

#include "colour/MyColorModel.h"

enum class TPatchKind : uint8_t {
    Solid, // every pixel First
    Checkerboard, // First where x + y is even, Second elsewhere
};

struct TPatch {
    std::string_view Name;
    TPatchKind Kind = TPatchKind::Solid;
    TColor First = 0;
    TColor Second = 0;
};

struct TPatchPlace {
    int X = 0, Y = 0, Width = 0, Height = 0; // device pixels on the card
};

// The card's patches, in the order they are laid out: row by row, CardColumns to a row.
std::span<const TPatch> TestCardPatches();

inline constexpr int PatchSide = 24; // device pixels
inline constexpr int PatchGap = 8; // between patches and around the card
inline constexpr int CardColumns = 8;

// Where the patch of that index lies on the card, and the card's own size.
TPatchPlace PatchPlace(int Index);
TPatchPlace CardSize();

// What a patch shows at the pixel (X, Y) of its own area.
TColor PaintedAt(const TPatch& Patch, int X, int Y);
