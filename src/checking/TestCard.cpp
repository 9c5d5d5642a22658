/*
 * Holds a fixed table of colour patches and works out where each lies on a grid and what colour
 * each of its pixels has. The table's order is the layout: an index into TestCardPatches is also
 * the argument of PatchPlace. CardSize follows from the table's length, so an added patch needs no
 * other change here. PaintedAt takes coordinates inside a patch, not on the card.
 */
#include "checking/TestCard.h"

#include <array>

namespace {

// Level must be 0 to 255, since a larger one would spill into the next channel; Grey(0x40) gives
// 0x404040.
constexpr TColor Grey(uint32_t Level)
{
    return Level | (Level << 8) | (Level << 16);
}

// TColor is 0x00BBGGRR.
constexpr TColor Rgb(uint32_t R, uint32_t G, uint32_t B)
{
    return R | (G << 8) | (B << 16);
}

constexpr std::array Patches{
    TPatch{"black", TPatchKind::Solid, Grey(0)},
    TPatch{"near-black 1", TPatchKind::Solid, Grey(1)},
    TPatch{"near-black 2", TPatchKind::Solid, Grey(2)},
    TPatch{"near-black 3", TPatchKind::Solid, Grey(3)},
    TPatch{"near-black 4", TPatchKind::Solid, Grey(4)},
    TPatch{"near-black 8", TPatchKind::Solid, Grey(8)},
    TPatch{"dark grey", TPatchKind::Solid, Grey(0x40)},
    TPatch{"mid grey 127", TPatchKind::Solid, Grey(0x7F)},
    TPatch{"white", TPatchKind::Solid, Grey(0xFF)},
    TPatch{"near-white 254", TPatchKind::Solid, Grey(0xFE)},
    TPatch{"near-white 253", TPatchKind::Solid, Grey(0xFD)},
    TPatch{"near-white 252", TPatchKind::Solid, Grey(0xFC)},
    TPatch{"near-white 251", TPatchKind::Solid, Grey(0xFB)},
    TPatch{"near-white 247", TPatchKind::Solid, Grey(0xF7)},
    TPatch{"light grey", TPatchKind::Solid, Grey(0xC0)},
    TPatch{"mid grey 128", TPatchKind::Solid, Grey(0x80)},
    TPatch{"red", TPatchKind::Solid, Rgb(0xFF, 0, 0)},
    TPatch{"green", TPatchKind::Solid, Rgb(0, 0xFF, 0)},
    TPatch{"blue", TPatchKind::Solid, Rgb(0, 0, 0xFF)},
    TPatch{"cyan", TPatchKind::Solid, Rgb(0, 0xFF, 0xFF)},
    TPatch{"magenta", TPatchKind::Solid, Rgb(0xFF, 0, 0xFF)},
    TPatch{"yellow", TPatchKind::Solid, Rgb(0xFF, 0xFF, 0)},
    TPatch{"odd levels", TPatchKind::Solid, Rgb(0x01, 0x83, 0xF5)},
    TPatch{"skin", TPatchKind::Solid, Rgb(0xE0, 0xAC, 0x69)},
    TPatch{"checkerboard", TPatchKind::Checkerboard, Grey(0), Grey(0xFF)},
    TPatch{"red-cyan checkerboard", TPatchKind::Checkerboard, Rgb(0xFF, 0, 0), Rgb(0, 0xFF, 0xFF)},
};

} // namespace

std::span<const TPatch> TestCardPatches()
{
    return Patches;
}

TPatchPlace PatchPlace(int Index)
{
    // Each step is side plus gap, 32 pixels, after a leading gap of 8: index 9 is column 1, row 1
    // and lies at (40, 40).
    const int column = Index % CardColumns;
    const int row = Index / CardColumns;
    return {PatchGap + column * (PatchSide + PatchGap), PatchGap + row * (PatchSide + PatchGap),
            PatchSide, PatchSide};
}

TPatchPlace CardSize()
{
    // Rounds up so that a part-filled last row counts: 26 patches give (26 + 7) / 8 = 4 rows, and
    // a card of 264 by 136 pixels.
    const int rows = (int(Patches.size()) + CardColumns - 1) / CardColumns;
    return {0, 0, PatchGap + CardColumns * (PatchSide + PatchGap),
            PatchGap + rows * (PatchSide + PatchGap)};
}

TColor PaintedAt(const TPatch& Patch, int X, int Y)
{
    if (Patch.Kind == TPatchKind::Checkerboard && (X + Y) % 2 != 0)
        return Patch.Second;
    return Patch.First;
}
