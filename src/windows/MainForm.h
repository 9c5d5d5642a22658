#pragma once
// The main window: the current colour in sixteen editors, the spectrum and two swatches, the
// option check boxes, the "Pick from Screen" button and the main menu.
//
// The current colour is Settings.SelectedColor; every change of it, wherever it starts, goes
// through ShowColor, which rewrites every editor, the active swatch and the pivot.
#include <QEvent>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "colour/MyColorModel.h"
#include "spectrum/SpectrumPivot.h"

class QAction;
class QCheckBox;
class QFocusEvent;
class QFrame;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class TFormAbout;
class TFormScreen;
class TFormSettings;
class TSpectrum;
class TSpectrumBase;

// Posted by the main window to itself at its first showing, handled once that showing is done.
inline constexpr QEvent::Type WM_FIRSTSHOWN = static_cast<QEvent::Type>(1025);

// The windows that the main window's commands open; the start-up creates them after the main
// window and hands them over. None is owned.
struct TMainFormCompanions {
    TFormScreen* FormScreen = nullptr;
    TFormAbout* FormAbout = nullptr;
    TFormSettings* FormSettings = nullptr;
};

class TFormMain : public QWidget {
    Q_OBJECT

public:
    TFormMain();
    // Disconnects the Language menu's event from this window.
    ~TFormMain() override;
    // Runs once, after the window translator: builds the spectrum, shows the restored colour,
    // follows the settings, fills the Language menu and gives the menus their mnemonics.
    void FormCreate();
    void SetCompanions(const TMainFormCompanions& Companions);

    // The one path by which the current colour changes. With UpdatePivot the pivot takes the
    // colour too and calls back into SpectrumChanged, which runs this once more for the colour
    // as the pivot holds it. With the automatic copy on, the clipboard takes the editors' text.
    void ShowColor(const TColorRGB& RGB, bool UpdatePivot);
    void ShowTColor(TColor Color);
    void ShowHSV(const TColorHSV& HSV);
    void ShowHLS(const TColorHLS& HLS);
    void ShowCMYK(const TColorCMYK& CMYK);
    // Throws away whatever was typed by showing Settings.SelectedColor again.
    void RevertEditors();
    // The check boxes and the "#" of the HTML editor follow the settings.
    void ApplySettingsToWindow();
    // The current colour as the editors show it, in Settings.ColorToClipboardFormat.
    void CopyColorToClipboard();

    // The Language menu's event: remembers a code other than the one in force and asks for a
    // restart; the language itself changes at the next start.
    void LanguageSelected(const std::string& LangCode);

    // The whole pick: hide (when the setting asks), capture, the modal picker, the colour on
    // OK, the window back in front. It ends from the event loop where the capture answers late.
    void PickFromScreen();

protected:
    void showEvent(QShowEvent* Event) override;
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    enum class TPlacement { ScreenCenter, Designed };

    // The integer field that a numeric editor shows and that its text fills; the record's type
    // names the editor's group. The text editors have none.
    using TRecordField =
        std::variant<std::monostate, int32_t TColorRGBInt::*, int32_t TColorHSVInt::*,
                     int32_t TColorHLSInt::*, int32_t TColorCMYKInt::*>;
    // One of the sixteen editors: its place, labels and typing limit, the handlers the event
    // filter calls, the editor text it shows and, for a numeric editor, its group and field.
    struct TEditorRow {
        QLineEdit* TFormMain::*Field;
        const char* Name; // the object name after "Edit_", and the labels' after "Label_"
        const char* Caption;
        const char* Unit; // none when null
        int Left, Top, Width;
        int MaxLength;
        void (TFormMain::*Exit)();
        bool (TFormMain::*Key)(QLineEdit& Editor, const QKeyEvent& Key);
        std::string TColorEditorTexts::*Text;
        TRecordField Record;
    };
    // In tab order; MainFormEditorTable.cpp.
    static const std::array<TEditorRow, 16> EditorRows;

    // The controls, positions and tab order of the client area; MainFormLayout.cpp.
    void BuildControls(QWidget& Client);
    void BuildMenus(QMenuBar& Bar);
    void BuildActions();
    void SetTabOrder();
    void ConnectControls();
    const TEditorRow* FindEditorRow(const QObject* Editor) const;
    QLineEdit& EditorOf(const TEditorRow& Row) const { return *(this->*Row.Field); }
    // Program writes are not cut to the typing limit: the limit grows to fit the text.
    void WriteEditor(const TEditorRow& Row, const QString& Text);
    void EditorEdited(const TEditorRow& Row);

    void FormShow();
    void AfterFirstShow();

    void CreateSpectrum();
    void SpectrumChanged(const TColorHSV& HSV);
    void WriteEditors(const TShownColor& Shown);
    void CheckBaseRadio(TSpectrumBaseChannel Base);
    static void SetSwatchColor(QFrame& Swatch, TColor Color);
    static TColor SwatchColor(const QFrame& Swatch);

    // Reads a numeric group's editors and shows the clamped values; a refused text reverts
    // every editor instead.
    template <class TGroup>
    void ApplyNumericGroup(const TGroup& Group);
    bool EditorEvent(const TEditorRow& Row, QEvent& Event);
    void MenuBarFocusOut(const QFocusEvent& Event);
    void ApplyRGBEditors();
    void ApplyHSVEditors();
    void ApplyHLSEditors();
    void ApplyCMYKEditors();
    void ApplyHTMLEditor();
    void ApplyHexEditor();
    void ApplyCSSEditor();
    void ApplyTextEditor(const QLineEdit& Editor, bool (*Reader)(std::string_view, TColor&));
    bool StepEditorValue(QLineEdit& Editor, bool Up);

    bool NumericKeyDown(QLineEdit& Editor, const QKeyEvent& Key, void (TFormMain::*Apply)());
    bool TextKeyPress(const QKeyEvent& Key, void (TFormMain::*Apply)());

    void Edit_RGB_Exit();
    void Edit_HSV_Exit();
    void Edit_HLS_Exit();
    void Edit_CMYK_Exit();
    void Edit_WebHexExit();
    void Edit_HexExit();
    void Edit_CSSExit();
    bool Edit_RGB_KeyDown(QLineEdit& Editor, const QKeyEvent& Key);
    bool Edit_HSV_KeyDown(QLineEdit& Editor, const QKeyEvent& Key);
    bool Edit_HLS_KeyDown(QLineEdit& Editor, const QKeyEvent& Key);
    bool Edit_CMYK_KeyDown(QLineEdit& Editor, const QKeyEvent& Key);
    bool Edit_WebHexKeyPress(QLineEdit& Editor, const QKeyEvent& Key);
    bool Edit_HexKeyPress(QLineEdit& Editor, const QKeyEvent& Key);
    bool Edit_CSSKeyPress(QLineEdit& Editor, const QKeyEvent& Key);

    void RB_Base_HClick(bool Checked);
    void RB_Base_SClick(bool Checked);
    void RB_Base_VClick(bool Checked);
    void Panel_ColorAMouseDown();
    void Panel_ColorBMouseDown();
    void CB_HideOnPickClick(bool Checked);
    void CB_ColorToClipboardClick(bool Checked);

    void BB_ColorScreenClick();
    void ActionSettingsExecute();
    void ActionExitExecute();
    void ActionWebsiteExecute();
    void ActionForumExecute();
    void ActionCheckPickingExecute();
    void ActionVersionHistoryExecute();
    void ActionAboutExecute();

    bool FirstShow = false;
    TPlacement Placement = TPlacement::ScreenCenter;

    QMenuBar* MainMenu = nullptr;
    QMenu* MI_FileMenu = nullptr;
    QMenu* MI_Language = nullptr;
    QMenu* MI_HelpMenu = nullptr;

    QAction* ActionSettings = nullptr;
    QAction* ActionExit = nullptr;
    QAction* ActionWebsite = nullptr;
    QAction* ActionForum = nullptr;
    QAction* ActionCheckPicking = nullptr;
    QAction* ActionVersionHistory = nullptr;
    QAction* ActionAbout = nullptr;

    QPushButton* BB_ColorScreen = nullptr;
    QCheckBox* CB_HideOnPick = nullptr;
    QCheckBox* CB_ColorToClipboard = nullptr;

    QLineEdit* Edit_RGB_R = nullptr;
    QLineEdit* Edit_RGB_G = nullptr;
    QLineEdit* Edit_RGB_B = nullptr;
    QLineEdit* Edit_HSV_H = nullptr;
    QLineEdit* Edit_HSV_S = nullptr;
    QLineEdit* Edit_HSV_V = nullptr;
    QLineEdit* Edit_CMYK_C = nullptr;
    QLineEdit* Edit_CMYK_M = nullptr;
    QLineEdit* Edit_CMYK_Y = nullptr;
    QLineEdit* Edit_CMYK_K = nullptr;
    QLineEdit* Edit_HLS_H = nullptr;
    QLineEdit* Edit_HLS_L = nullptr;
    QLineEdit* Edit_HLS_S = nullptr;
    QLineEdit* Edit_WebHex = nullptr;
    QLineEdit* Edit_Hex = nullptr;
    QLineEdit* Edit_CSS = nullptr;

    QFrame* Panel_Spectrum = nullptr;
    QFrame* Panel_Base = nullptr;
    QRadioButton* RB_Base_H = nullptr;
    QRadioButton* RB_Base_S = nullptr;
    QRadioButton* RB_Base_V = nullptr;
    QFrame* Panel_Swatches = nullptr;
    QFrame* Panel_ColorA = nullptr;
    QFrame* Panel_ColorB = nullptr;

    // The editor whose pending text waits while the menu bar has the keyboard.
    const TEditorRow* FMenuBarFrom = nullptr;

    std::unique_ptr<TSpectrumPivot> FPivot;
    TSpectrum* Spectrum = nullptr;
    TSpectrumBase* SpectrumBase = nullptr;
    bool FActiveSwatchA = true;

    TMainFormCompanions FCompanions;
    bool FPickRunning = false;
};
