// The main window's sixteen editors, one row each: the layout, the event filter, the writes of
// the shown colour and the numeric groups all read them from here.
#include "windows/MainForm.h"

namespace {

using F = TFormMain;
using E = TColorEditorTexts;
constexpr int N = 41; // the width of a numeric editor
constexpr int T = 89; // the width of a text editor
// The text editors have no integer field.
constexpr std::monostate NoRecord;

} // namespace

// Built from a list of its own length, so that a row too few or too many does not compile.
constexpr std::array<TFormMain::TEditorRow, 16> TFormMain::EditorRows = std::to_array<TEditorRow>({
    {&F::Edit_RGB_R, "RGB_R", "R:", nullptr, 424, 137, N, 3, &F::Edit_RGB_Exit,
     &F::Edit_RGB_KeyDown, &E::RGB_R, &TColorRGBInt::R},
    {&F::Edit_RGB_G, "RGB_G", "G:", nullptr, 424, 160, N, 3, &F::Edit_RGB_Exit,
     &F::Edit_RGB_KeyDown, &E::RGB_G, &TColorRGBInt::G},
    {&F::Edit_RGB_B, "RGB_B", "B:", nullptr, 424, 183, N, 3, &F::Edit_RGB_Exit,
     &F::Edit_RGB_KeyDown, &E::RGB_B, &TColorRGBInt::B},
    {&F::Edit_HSV_H, "HSV_H", "H:", "°", 424, 225, N, 3, &F::Edit_HSV_Exit, &F::Edit_HSV_KeyDown,
     &E::HSV_H, &TColorHSVInt::H},
    {&F::Edit_HSV_S, "HSV_S", "S:", "%", 424, 248, N, 3, &F::Edit_HSV_Exit, &F::Edit_HSV_KeyDown,
     &E::HSV_S, &TColorHSVInt::S},
    {&F::Edit_HSV_V, "HSV_V", "V:", "%", 424, 271, N, 3, &F::Edit_HSV_Exit, &F::Edit_HSV_KeyDown,
     &E::HSV_V, &TColorHSVInt::V},
    {&F::Edit_CMYK_C, "CMYK_C", "C:", "%", 504, 122, N, 3, &F::Edit_CMYK_Exit,
     &F::Edit_CMYK_KeyDown, &E::CMYK_C, &TColorCMYKInt::C},
    {&F::Edit_CMYK_M, "CMYK_M", "M:", "%", 504, 145, N, 3, &F::Edit_CMYK_Exit,
     &F::Edit_CMYK_KeyDown, &E::CMYK_M, &TColorCMYKInt::M},
    {&F::Edit_CMYK_Y, "CMYK_Y", "Y:", "%", 504, 168, N, 3, &F::Edit_CMYK_Exit,
     &F::Edit_CMYK_KeyDown, &E::CMYK_Y, &TColorCMYKInt::Y},
    {&F::Edit_CMYK_K, "CMYK_K", "K:", "%", 504, 191, N, 3, &F::Edit_CMYK_Exit,
     &F::Edit_CMYK_KeyDown, &E::CMYK_K, &TColorCMYKInt::K},
    {&F::Edit_HLS_H, "HLS_H", "H:", "°", 504, 225, N, 3, &F::Edit_HLS_Exit, &F::Edit_HLS_KeyDown,
     &E::HLS_H, &TColorHLSInt::H},
    {&F::Edit_HLS_L, "HLS_L", "L:", "%", 504, 248, N, 3, &F::Edit_HLS_Exit, &F::Edit_HLS_KeyDown,
     &E::HLS_L, &TColorHLSInt::L},
    {&F::Edit_HLS_S, "HLS_S", "S:", "%", 504, 271, N, 3, &F::Edit_HLS_Exit, &F::Edit_HLS_KeyDown,
     &E::HLS_S, &TColorHLSInt::S},
    {&F::Edit_WebHex, "WebHex", "HTML:", nullptr, 456, 304, T, 7, &F::Edit_WebHexExit,
     &F::Edit_WebHexKeyPress, &E::WebHex, NoRecord},
    {&F::Edit_Hex, "Hex", "Hex:", nullptr, 456, 328, T, 6, &F::Edit_HexExit, &F::Edit_HexKeyPress,
     &E::Hex, NoRecord},
    {&F::Edit_CSS, "CSS", "R,G,B:", nullptr, 456, 352, T, 13, &F::Edit_CSSExit,
     &F::Edit_CSSKeyPress, &E::CSS, NoRecord},
});
