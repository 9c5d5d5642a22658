// Time per call of the colour model's hot paths: one spectrum pixel, one "show a colour"
// (every integer form and the three texts), one 9 x 9 picker spot.
#include "colour/MyColorModel.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

// Inputs vary from call to call so that neither branch prediction nor the compiler sees a
// constant colour.
std::vector<TColorHSV> SpectrumRow()
{
    std::vector<TColorHSV> row;
    for (int x = 0; x < 1024; ++x)
        row.push_back({x / 1024.0, 1 - (x % 37) / 37.0, 0.25 + (x % 53) / 70.0});
    return row;
}

std::vector<TColorRGB> ShownColours()
{
    std::vector<TColorRGB> colours;
    for (int32_t i = 0; i < 1024; ++i)
        colours.push_back(RGBIntToRGB({(i * 37) & 255, (i * 101) & 255, (i * 13) & 255}));
    return colours;
}

void BM_HSVToColor(benchmark::State& state)
{
    const std::vector<TColorHSV> row = SpectrumRow();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HSVToColor(row[i]));
        i = (i + 1) & 1023;
    }
}
BENCHMARK(BM_HSVToColor);

void BM_ShowColourChain(benchmark::State& state)
{
    const std::vector<TColorRGB> colours = ShownColours();
    size_t i = 0;
    for (auto _ : state) {
        const TShownColor shown = ShownColor(colours[i]);
        benchmark::DoNotOptimize(shown);
        benchmark::DoNotOptimize(ColorToHTML(shown.Color, true));
        benchmark::DoNotOptimize(ColorToHex(shown.Color));
        benchmark::DoNotOptimize(ColorToCSS(shown.Color));
        i = (i + 1) & 1023;
    }
}
BENCHMARK(BM_ShowColourChain);

void BM_AverageColorList81(benchmark::State& state)
{
    std::array<TColor, 81> spot{};
    for (size_t i = 0; i < spot.size(); ++i)
        spot[i] = static_cast<TColor>(i * 0x030507);
    for (auto _ : state) {
        benchmark::DoNotOptimize(AverageColorList(camArithmeticMean, spot));
        spot[0] += 0x010101;
    }
}
BENCHMARK(BM_AverageColorList81);

} // namespace

BENCHMARK_MAIN();
