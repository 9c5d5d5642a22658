#pragma once
// The colour model: records in four models, the exact conversions between them, scaling
// between the floating working form and the integer display form, packing to TColor, the
// text forms of a colour and the averaging of colour lists.
//
// Arithmetic: every intermediate is x87 extended precision (long double) and every named
// value is rounded to a double; integers come from the extended product rounded to nearest,
// ties to even. Exact-halfway colours (177,9,128 has hue 317.5 degrees) depend on this.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// $00BBGGRR: red in bits 0..7, green 8..15, blue 16..23. Bits 24..31 are ignored everywhere.
using TColor = uint32_t;

// Floating working forms. Every field lies in 0..1; a full turn of hue is 1.0. Records compare
// exactly, field by field.
struct TColorRGB {
    double R = 0, G = 0, B = 0;
    bool operator==(const TColorRGB&) const = default;
};
struct TColorHSV {
    double H = 0, S = 0, V = 0;
    bool operator==(const TColorHSV&) const = default;
};
struct TColorHLS {
    double H = 0, L = 0, S = 0;
    bool operator==(const TColorHLS&) const = default;
};
struct TColorCMYK {
    double C = 0, M = 0, Y = 0, K = 0;
    bool operator==(const TColorCMYK&) const = default;
};

// Integer display forms: RGB 0..255; hue 0..360 degrees; the rest 0..100 percent. A record
// filled from user text may hold any value until a Clamp routine has run.
struct TColorRGBInt {
    int32_t R = 0, G = 0, B = 0;
    bool operator==(const TColorRGBInt&) const = default;
};
struct TColorHSVInt {
    int32_t H = 0, S = 0, V = 0;
    bool operator==(const TColorHSVInt&) const = default;
};
struct TColorHLSInt {
    int32_t H = 0, L = 0, S = 0;
    bool operator==(const TColorHLSInt&) const = default;
};
struct TColorCMYKInt {
    int32_t C = 0, M = 0, Y = 0, K = 0;
    bool operator==(const TColorCMYKInt&) const = default;
};

// Model conversions. RGBToHSV and RGBToHLS give H in [0, 1); the conversions to RGB treat a
// hue of 1.0 (360 degrees) as 0.
TColorHSV RGBToHSV(const TColorRGB& c);
TColorRGB HSVToRGB(const TColorHSV& c);
TColorHLS RGBToHLS(const TColorRGB& c);
TColorRGB HLSToRGB(const TColorHLS& c);
TColorCMYK RGBToCMYK(const TColorRGB& c);
TColorRGB CMYKToRGB(const TColorCMYK& c);

// Scaling; none of these clamps.
TColorRGBInt RGBToRGBInt(const TColorRGB& c);
TColorRGB RGBIntToRGB(const TColorRGBInt& c);
TColorHSVInt HSVToHSVInt(const TColorHSV& c);
TColorHSV HSVIntToHSV(const TColorHSVInt& c);
TColorHLSInt HLSToHLSInt(const TColorHLS& c);
TColorHLS HLSIntToHLS(const TColorHLSInt& c);
TColorCMYKInt CMYKToCMYKInt(const TColorCMYK& c);
TColorCMYK CMYKIntToCMYK(const TColorCMYKInt& c);

// Clamping in place; hue is clamped, not wrapped.
void ClampRGBInt(TColorRGBInt& c);
void ClampHSVInt(TColorHSVInt& c);
void ClampHLSInt(TColorHLSInt& c);
void ClampCMYKInt(TColorCMYKInt& c);

// Packing. RGBIntToColor expects channels in 0..255 and gives a zero high byte.
TColorRGBInt ColorToRGBInt(TColor c);
TColor RGBIntToColor(const TColorRGBInt& c);
TColorHSV ColorToHSV(TColor c);
// Runs once per pixel of the spectrum: allocates nothing, stack values only.
TColor HSVToColor(const TColorHSV& c);

// Every form in which a colour is shown (the main window's editors, the picker's labels), from
// one TColorRGB: the integer forms of the exact conversions, the packed colour and the floating
// HSV that the spectrum keeps.
struct TShownColor {
    TColorHSV HSV;
    TColorRGBInt RGB;
    TColorHSVInt HSVInt;
    TColorHLSInt HLS;
    TColorCMYKInt CMYK;
    TColor Color = 0;
};
TShownColor ShownColor(const TColorRGB& c);

// Text forms. Hex digits are written upper case and read in either case.
std::string ColorToHTML(TColor c, bool WithHash); // RRGGBB, optionally "#RRGGBB"
std::string ColorToHex(TColor c); // BBGGRR
std::string ColorToCSS(TColor c); // "R,G,B" in decimal
// Readers write Color only when they return true.
bool HTMLToColor(std::string_view Text, TColor& Color);
bool HexToColor(std::string_view Text, TColor& Color);
bool CSSToColor(std::string_view Text, TColor& Color);

// Clipboard builders: they join the editors' texts and neither parse nor validate.
std::string FormatHTMLHash(std::string_view Text, bool WithHash);
std::string FormatHexDollar(std::string_view Text);
std::string FormatHexZeroX(std::string_view Text);
std::string FormatRGBBracket(std::string_view R, std::string_view G, std::string_view B);
std::string FormatRGBABracket(std::string_view R, std::string_view G, std::string_view B);
std::string FormatRGBComma(std::string_view R, std::string_view G, std::string_view B);
std::string FormatHSVComma(std::string_view H, std::string_view S, std::string_view V);
std::string FormatHLSComma(std::string_view H, std::string_view L, std::string_view S);
std::string FormatCMYKComma(std::string_view C, std::string_view M, std::string_view Y,
                            std::string_view K);

// Clipboard text formats, stored as a one-byte ordinal; 0, 10 and above 11 name no format and
// behave as cfHTMLHash.
enum TColorFormat : uint8_t {
    cfHTML = 1,
    cfHTMLHash = 2,
    cfHexDollar = 3,
    cfHexZeroX = 4,
    cfRGBBracket = 5,
    cfRGBABracket = 6,
    cfRGBComma = 7,
    cfHSVComma = 8,
    cfHLSComma = 9,
    cfCMYKComma = 11,
};

// The texts of the sixteen editors, from which the clipboard text is built.
struct TColorEditorTexts {
    std::string RGB_R, RGB_G, RGB_B;
    std::string HSV_H, HSV_S, HSV_V;
    std::string HLS_H, HLS_L, HLS_S;
    std::string CMYK_C, CMYK_M, CMYK_Y, CMYK_K;
    std::string WebHex, Hex, CSS;
};

// The editors' texts for a colour as the main window writes them: the numbers in decimal, the
// HTML text with a "#" when WebColorWithHash.
TColorEditorTexts EditorTexts(const TShownColor& Shown, bool WebColorWithHash);

// The clipboard text for a stored format value (any value; unknown ones give "#RRGGBB").
std::string ClipboardText(int StoredFormat, const TColorEditorTexts& Editors);

// Averaging of a list of colours (the screen picker's spot).
enum TColorAveragingMethod : uint8_t {
    camArithmeticMean = 0,
    camRootMeanSquare = 1,
};

// Raises Exception "Unknown color averaging method" for a method other than 0 or 1 (before
// looking at the list) and "No colors supplied for color averaging" for an empty list.
// One pass, no allocation; the sums stay extended through the loop.
TColor AverageColorList(TColorAveragingMethod Method, std::span<const TColor> Colors);
