/*
 * Turns a shown colour into the texts of the editors and wraps such texts in the format chosen for
 * copying. EditorTexts makes the numbers and hex strings; ClipboardText picks a format by its
 * stored number and passes the texts it needs to one of the Format functions. Those work on text
 * alone: they neither parse nor check it, so a malformed number is copied as it stands.
 */
#include "colour/MyColorModel.h"

#include <initializer_list>

namespace {

// An empty part still gets its comma, so "255", "" and "0" give "255,,0"; no spaces are added.
std::string JoinedByCommas(std::initializer_list<std::string_view> parts)
{
    std::string text;
    bool first = true;
    for (const std::string_view part : parts) {
        if (!first)
            text += ',';
        text += part;
        first = false;
    }
    return text;
}

std::string Prefixed(std::string_view prefix, std::string_view text)
{
    std::string result(prefix);
    result += text;
    return result;
}

} // namespace

// Only the first character is looked at, so "##FF8000" loses a single "#".
std::string FormatHTMLHash(std::string_view Text, bool WithHash)
{
    // Without this an empty text would come back as a lone "#", and front() on an empty view is
    // undefined.
    if (Text.empty())
        return {};
    const bool hasHash = Text.front() == '#';
    if (WithHash)
        return hasHash ? std::string(Text) : Prefixed("#", Text);
    return std::string(hasHash ? Text.substr(1) : Text);
}

std::string FormatHexDollar(std::string_view Text)
{
    return Prefixed("$", Text);
}

std::string FormatHexZeroX(std::string_view Text)
{
    return Prefixed("0x", Text);
}

std::string FormatRGBBracket(std::string_view R, std::string_view G, std::string_view B)
{
    return "rgb(" + JoinedByCommas({R, G, B}) + ")";
}

std::string FormatRGBABracket(std::string_view R, std::string_view G, std::string_view B)
{
    // The alpha is a fixed 1, so 255, 128 and 0 give "rgba(255,128,0,1)".
    return "rgba(" + JoinedByCommas({R, G, B}) + ",1)";
}

std::string FormatRGBComma(std::string_view R, std::string_view G, std::string_view B)
{
    return JoinedByCommas({R, G, B});
}

std::string FormatHSVComma(std::string_view H, std::string_view S, std::string_view V)
{
    return JoinedByCommas({H, S, V});
}

std::string FormatHLSComma(std::string_view H, std::string_view L, std::string_view S)
{
    return JoinedByCommas({H, L, S});
}

std::string FormatCMYKComma(std::string_view C, std::string_view M, std::string_view Y,
                            std::string_view K)
{
    return JoinedByCommas({C, M, Y, K});
}

TColorEditorTexts EditorTexts(const TShownColor& Shown, bool WebColorWithHash)
{
    using std::to_string;
    // Values are matched to fields by position, so this order must follow the declaration of
    // TColorEditorTexts. The two hex texts differ in byte order: for pure red ColorToHTML gives
    // FF0000 and ColorToHex 0000FF.
    return {to_string(Shown.RGB.R),    to_string(Shown.RGB.G),
            to_string(Shown.RGB.B),    to_string(Shown.HSVInt.H),
            to_string(Shown.HSVInt.S), to_string(Shown.HSVInt.V),
            to_string(Shown.HLS.H),    to_string(Shown.HLS.L),
            to_string(Shown.HLS.S),    to_string(Shown.CMYK.C),
            to_string(Shown.CMYK.M),   to_string(Shown.CMYK.Y),
            to_string(Shown.CMYK.K),   ColorToHTML(Shown.Color, WebColorWithHash),
            ColorToHex(Shown.Color),   ColorToCSS(Shown.Color)};
}

// Values that name no format (0, 10, above 11, or anything negative) copy "#RRGGBB".
std::string ClipboardText(int StoredFormat, const TColorEditorTexts& Editors)
{
    switch (StoredFormat) {
    case cfHTML:
        // WebHex may or may not carry a "#", depending on the setting it was made with, so both
        // HTML formats settle it themselves.
        return FormatHTMLHash(Editors.WebHex, false);
    case cfHexDollar:
        return FormatHexDollar(Editors.Hex);
    case cfHexZeroX:
        return FormatHexZeroX(Editors.Hex);
    case cfRGBBracket:
        return FormatRGBBracket(Editors.RGB_R, Editors.RGB_G, Editors.RGB_B);
    case cfRGBABracket:
        return FormatRGBABracket(Editors.RGB_R, Editors.RGB_G, Editors.RGB_B);
    case cfRGBComma:
        return FormatRGBComma(Editors.RGB_R, Editors.RGB_G, Editors.RGB_B);
    case cfHSVComma:
        return FormatHSVComma(Editors.HSV_H, Editors.HSV_S, Editors.HSV_V);
    case cfHLSComma:
        return FormatHLSComma(Editors.HLS_H, Editors.HLS_L, Editors.HLS_S);
    case cfCMYKComma:
        return FormatCMYKComma(Editors.CMYK_C, Editors.CMYK_M, Editors.CMYK_Y, Editors.CMYK_K);
    default:
        return FormatHTMLHash(Editors.WebHex, true);
    }
}
