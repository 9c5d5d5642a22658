// The markers pixel by pixel: drawn over a copy of the cache, clipped at the control's edges,
// never into the cache. 'W' is white $FFFFFF, 'G' dark grey $606060, '.' the picture beneath.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "SpectrumTestRig.h"

namespace {

using TPicture = std::vector<std::string>;

// Centred on the ring's middle: white 11 pixels across inside grey 13 across.
const TPicture FieldMarker = {
    "....GGGGG....", "...GWWWWWG...", "..GW.....WG..", ".GW.......WG.", "GW.........WG",
    "GW.........WG", "GW.........WG", "GW.........WG", "GW.........WG", ".GW.......WG.",
    "..GW.....WG..", "...GWWWWWG...", "....GGGGG....",
};

// The strip's left edge from x = 0, rows y − 5 to y + 5: a white triangle with its tip at
// (9, y) inside a grey one with its tip at (11, y).
const TPicture StripLeftMarker = {
    "GG..........", "G.GG........", "GWW.GG......", "GW.WW.GG....", "GW...WWWGG..", "GW......WWGG",
    "GW...WWWGG..", "GW.WW.GG....", "GWW.GG......", "G.GG........", "GG..........",
};

TPicture Mirrored(TPicture Picture)
{
    for (std::string& row : Picture)
        std::reverse(row.begin(), row.end());
    return Picture;
}

void Overlay(QImage& Image, QPoint Origin, const TPicture& Picture)
{
    for (int row = 0; row < static_cast<int>(Picture.size()); ++row)
        for (int column = 0; column < static_cast<int>(Picture[row].size()); ++column) {
            const QPoint at = Origin + QPoint(column, row);
            const char mark = Picture[row][column];
            if (mark == '.' || !Image.rect().contains(at))
                continue;
            Image.setPixel(at, mark == 'W' ? 0xFFFFFFFF : 0xFF606060);
        }
}

// Lists up to a few differing pixels with both values.
::testing::AssertionResult SameImage(const QImage& Actual, const QImage& Expected)
{
    std::ostringstream differences;
    int count = 0;
    for (int y = 0; y < Expected.height(); ++y)
        for (int x = 0; x < Expected.width(); ++x)
            if (Actual.pixel(x, y) != Expected.pixel(x, y) && ++count <= 8)
                differences << " (" << x << ", " << y << "): " << std::hex << Actual.pixel(x, y)
                            << " instead of " << Expected.pixel(x, y) << std::dec << ";";
    if (count == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " pixels differ:" << differences.str();
}

struct TStripCase {
    const char* Name;
    TSpectrumBaseChannel Base;
    TColorHSV Color;
    int Row;
};

struct TFieldCase {
    const char* Name;
    TSpectrumBaseChannel Base;
    TColorHSV Color;
    QPoint Centre;
};

} // namespace

TEST(SpectrumMarkers, StripTrianglesAtTheirRow)
{
    const TStripCase cases[] = {
        // 311 × 0.5 = 155.5 rounds to the even 156.
        {"hue 0.5", sbHue, {0.5, 0.3, 0.6}, 156},
        {"position 1, one row below the strip", sbValue, {0.2, 0.8, 0}, 311},
        {"position 0", sbValue, {0.7, 0.4, 1}, 0},
        {"saturation 0.75", sbSaturation, {0.9, 0.75, 0.5}, 78},
    };
    for (const TStripCase& row : cases) {
        SCOPED_TRACE(row.Name);
        TSpectrumRig rig(row.Color, row.Base);
        const QImage screen = Render(rig.Strip);
        QImage expected = rig.Strip.Cache().copy();
        const int top = row.Row - 5;
        Overlay(expected, {0, top}, StripLeftMarker);
        Overlay(expected, {rig.Strip.width() - 12, top}, Mirrored(StripLeftMarker));
        EXPECT_TRUE(SameImage(screen, expected));
    }
}

TEST(SpectrumMarkers, FieldRingsAroundTheColour)
{
    const TFieldCase cases[] = {
        {"middle", sbHue, {0.1, 0.5, 0.5}, {156, 156}},
        // x = 311 × 1: one column right of the last painted one, so only the left half shows.
        {"saturation 1 under hue", sbHue, {0.6, 1, 0.25}, {311, 233}},
        {"value 1 under saturation, top edge", sbSaturation, {0.25, 0.4, 1}, {78, 0}},
        {"saturation 0 under value, bottom edge", sbValue, {0, 0, 0.8}, {0, 311}},
    };
    for (const TFieldCase& row : cases) {
        SCOPED_TRACE(row.Name);
        TSpectrumRig rig(row.Color, row.Base);
        const QImage screen = Render(rig.Field);
        QImage expected = rig.Field.Cache().copy();
        Overlay(expected, row.Centre - QPoint(6, 6), FieldMarker);
        EXPECT_TRUE(SameImage(screen, expected));
    }
}
