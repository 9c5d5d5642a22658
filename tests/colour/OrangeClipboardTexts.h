#pragma once
// The clipboard text of each of the ten formats for orange, R 255, G 128, B 0: the one table of
// them, for the colour layer's test of every format and the main window's test of the copy.
#include "colour/MyColorModel.h"

#include <string>

struct TClipboardTextRow {
    TColorFormat Format;
    const char* Text;
};

inline constexpr TClipboardTextRow OrangeClipboardTexts[] = {
    {cfHTML, "FF8000"},
    {cfHTMLHash, "#FF8000"},
    {cfHexDollar, "$0080FF"},
    {cfHexZeroX, "0x0080FF"},
    {cfRGBBracket, "rgb(255,128,0)"},
    {cfRGBABracket, "rgba(255,128,0,1)"},
    {cfRGBComma, "255,128,0"},
    {cfHSVComma, "30,100,100"},
    {cfHLSComma, "30,50,100"},
    {cfCMYKComma, "0,50,100,0"},
};

inline std::string OrangeClipboardText(TColorFormat Format)
{
    for (const TClipboardTextRow& row : OrangeClipboardTexts) {
        if (row.Format == Format)
            return row.Text;
    }
    return {};
}
