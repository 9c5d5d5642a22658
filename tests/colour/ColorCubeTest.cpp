// Every colour of the RGB cube through every model and back. The properties checked, all of
// which hold for the whole cube:
//  1. RGBIntToRGB followed by RGBToRGBInt gives the integers back.
//  2. Floating round trips RGB -> HSV, HLS or CMYK -> RGB -> RGBInt give the colour back
//     exactly, and so does HSVToColor(ColorToHSV(c)).
//  3. Every integer form lies in its range (hue 0..360, the rest 0..100).
//  4. Integer round trips (integer form -> clamp -> floating -> RGB -> RGBInt), the way an
//     untouched editor is read back, stay within 3 steps per channel for HSV, 5 for HLS and
//     2 for CMYK: the measured worst cases of percent and degree quantisation.
#include "colour/ColorPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

enum Property {
    pRGBScaling,
    pHSVFloatTrip,
    pHLSFloatTrip,
    pCMYKFloatTrip,
    pHSVToColorTrip,
    pHSVRange,
    pHLSRange,
    pCMYKRange,
    pHSVIntTrip,
    pHLSIntTrip,
    pCMYKIntTrip,
    cPropertyCount
};

const char* const cPropertyNames[cPropertyCount] = {
    "RGB scaling round trip",
    "HSV floating round trip",
    "HLS floating round trip",
    "CMYK floating round trip",
    "HSVToColor(ColorToHSV)",
    "HSV integer range",
    "HLS integer range",
    "CMYK integer range",
    "HSV integer round trip within 3",
    "HLS integer round trip within 5",
    "CMYK integer round trip within 2",
};

struct PropertyTally {
    long Failures = 0;
    TColor FirstFailure = 0;
};

struct CubeTally {
    PropertyTally Properties[cPropertyCount];
    int MaxIntTripStep[3] = {0, 0, 0}; // HSV, HLS, CMYK

    void Record(Property p, bool holds, TColor c)
    {
        if (holds)
            return;
        if (Properties[p].Failures++ == 0)
            Properties[p].FirstFailure = c;
    }

    void MergeFrom(const CubeTally& other)
    {
        for (int p = 0; p < cPropertyCount; ++p) {
            if (Properties[p].Failures == 0)
                Properties[p].FirstFailure = other.Properties[p].FirstFailure;
            Properties[p].Failures += other.Properties[p].Failures;
        }
        for (int m = 0; m < 3; ++m)
            MaxIntTripStep[m] = std::max(MaxIntTripStep[m], other.MaxIntTripStep[m]);
    }
};

int StepsApart(const TColorRGBInt& a, const TColorRGBInt& b)
{
    return std::max({std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B)});
}

bool InRange(int32_t v, int32_t top)
{
    return v >= 0 && v <= top;
}

void CheckColour(const TColorRGBInt& x, CubeTally& tally)
{
    const TColor packed = RGBIntToColor(x);
    const TColorRGB rgb = RGBIntToRGB(x);
    tally.Record(pRGBScaling, RGBToRGBInt(rgb) == x, packed);

    const TColorHSV hsv = RGBToHSV(rgb);
    const TColorHLS hls = RGBToHLS(rgb);
    const TColorCMYK cmyk = RGBToCMYK(rgb);
    tally.Record(pHSVFloatTrip, RGBToRGBInt(HSVToRGB(hsv)) == x, packed);
    tally.Record(pHLSFloatTrip, RGBToRGBInt(HLSToRGB(hls)) == x, packed);
    tally.Record(pCMYKFloatTrip, RGBToRGBInt(CMYKToRGB(cmyk)) == x, packed);
    tally.Record(pHSVToColorTrip, HSVToColor(ColorToHSV(packed)) == packed, packed);

    TColorHSVInt hsvInt = HSVToHSVInt(hsv);
    TColorHLSInt hlsInt = HLSToHLSInt(hls);
    TColorCMYKInt cmykInt = CMYKToCMYKInt(cmyk);
    tally.Record(pHSVRange,
                 InRange(hsvInt.H, 360) && InRange(hsvInt.S, 100) && InRange(hsvInt.V, 100),
                 packed);
    tally.Record(pHLSRange,
                 InRange(hlsInt.H, 360) && InRange(hlsInt.L, 100) && InRange(hlsInt.S, 100),
                 packed);
    tally.Record(pCMYKRange,
                 InRange(cmykInt.C, 100) && InRange(cmykInt.M, 100) && InRange(cmykInt.Y, 100) &&
                     InRange(cmykInt.K, 100),
                 packed);

    ClampHSVInt(hsvInt);
    ClampHLSInt(hlsInt);
    ClampCMYKInt(cmykInt);
    const int steps[3] = {
        StepsApart(RGBToRGBInt(HSVToRGB(HSVIntToHSV(hsvInt))), x),
        StepsApart(RGBToRGBInt(HLSToRGB(HLSIntToHLS(hlsInt))), x),
        StepsApart(RGBToRGBInt(CMYKToRGB(CMYKIntToCMYK(cmykInt))), x),
    };
    const int limits[3] = {3, 5, 2};
    for (int m = 0; m < 3; ++m) {
        tally.Record(static_cast<Property>(pHSVIntTrip + m), steps[m] <= limits[m], packed);
        tally.MaxIntTripStep[m] = std::max(tally.MaxIntTripStep[m], steps[m]);
    }
}

// The cube is split by red value over a few threads; each keeps its own tally.
CubeTally CheckWholeCube()
{
    const unsigned threadCount = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<CubeTally> tallies(threadCount);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < threadCount; ++t) {
        threads.emplace_back([t, threadCount, &tallies] {
            for (int32_t r = static_cast<int32_t>(t); r < 256;
                 r += static_cast<int32_t>(threadCount))
                for (int32_t g = 0; g < 256; ++g)
                    for (int32_t b = 0; b < 256; ++b)
                        CheckColour({r, g, b}, tallies[t]);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    CubeTally total;
    for (const CubeTally& tally : tallies)
        total.MergeFrom(tally);
    return total;
}

TEST(ColorCube, EveryColourSurvivesEveryModel)
{
    const CubeTally tally = CheckWholeCube();
    for (int p = 0; p < cPropertyCount; ++p)
        EXPECT_EQ(tally.Properties[p].Failures, 0) << cPropertyNames[p] << " fails, first at "
                                                   << HexColor{tally.Properties[p].FirstFailure};
    std::cout << "worst integer round trip, steps per channel: HSV " << tally.MaxIntTripStep[0]
              << ", HLS " << tally.MaxIntTripStep[1] << ", CMYK " << tally.MaxIntTripStep[2]
              << '\n';
}

} // namespace
