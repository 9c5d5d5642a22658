// Prints one digest of everything the colour model derives from each colour of the RGB cube:
// the bits of the floating forms, the integer forms, the integer round trips and two averages;
// and of spectrum field pictures converted as whole grids. Builds at different optimisation
// levels must print the same digest.
#include "colour/HSVGrid.h"
#include "colour/MyColorModel.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace {

// FNV-1a, 64 bits: order-sensitive and plenty for telling two builds apart.
class Digest {
public:
    template <typename T>
    void Add(const T& value)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (const unsigned char byte : bytes)
            FHash = (FHash ^ byte) * 0x100000001B3ULL;
    }

    uint64_t Value() const { return FHash; }

private:
    uint64_t FHash = 0xCBF29CE484222325ULL;
};

void AddColour(TColor c, Digest& digest)
{
    const TColorRGB rgb = RGBIntToRGB(ColorToRGBInt(c));
    const TColorHSV hsv = RGBToHSV(rgb);
    const TColorHLS hls = RGBToHLS(rgb);
    const TColorCMYK cmyk = RGBToCMYK(rgb);
    const TColorHSVInt hsvInt = HSVToHSVInt(hsv);
    const TColorHLSInt hlsInt = HLSToHLSInt(hls);
    const TColorCMYKInt cmykInt = CMYKToCMYKInt(cmyk);
    digest.Add(rgb);
    digest.Add(hsv);
    digest.Add(hls);
    digest.Add(cmyk);
    digest.Add(hsvInt);
    digest.Add(hlsInt);
    digest.Add(cmykInt);
    digest.Add(HSVToRGB(HSVIntToHSV(hsvInt)));
    digest.Add(HLSToRGB(HLSIntToHLS(hlsInt)));
    digest.Add(CMYKToRGB(CMYKIntToCMYK(cmykInt)));
    digest.Add(HSVToColor(hsv));
    const TColor pair[] = {c, 0};
    digest.Add(AverageColorList(camArithmeticMean, pair));
    digest.Add(AverageColorList(camRootMeanSquare, pair));
}

// A 64 x 63 field, as the spectrum field forms its axes, with each channel held at the
// channels of colours spread over the cube.
void AddGrids(Digest& digest)
{
    constexpr int width = 64, height = 63;
    const auto fraction = [](int i, int count) {
        const double step = static_cast<double>(1.0L / (count - 1));
        return static_cast<double>(static_cast<long double>(i) * step);
    };
    std::vector<double> across(width), down(height);
    for (int x = 0; x < width; ++x)
        across[x] = fraction(x, width);
    for (int y = 0; y < height; ++y)
        down[y] = static_cast<double>(1.0L - fraction(y, height));
    std::vector<uint32_t> pixels(width * height);
    for (TColor c = 0; c < 0x1000000; c += 0x040506) {
        const TColorHSV hsv = ColorToHSV(c);
        for (const auto& [channel, held] :
             {std::pair{hcHue, hsv.H}, std::pair{hcSaturation, hsv.S}, std::pair{hcValue, hsv.V}}) {
            FillHSVGrid(channel, held, across, down, pixels.data(), width);
            for (const uint32_t pixel : pixels)
                digest.Add(pixel);
        }
    }
}

} // namespace

int main()
{
    // One digest per red value, computed in parallel and then combined in order.
    std::vector<uint64_t> slices(256);
    const unsigned threadCount = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < threadCount; ++t) {
        threads.emplace_back([t, threadCount, &slices] {
            for (unsigned r = t; r < 256; r += threadCount) {
                Digest digest;
                for (TColor gb = 0; gb < 0x10000; ++gb)
                    AddColour(r | (gb << 8), digest);
                slices[r] = digest.Value();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    Digest total;
    for (const uint64_t slice : slices)
        total.Add(slice);
    AddGrids(total);
    std::printf("%016" PRIx64 "\n", total.Value());
    return 0;
}
