/*
 * Checks the conversions between a packed colour and its texts, and the clipboard text built from
 * the editors' contents. One table drives the three text readers through accepted and refused
 * input, and further tests pin the formatters' exact output and feed it back to the readers. The
 * clipboard tests use two sets of editors: real values for orange, compared with the shared table
 * in OrangeClipboardTexts.h, and distinct markers that reveal which editor each field came from.
 */
#include "colour/ColorPrinters.h"
#include "colour/OrangeClipboardTexts.h"

#include <gtest/gtest.h>

namespace {

using Reader = bool (*)(std::string_view, TColor&);

// One text for one reader. The shared Reader signature lets all three parsers run from the same
// table.
struct ReaderCase {
    const char* Name;
    Reader Read;
    std::string_view Text;
    bool Accepted;
    TColor Color; // meaningful only when accepted
};

constexpr TColor cOrange = 0x000080FF; // R=255, G=128, B=0
// Stored in the output before a read. It equals no expected colour in the table, so a reader that
// writes and then refuses is noticed.
constexpr TColor cUntouched = 0x12345678;

// HTML digits run red first, while Hex digits are the packed integer with red in the low byte, so
// "FF8000" is orange to one and 0x00FF8000 to the other. CSS parts accept blanks before a number
// but not after it, and are clamped to 0..255: "300,-5,0" gives R=255, G=0, B=0. Clamping applies
// to what fits a signed 32-bit integer; 2147483648 is one too many and is refused. In "0x80,%1,&1"
// the parts read as 128, 1 and 1, packed as 0x00010180.
const ReaderCase cReaderCases[] = {
    {"HTML", HTMLToColor, "#ff8000", true, cOrange},
    {"HTML", HTMLToColor, "FF8000", true, cOrange},
    {"HTML", HTMLToColor, "ff8000", true, cOrange},
    {"HTML", HTMLToColor, "#FF800", false, 0},
    {"HTML", HTMLToColor, "FF8000 ", false, 0},
    {"HTML", HTMLToColor, "#F80", false, 0},
    {"HTML", HTMLToColor, "", false, 0},
    {"HTML", HTMLToColor, "#FF80000", false, 0},
    {"HTML", HTMLToColor, "##FF800", false, 0},
    {"HTML", HTMLToColor, " FF8000", false, 0},
    {"Hex", HexToColor, "0080FF", true, cOrange},
    {"Hex", HexToColor, "FF8000", true, 0x00FF8000},
    {"Hex", HexToColor, "abcdef", true, 0x00ABCDEF},
    {"Hex", HexToColor, "0080FG", false, 0},
    {"Hex", HexToColor, "#0080F", false, 0},
    {"Hex", HexToColor, "0080F", false, 0},
    {"Hex", HexToColor, "00080FF", false, 0},
    {"CSS", CSSToColor, "255,128,0", true, cOrange},
    {"CSS", CSSToColor, "255, 128, 0", true, cOrange},
    {"CSS", CSSToColor, "\t255,\t128,0", true, cOrange},
    {"CSS", CSSToColor, "255 ,128,0", false, 0},
    {"CSS", CSSToColor, "300,-5,0", true, 0x000000FF},
    {"CSS", CSSToColor, "$FF,0,0", true, 0x000000FF},
    {"CSS", CSSToColor, "0x80,%1,&1", true, 0x00010180},
    {"CSS", CSSToColor, "255,128", false, 0},
    {"CSS", CSSToColor, "1,2,3,4", false, 0},
    {"CSS", CSSToColor, ",1,2", false, 0},
    {"CSS", CSSToColor, "1,,2", false, 0},
    {"CSS", CSSToColor, "1,2,", false, 0},
    {"CSS", CSSToColor, "2147483648,0,0", false, 0},
    {"CSS", CSSToColor, "-2147483648,2147483647,0", true, 0x0000FF00},
};

TEST(ColorText, ReadersAcceptAndRefuse)
{
    for (const ReaderCase& row : cReaderCases) {
        SCOPED_TRACE(testing::Message() << row.Name << " \"" << row.Text << '"');
        TColor color = cUntouched;
        // A wrong verdict ends the test here, since the colour check below depends on which
        // verdict was right.
        ASSERT_EQ(row.Read(row.Text, color), row.Accepted);
        if (row.Accepted)
            EXPECT_EQ(color, row.Color) << HexColor{color} << " instead of " << HexColor{row.Color};
        else
            EXPECT_EQ(color, cUntouched) << "a refused text wrote " << HexColor{color};
    }
}

TEST(ColorText, FormsOfAColour)
{
    EXPECT_EQ(ColorToHTML(cOrange, false), "FF8000");
    EXPECT_EQ(ColorToHTML(cOrange, true), "#FF8000");
    EXPECT_EQ(ColorToHex(cOrange), "0080FF");
    EXPECT_EQ(ColorToCSS(cOrange), "255,128,0");
    EXPECT_EQ(ColorToHTML(0x00FFFFFF, false), "FFFFFF");
    EXPECT_EQ(ColorToHex(0x00FF0000), "FF0000");
    EXPECT_EQ(ColorToCSS(0), "0,0,0");
    // The top byte is not part of the HTML form, which gives R=0C, G=0B, B=0A. The Hex form keeps
    // it and grows to eight digits.
    EXPECT_EQ(ColorToHTML(0x7F0A0B0C, true), "#0C0B0A");
    EXPECT_EQ(ColorToHex(0x7F0A0B0C), "7F0A0B0C");
}

TEST(ColorText, FormattersAndReadersRoundTrip)
{
    // The step adds 7 to red, 3 to green and 1 to blue, plus carries, so all three channels vary
    // and a swapped pair would show. It visits 254 colours, from 0 to 0xFFFDEC.
    for (TColor c = 0; c <= 0xFFFFFF; c += 0x010307) {
        SCOPED_TRACE(testing::Message() << HexColor{c});
        TColor read = cUntouched;
        ASSERT_TRUE(HTMLToColor(ColorToHTML(c, true), read));
        EXPECT_EQ(read, c);
        ASSERT_TRUE(HTMLToColor(ColorToHTML(c, false), read));
        EXPECT_EQ(read, c);
        ASSERT_TRUE(HexToColor(ColorToHex(c), read));
        EXPECT_EQ(read, c);
        ASSERT_TRUE(CSSToColor(ColorToCSS(c), read));
        EXPECT_EQ(read, c);
    }
}

TEST(ColorText, HashFormatterLooksAtTheFirstCharacterOnly)
{
    // Just one '#' is removed, so a doubled one leaves a single '#'. An empty text stays empty
    // even when a hash is asked for, and an existing '#' is not doubled.
    EXPECT_EQ(FormatHTMLHash("##FF8000", false), "#FF8000");
    EXPECT_EQ(FormatHTMLHash("", false), "");
    EXPECT_EQ(FormatHTMLHash("", true), "");
    EXPECT_EQ(FormatHTMLHash("FF8000", true), "#FF8000");
    EXPECT_EQ(FormatHTMLHash("#FF8000", true), "#FF8000");
    EXPECT_EQ(FormatHTMLHash("#FF8000", false), "FF8000");
}

// The editors as the main window fills them for R=255, G=128, B=0.
TColorEditorTexts OrangeEditors()
{
    // Designated initialisers must follow the declaration order of the members. WebHex carries a
    // '#', so the plain HTML format has to strip it. The CSS text matches no expected row and
    // would stand out if it were copied.
    return {.RGB_R = "255",
            .RGB_G = "128",
            .RGB_B = "0",
            .HSV_H = "30",
            .HSV_S = "100",
            .HSV_V = "100",
            .HLS_H = "30",
            .HLS_L = "50",
            .HLS_S = "100",
            .CMYK_C = "0",
            .CMYK_M = "50",
            .CMYK_Y = "100",
            .CMYK_K = "0",
            .WebHex = "#FF8000",
            .Hex = "0080FF",
            .CSS = "css is never copied"};
}

TEST(ColorText, ClipboardTextOfEveryStoredFormat)
{
    const TColorEditorTexts editors = OrangeEditors();
    for (const TClipboardTextRow& row : OrangeClipboardTexts) {
        SCOPED_TRACE(int(row.Format));
        EXPECT_EQ(ClipboardText(row.Format, editors), row.Text);
    }
    // These reach ClipboardText as raw integers, the way a stored setting could hold them, and all
    // must give "#FF8000".
    for (const int storedValue : {0, 10, 12, 255, -1}) {
        SCOPED_TRACE(storedValue);
        EXPECT_EQ(ClipboardText(storedValue, editors), OrangeClipboardText(cfHTMLHash))
            << "a value that names no format behaves as HTML with #";
    }
}

TEST(ColorText, ClipboardTextTakesEachFieldFromItsOwnEditor)
{
    // Orange repeats values, such as 100 for both HSV_S and HSV_V, so a swapped pair could pass
    // the test above. Here each editor holds its own marker, with case separating the HSV letters
    // from the HLS ones.
    const TColorEditorTexts editors{.RGB_R = "r",
                                    .RGB_G = "g",
                                    .RGB_B = "b",
                                    .HSV_H = "h",
                                    .HSV_S = "s",
                                    .HSV_V = "v",
                                    .HLS_H = "H",
                                    .HLS_L = "L",
                                    .HLS_S = "S",
                                    .CMYK_C = "c",
                                    .CMYK_M = "m",
                                    .CMYK_Y = "y",
                                    .CMYK_K = "k",
                                    .WebHex = "web",
                                    .Hex = "hex",
                                    .CSS = "css"};
    EXPECT_EQ(ClipboardText(cfHTML, editors), "web");
    // The marker has no '#', so this covers adding one, where the orange editors cover removing
    // and keeping it.
    EXPECT_EQ(ClipboardText(cfHTMLHash, editors), "#web");
    EXPECT_EQ(ClipboardText(cfHexZeroX, editors), "0xhex");
    // The alpha of 1 is a constant, as no editor supplies it.
    EXPECT_EQ(ClipboardText(cfRGBABracket, editors), "rgba(r,g,b,1)");
    EXPECT_EQ(ClipboardText(cfHSVComma, editors), "h,s,v");
    EXPECT_EQ(ClipboardText(cfHLSComma, editors), "H,L,S");
    EXPECT_EQ(ClipboardText(cfCMYKComma, editors), "c,m,y,k");
}

} // namespace
