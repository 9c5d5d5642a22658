// The sixteen editors: how the shown colour is written into them, and when a group is
// applied, reverted or stepped.
#include "windows/MainForm.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <array>
#include <utility>

#include "base/IntegerText.h"
#include "shell/MySettings.h"

namespace {

// A numeric group: its editors in table order, the record field each one shows and fills, the
// record of the shown colour they come from, and the way from the clamped record to the
// current colour.
template <class TInt, class TFloat, size_t Count>
struct TNumericGroup {
    using TValues = TInt;
    std::array<QLineEdit * TFormMain::*, Count> Editors;
    std::array<int32_t TInt::*, Count> Fields;
    TInt TShownColor::*Shown;
    void (*Clamp)(TInt&);
    TFloat (*Scale)(const TInt&);
    void (*Show)(TFormMain&, const TFloat&);
};

// Focus that moves to another window, to a menu or to the menu bar (Alt alone, or a menu
// closed with Escape) is not the user leaving the editor: the text stays pending.
bool LeavesEditor(const QFocusEvent& Event)
{
    switch (Event.reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return false;
    default:
        return true;
    }
}

bool IsEnterKey(int Key)
{
    return Key == Qt::Key_Return || Key == Qt::Key_Enter;
}

} // namespace

struct TFormMain::TNumericGroups {
    using F = TFormMain;
    static constexpr TNumericGroup<TColorRGBInt, TColorRGB, 3> RGB{
        {&F::Edit_RGB_R, &F::Edit_RGB_G, &F::Edit_RGB_B},
        {&TColorRGBInt::R, &TColorRGBInt::G, &TColorRGBInt::B},
        &TShownColor::RGB,
        &ClampRGBInt,
        &RGBIntToRGB,
        [](TFormMain& Form, const TColorRGB& RGB) { Form.ShowColor(RGB, true); }};
    static constexpr TNumericGroup<TColorHSVInt, TColorHSV, 3> HSV{
        {&F::Edit_HSV_H, &F::Edit_HSV_S, &F::Edit_HSV_V},
        {&TColorHSVInt::H, &TColorHSVInt::S, &TColorHSVInt::V},
        &TShownColor::HSVInt,
        &ClampHSVInt,
        &HSVIntToHSV,
        [](TFormMain& Form, const TColorHSV& HSV) { Form.ShowHSV(HSV); }};
    static constexpr TNumericGroup<TColorHLSInt, TColorHLS, 3> HLS{
        {&F::Edit_HLS_H, &F::Edit_HLS_L, &F::Edit_HLS_S},
        {&TColorHLSInt::H, &TColorHLSInt::L, &TColorHLSInt::S},
        &TShownColor::HLS,
        &ClampHLSInt,
        &HLSIntToHLS,
        [](TFormMain& Form, const TColorHLS& HLS) { Form.ShowHLS(HLS); }};
    static constexpr TNumericGroup<TColorCMYKInt, TColorCMYK, 4> CMYK{
        {&F::Edit_CMYK_C, &F::Edit_CMYK_M, &F::Edit_CMYK_Y, &F::Edit_CMYK_K},
        {&TColorCMYKInt::C, &TColorCMYKInt::M, &TColorCMYKInt::Y, &TColorCMYKInt::K},
        &TShownColor::CMYK,
        &ClampCMYKInt,
        &CMYKIntToCMYK,
        [](TFormMain& Form, const TColorCMYK& CMYK) { Form.ShowCMYK(CMYK); }};
};

const TFormMain::TEditorBinding* TFormMain::FindBinding(const QObject* Editor) const
{
    const auto found =
        std::find_if(EditorBindings.begin(), EditorBindings.end(),
                     [Editor](const TEditorBinding& b) { return b.Editor == Editor; });
    return found == EditorBindings.end() ? nullptr : &*found;
}

void TFormMain::WriteEditor(QLineEdit& Editor, const QString& Text)
{
    Editor.setMaxLength(std::max(FindBinding(&Editor)->MaxLength, static_cast<int>(Text.size())));
    Editor.setText(Text);
}

// A program write may have raised the limit; the user's first edit brings it back, though never
// below the text already there, which is not cut. Setting the limit rewrites the text, which
// would send the caret to the end.
void TFormMain::EditorEdited(QLineEdit& Editor)
{
    const int limit =
        std::max(FindBinding(&Editor)->MaxLength, static_cast<int>(Editor.text().size()));
    if (Editor.maxLength() == limit)
        return;
    const int caret = Editor.cursorPosition();
    Editor.setMaxLength(limit);
    Editor.setCursorPosition(caret);
}

// Gives true when the event is consumed.
bool TFormMain::EditorEvent(const TEditorBinding& Binding, QEvent& Event)
{
    switch (Event.type()) {
    case QEvent::FocusOut: {
        const auto& focus = static_cast<QFocusEvent&>(Event);
        if (LeavesEditor(focus))
            (this->*Binding.Exit)();
        else if (focus.reason() == Qt::MenuBarFocusReason)
            FMenuBarFrom = &Binding;
        return false;
    }
    case QEvent::KeyPress:
        return (this->*Binding.Key)(*Binding.Editor, static_cast<QKeyEvent&>(Event));
    default:
        return false;
    }
}

// The menu bar gives the keyboard back to the editor it took it from (Escape, or a command
// chosen), which then still holds its text; going from the bar to any other control is
// leaving the editor. Menus and other windows opened from the bar do not count.
void TFormMain::MenuBarFocusOut(const QFocusEvent& Event)
{
    if (!FMenuBarFrom || Event.reason() == Qt::PopupFocusReason ||
        Event.reason() == Qt::ActiveWindowFocusReason)
        return;
    const TEditorBinding* from = std::exchange(FMenuBarFrom, nullptr);
    if (QApplication::focusWidget() != from->Editor)
        (this->*from->Exit)();
}

template <class TGroup>
void TFormMain::ApplyNumericGroup(const TGroup& Group)
{
    typename TGroup::TValues values;
    for (size_t i = 0; i < Group.Editors.size(); ++i) {
        const std::string text = (this->*Group.Editors[i])->text().toStdString();
        if (!ParseIntegerText(text, values.*Group.Fields[i])) {
            RevertEditors();
            return;
        }
    }
    Group.Clamp(values);
    Group.Show(*this, Group.Scale(values));
}

void TFormMain::ApplyRGBEditors()
{
    ApplyNumericGroup(TNumericGroups::RGB);
}
void TFormMain::ApplyHSVEditors()
{
    ApplyNumericGroup(TNumericGroups::HSV);
}
void TFormMain::ApplyHLSEditors()
{
    ApplyNumericGroup(TNumericGroups::HLS);
}
void TFormMain::ApplyCMYKEditors()
{
    ApplyNumericGroup(TNumericGroups::CMYK);
}

template <class TGroup>
void TFormMain::WriteNumericGroup(const TGroup& Group, const TShownColor& Shown)
{
    for (size_t i = 0; i < Group.Editors.size(); ++i)
        WriteEditor(*(this->*Group.Editors[i]),
                    QString::number((Shown.*Group.Shown).*Group.Fields[i]));
}

void TFormMain::WriteEditors(const TShownColor& Shown)
{
    WriteNumericGroup(TNumericGroups::RGB, Shown);
    WriteNumericGroup(TNumericGroups::HLS, Shown);
    WriteNumericGroup(TNumericGroups::HSV, Shown);
    WriteNumericGroup(TNumericGroups::CMYK, Shown);
    WriteEditor(*Edit_WebHex,
                QString::fromStdString(ColorToHTML(Shown.Color, Settings.WebColorWithHash)));
    WriteEditor(*Edit_Hex, QString::fromStdString(ColorToHex(Shown.Color)));
    WriteEditor(*Edit_CSS, QString::fromStdString(ColorToCSS(Shown.Color)));
}

bool TFormMain::NumericKeyDown(QLineEdit& Editor, const QKeyEvent& Key, void (TFormMain::*Apply)())
{
    if (IsEnterKey(Key.key()))
        (this->*Apply)();
    else if (Key.key() == Qt::Key_Escape)
        RevertEditors();
    else if (Key.key() == Qt::Key_Up || Key.key() == Qt::Key_Down)
        return StepEditorValue(Editor, Key.key() == Qt::Key_Up);
    return false;
}

// The text editors react to characters: 13 applies, 27 reverts.
bool TFormMain::TextKeyPress(const QKeyEvent& Key, void (TFormMain::*Apply)())
{
    const QString text = Key.text();
    if (text == QLatin1String("\r"))
        (this->*Apply)();
    else if (text == QLatin1String("\x1b"))
        RevertEditors();
    return false;
}

bool TFormMain::StepEditorValue(QLineEdit& Editor, bool Up)
{
    int32_t value = 0;
    if (!ParseIntegerText(Editor.text().toStdString(), value))
        return false;
    // No clamping here: a value stepped out of range is clamped when its group is applied.
    const int64_t stepped = static_cast<int64_t>(value) + (Up ? 1 : -1);
    // The caret keeps its place; one at the end stays at the end of a longer or shorter text.
    const int caret = Editor.cursorPosition();
    const bool atEnd = caret == Editor.text().size();
    WriteEditor(Editor, QString::number(stepped));
    const int length = static_cast<int>(Editor.text().size());
    Editor.setCursorPosition(atEnd ? length : std::min(caret, length));
    return true;
}

void TFormMain::ApplyTextEditor(const QLineEdit& Editor, bool (*Reader)(std::string_view, TColor&))
{
    TColor color = 0;
    if (Reader(Editor.text().toStdString(), color))
        ShowTColor(color);
    else
        RevertEditors();
}

void TFormMain::ApplyHTMLEditor()
{
    ApplyTextEditor(*Edit_WebHex, &HTMLToColor);
}
void TFormMain::ApplyHexEditor()
{
    ApplyTextEditor(*Edit_Hex, &HexToColor);
}
void TFormMain::ApplyCSSEditor()
{
    ApplyTextEditor(*Edit_CSS, &CSSToColor);
}

void TFormMain::Edit_RGB_Exit()
{
    ApplyRGBEditors();
}
void TFormMain::Edit_HSV_Exit()
{
    ApplyHSVEditors();
}
void TFormMain::Edit_HLS_Exit()
{
    ApplyHLSEditors();
}
void TFormMain::Edit_CMYK_Exit()
{
    ApplyCMYKEditors();
}
void TFormMain::Edit_WebHexExit()
{
    ApplyHTMLEditor();
}
void TFormMain::Edit_HexExit()
{
    ApplyHexEditor();
}
void TFormMain::Edit_CSSExit()
{
    ApplyCSSEditor();
}

bool TFormMain::Edit_RGB_KeyDown(QLineEdit& Editor, const QKeyEvent& Key)
{
    return NumericKeyDown(Editor, Key, &TFormMain::ApplyRGBEditors);
}

bool TFormMain::Edit_HSV_KeyDown(QLineEdit& Editor, const QKeyEvent& Key)
{
    return NumericKeyDown(Editor, Key, &TFormMain::ApplyHSVEditors);
}

bool TFormMain::Edit_HLS_KeyDown(QLineEdit& Editor, const QKeyEvent& Key)
{
    return NumericKeyDown(Editor, Key, &TFormMain::ApplyHLSEditors);
}

bool TFormMain::Edit_CMYK_KeyDown(QLineEdit& Editor, const QKeyEvent& Key)
{
    return NumericKeyDown(Editor, Key, &TFormMain::ApplyCMYKEditors);
}

bool TFormMain::Edit_WebHexKeyPress(QLineEdit&, const QKeyEvent& Key)
{
    return TextKeyPress(Key, &TFormMain::ApplyHTMLEditor);
}

bool TFormMain::Edit_HexKeyPress(QLineEdit&, const QKeyEvent& Key)
{
    return TextKeyPress(Key, &TFormMain::ApplyHexEditor);
}

bool TFormMain::Edit_CSSKeyPress(QLineEdit&, const QKeyEvent& Key)
{
    return TextKeyPress(Key, &TFormMain::ApplyCSSEditor);
}
