// The sixteen editors: how the shown colour is written into them, and when a group is
// applied, reverted or stepped.
#include "windows/MainForm.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <utility>
#include <variant>

#include "base/IntegerText.h"
#include "shell/MySettings.h"

namespace {

// A numeric group: the way from its clamped integer record to the current colour. Its editors
// are the rows whose field lies in its record.
template <class TInt, class TFloat>
struct TNumericGroup {
    using TValues = TInt;
    void (*Clamp)(TInt&);
    TFloat (*Scale)(const TInt&);
    void (*Show)(TFormMain&, const TFloat&);
};

constexpr TNumericGroup<TColorRGBInt, TColorRGB> RGBGroup{
    &ClampRGBInt, &RGBIntToRGB,
    [](TFormMain& Form, const TColorRGB& RGB) { Form.ShowColor(RGB, true); }};
constexpr TNumericGroup<TColorHSVInt, TColorHSV> HSVGroup{
    &ClampHSVInt, &HSVIntToHSV, [](TFormMain& Form, const TColorHSV& HSV) { Form.ShowHSV(HSV); }};
constexpr TNumericGroup<TColorHLSInt, TColorHLS> HLSGroup{
    &ClampHLSInt, &HLSIntToHLS, [](TFormMain& Form, const TColorHLS& HLS) { Form.ShowHLS(HLS); }};
constexpr TNumericGroup<TColorCMYKInt, TColorCMYK> CMYKGroup{
    &ClampCMYKInt, &CMYKIntToCMYK,
    [](TFormMain& Form, const TColorCMYK& CMYK) { Form.ShowCMYK(CMYK); }};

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

const TFormMain::TEditorRow* TFormMain::FindEditorRow(const QObject* Editor) const
{
    const auto found =
        std::find_if(EditorRows.begin(), EditorRows.end(),
                     [&](const TEditorRow& Row) { return this->*Row.Field == Editor; });
    return found == EditorRows.end() ? nullptr : &*found;
}

// The same text is not written again: the write would send the caret to the end and drop a
// selection, which repaints the editor, and a drag writes every editor at every move. The limit
// needs no change then, since every write and every edit leave it fitting the text.
void TFormMain::WriteEditor(const TEditorRow& Row, const QString& Text)
{
    QLineEdit& editor = EditorOf(Row);
    if (editor.text() == Text)
        return;
    editor.setMaxLength(std::max(Row.MaxLength, static_cast<int>(Text.size())));
    editor.setText(Text);
}

// A program write may have raised the limit; the user's first edit brings it back, though never
// below the text already there, which is not cut. Setting the limit rewrites the text, which
// would send the caret to the end.
void TFormMain::EditorEdited(const TEditorRow& Row)
{
    QLineEdit& editor = EditorOf(Row);
    const int limit = std::max(Row.MaxLength, static_cast<int>(editor.text().size()));
    if (editor.maxLength() == limit)
        return;
    const int caret = editor.cursorPosition();
    editor.setMaxLength(limit);
    editor.setCursorPosition(caret);
}

// Gives true when the event is consumed.
bool TFormMain::EditorEvent(const TEditorRow& Row, QEvent& Event)
{
    switch (Event.type()) {
    case QEvent::FocusOut: {
        const auto& focus = static_cast<QFocusEvent&>(Event);
        if (LeavesEditor(focus))
            (this->*Row.Exit)();
        else if (focus.reason() == Qt::MenuBarFocusReason)
            FMenuBarFrom = &Row;
        return false;
    }
    case QEvent::KeyPress:
        return (this->*Row.Key)(EditorOf(Row), static_cast<QKeyEvent&>(Event));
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
    const TEditorRow* from = std::exchange(FMenuBarFrom, nullptr);
    if (QApplication::focusWidget() != &EditorOf(*from))
        (this->*from->Exit)();
}

template <class TGroup>
void TFormMain::ApplyNumericGroup(const TGroup& Group)
{
    using TValues = typename TGroup::TValues;
    TValues values;
    for (const TEditorRow& row : EditorRows) {
        const auto* field = std::get_if<int32_t TValues::*>(&row.Record);
        if (field && !ParseIntegerText(EditorOf(row).text().toStdString(), values.**field)) {
            RevertEditors();
            return;
        }
    }
    Group.Clamp(values);
    Group.Show(*this, Group.Scale(values));
}

void TFormMain::ApplyRGBEditors()
{
    ApplyNumericGroup(RGBGroup);
}
void TFormMain::ApplyHSVEditors()
{
    ApplyNumericGroup(HSVGroup);
}
void TFormMain::ApplyHLSEditors()
{
    ApplyNumericGroup(HLSGroup);
}
void TFormMain::ApplyCMYKEditors()
{
    ApplyNumericGroup(CMYKGroup);
}

void TFormMain::WriteEditors(const TShownColor& Shown)
{
    const TColorEditorTexts texts = EditorTexts(Shown, Settings.WebColorWithHash);
    for (const TEditorRow& row : EditorRows)
        WriteEditor(row, QString::fromStdString(texts.*row.Text));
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
    WriteEditor(*FindEditorRow(&Editor), QString::number(stepped));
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
