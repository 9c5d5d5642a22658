/*
 * Plays key presses and mouse clicks into the settings dialog and compares the global Settings
 * with what they should then hold. Most tests follow one path: Store puts a triple into Settings,
 * Show opens the form on it, input is sent to the control named or in focus, and Stored reads the
 * triple back. Store has to come before Show, since the controls are expected to match the values
 * present at the showing. Settings outlives a single showing, so loops that depend on a starting
 * value store it again on each pass.
 */
#include "windows/SettingsForm.h"

#include "colour/MyColorModel.h"
#include "shell/MySettings.h"
#include "windows/DialogPlacementTests.h"
#include "windows/LayoutInvariants.h"
#include "windows/ShippedLanguages.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

namespace {

// The three settings are compared as one value, so a test that changes one of them also catches an
// unwanted write to the other two. The order of the fields is the order in the braces passed to
// Store.
struct TDialogSettings {
    uint8_t Format;
    bool WithHash;
    int32_t SpotSize;
    bool operator==(const TDialogSettings&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. The format goes through int because a uint8_t is streamed as a character: 10 would print
// as a line break.
void PrintTo(const TDialogSettings& s, std::ostream* os)
{
    *os << "{format " << int(s.Format) << ", hash " << s.WithHash << ", spot " << s.SpotSize << "}";
}

// Writes only the global, not the controls of a form already on view.
void Store(const TDialogSettings& s)
{
    Settings.ColorToClipboardFormat = s.Format;
    Settings.WebColorWithHash = s.WithHash;
    Settings.PickerSpotSize = s.SpotSize;
}

TDialogSettings Stored()
{
    return {Settings.ColorToClipboardFormat, Settings.WebColorWithHash, Settings.PickerSpotSize};
}

class SettingsFormTest : public TDialogRig<TFormSettings> {
protected:
    // Returns the object name of the first checked button at any depth below the form, or an empty
    // string when none is checked, which then fails the comparison with a name. Being static, it
    // needs no captured fixture inside a lambda.
    static QString CheckedRadio()
    {
        for (const QRadioButton* button : Form->findChildren<QRadioButton*>())
            if (button->isChecked())
                return button->objectName();
        return {};
    }
    // The form's own focusWidget is used because it remembers the focused child even while the
    // window is not active. With no such child the form itself receives the key.
    static QWidget* Focused() { return Form->focusWidget() ? Form->focusWidget() : Form; }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Settings, DialogPlacement, TFormSettings);

TEST_F(SettingsFormTest, WindowAndControlsAsDesigned)
{
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Settings"));
    EXPECT_EQ(Form->size(), QSize(321, 288));
    // Equal limits mean that the user cannot resize the window.
    EXPECT_EQ(Form->minimumSize(), Form->maximumSize());
    // The mask covers both buttons, so either one alone fails the check.
    EXPECT_FALSE(Form->windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    auto* group = Control<QGroupBox>("GB_ColorFormat");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QStringLiteral("Color format to copy into clipboard:"));
    const struct {
        const char* Name;
        const char* Caption;
    } radios[] = {
        {"RB_ColorFormat_HTML", "HTML"},
        {"RB_ColorFormat_HTML_Hash", "HTML with #"},
        {"RB_ColorFormat_Hex_Dollar", "HEX with $"},
        {"RB_ColorFormat_Hex_ZeroX", "HEX with 0x"},
        {"RB_ColorFormat_RGB_Comma", "R,G,B"},
        {"RB_ColorFormat_HSV_Comma", "H,S,V"},
        {"RB_ColorFormat_HLS_Comma", "H,L,S"},
        {"RB_ColorFormat_CMYK_Comma", "C,M,Y,K"},
        {"RB_ColorFormat_RGB_Bracket", "rgb(x,x,x)"},
        {"RB_ColorFormat_RGBA_Bracket", "rgba(x,x,x,1)"},
    };
    for (const auto& r : radios) {
        SCOPED_TRACE(r.Name);
        auto* button = Control<QRadioButton>(r.Name);
        ASSERT_NE(button, nullptr);
        // Radio buttons by default exclude one another only among children of the same parent; one
        // placed elsewhere could stay checked beside another.
        EXPECT_EQ(button->parentWidget(), group);
        EXPECT_EQ(button->text(), QString::fromUtf8(r.Caption));
    }

    EXPECT_EQ(Control<QCheckBox>("CB_WebColorWithHash")->text(),
              QStringLiteral("Display HTML color with hash symbol (#)"));
    EXPECT_EQ(Control<QLabel>("Label_PickerSpotSize")->text(),
              QStringLiteral("Color picker spot size:"));
    EXPECT_FALSE(Control<QComboBox>("ComboBox_PickerSpotSize")->isEditable());
}

// In every language the controls lie apart inside the window and the group, as wide as their
// captions.
TEST(SettingsFormLayout, ControlsLieApartAndFitTheirCaptionsInEveryLanguage)
{
    for (const TShippedLanguage& language : ShippedLanguages) {
        SCOPED_TRACE(language.Name);
        // The temporary form lives until the end of this statement, long enough for the checks.
        // The translation is already removed by then, so the form is measured with the texts it
        // received at creation.
        ExpectTidyLayout(*CreateFormIn<TFormSettings>(language), {"GB_ColorFormat"});
    }
}

// Tab goes down the window, from the format group to the check box and the spot sizes (their
// label is no stop), and round to the group again.
TEST_F(SettingsFormTest, TabGoesDownTheWindowAndRound)
{
    Store({cfHTMLHash, true, 1});
    Show();
    std::vector<std::string> stops;
    // Three stops need four rounds: each records the focus before pressing Tab, so the fourth
    // entry shows where the third Tab led, back to the first stop.
    for (int i = 0; i < 4; ++i) {
        stops.push_back(Focused()->objectName().toStdString());
        QTest::keyClick(Focused(), Qt::Key_Tab);
    }
    EXPECT_EQ(stops,
              (std::vector<std::string>{"RB_ColorFormat_HTML_Hash", "CB_WebColorWithHash",
                                        "ComboBox_PickerSpotSize", "RB_ColorFormat_HTML_Hash"}));
}

TEST_F(SettingsFormTest, SpotSizesAreFilledOnceWithTheirValues)
{
    Show();
    // The second showing is the point of the test: a list appended to at each showing would hold
    // 10 entries instead of 5.
    Form->hide();
    Show();
    auto* combo = Control<QComboBox>("ComboBox_PickerSpotSize");
    ASSERT_EQ(combo->count(), 5);
    for (int i = 0; i < combo->count(); ++i) {
        const int size = PickerSpotSizes[i];
        // One arg call replaces both markers, so size 5 gives "5x5".
        EXPECT_EQ(combo->itemText(i), QStringLiteral("%1x%1").arg(size));
        EXPECT_EQ(combo->itemData(i).toInt(), size);
    }
}

TEST_F(SettingsFormTest, EscapeWithNothingTouchedKeepsAllThreeSettings)
{
    // The last three rows give the format as a bare number, and for 10, 0 and 255 alike the form
    // shows RB_ColorFormat_HTML_Hash. The number itself must still survive opening and closing.
    const struct {
        TDialogSettings Settings;
        const char* Radio;
        const char* Spot;
    } cases[] = {
        {{cfRGBBracket, true, 5}, "RB_ColorFormat_RGB_Bracket", "5x5"},
        {{cfCMYKComma, false, 9}, "RB_ColorFormat_CMYK_Comma", "9x9"},
        {{cfHTML, true, 1}, "RB_ColorFormat_HTML", "1x1"},
        {{10, false, 3}, "RB_ColorFormat_HTML_Hash", "3x3"},
        {{0, true, 7}, "RB_ColorFormat_HTML_Hash", "7x7"},
        {{255, false, 1}, "RB_ColorFormat_HTML_Hash", "1x1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Settings));
        Store(c.Settings);
        Show();
        EXPECT_EQ(CheckedRadio().toStdString(), c.Radio);
        EXPECT_EQ(Control<QComboBox>("ComboBox_PickerSpotSize")->currentText(),
                  QString::fromLatin1(c.Spot));
        EXPECT_EQ(Control<QCheckBox>("CB_WebColorWithHash")->isChecked(), c.Settings.WithHash);
        QTest::keyClick(Focused(), Qt::Key_Escape);
        EXPECT_FALSE(Form->isVisible());
        // Fails if filling the controls or closing the form writes anything back, such as the
        // fallback button's format in place of 255.
        EXPECT_EQ(Stored(), c.Settings);
    }
}

TEST_F(SettingsFormTest, StoredFormatTenStaysUntilAControlChanges)
{
    Store({10, true, 3});
    Show();
    EXPECT_EQ(CheckedRadio(), QStringLiteral("RB_ColorFormat_HTML_Hash"));
    Form->hide();
    Show();
    EXPECT_EQ(Stored(), (TDialogSettings{10, true, 3}));
    // A click on the check box stores the state of the other controls too: the hash goes from true
    // to false, and the 10 gives way to the format of the button shown as checked.
    QTest::mouseClick(Control<QCheckBox>("CB_WebColorWithHash"), Qt::LeftButton);
    EXPECT_EQ(Stored(), (TDialogSettings{cfHTMLHash, false, 3}));
}

TEST_F(SettingsFormTest, ChoosingSevenBySevenChangesOnlyTheSpotSize)
{
    Store({cfHSVComma, false, 1});
    Show();
    auto* combo = Control<QComboBox>("ComboBox_PickerSpotSize");
    combo->setFocus();
    // Three steps from 1x1, the first entry, reach the fourth, 7x7.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), QStringLiteral("7x7"));
    EXPECT_EQ(Stored(), (TDialogSettings{cfHSVComma, false, 7}));
    EXPECT_TRUE(Form->isVisible());
}

TEST_F(SettingsFormTest, ChoosingCMYKThenEscapeKeepsCMYK)
{
    Store({cfHTMLHash, true, 1});
    Show();
    QTest::mouseClick(Control<QRadioButton>("RB_ColorFormat_CMYK_Comma"), Qt::LeftButton);
    // Checked before Escape to show that the click itself writes the setting; the same check
    // afterwards shows that Escape does not undo it.
    EXPECT_EQ(Stored(), (TDialogSettings{cfCMYKComma, true, 1}));
    QTest::keyClick(Focused(), Qt::Key_Escape);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Stored(), (TDialogSettings{cfCMYKComma, true, 1}));
}

TEST_F(SettingsFormTest, ArrowKeysInTheGroupWriteTheFormat)
{
    Store({cfHTML, true, 1});
    Show();
    auto* html = Control<QRadioButton>("RB_ColorFormat_HTML");
    html->setFocus();
    QTest::keyClick(html, Qt::Key_Down);
    EXPECT_EQ(CheckedRadio(), QStringLiteral("RB_ColorFormat_HTML_Hash"));
    EXPECT_EQ(Stored(), (TDialogSettings{cfHTMLHash, true, 1}));
}

// The group is one stop of the focus chain, entered on its checked button, so that Space in a
// freshly opened dialog changes nothing.
TEST_F(SettingsFormTest, FocusEntersTheFormatGroupOnTheCheckedButton)
{
    Store({cfHSVComma, true, 1});
    Show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form));
    EXPECT_EQ(Focused()->objectName().toStdString(), "RB_ColorFormat_HSV_Comma");
    // Space on a button that is already checked leaves it so. Had the focus entered on another
    // button, Space would have checked that one and changed the format.
    QTest::keyClick(Focused(), Qt::Key_Space);
    EXPECT_EQ(Stored(), (TDialogSettings{cfHSVComma, true, 1}));

    // The group is entered from both sides: backwards from the check box after it, and forwards
    // from the spot sizes, where the chain wraps round.
    const struct {
        const char* From;
        Qt::Key Key;
    } entries[] = {
        {"CB_WebColorWithHash", Qt::Key_Backtab},
        {"ComboBox_PickerSpotSize", Qt::Key_Tab},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.From);
        Control<QWidget>(e.From)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Focused(), e.Key);
        EXPECT_EQ(Focused()->objectName().toStdString(), "RB_ColorFormat_HSV_Comma");
    }
    // Leaving the group forwards skips its other buttons.
    QTest::keyClick(Focused(), Qt::Key_Tab);
    EXPECT_EQ(Focused()->objectName().toStdString(), "CB_WebColorWithHash");
}

// The arrows follow the order of the list (down the first column, then down the second), not
// the places on the screen, and go round at its ends.
TEST_F(SettingsFormTest, ArrowsMoveInTheListsOrder)
{
    // Right acts as Down and Left as Up. The last two rows cross the ends: Down from RGBA_Bracket
    // reaches HTML, and Left from HTML returns to RGBA_Bracket.
    const struct {
        const char* From;
        Qt::Key Key;
        const char* To;
        uint8_t Format;
    } moves[] = {
        {"RB_ColorFormat_HTML_Hash", Qt::Key_Right, "RB_ColorFormat_Hex_Dollar", cfHexDollar},
        {"RB_ColorFormat_RGB_Comma", Qt::Key_Down, "RB_ColorFormat_HSV_Comma", cfHSVComma},
        {"RB_ColorFormat_HSV_Comma", Qt::Key_Left, "RB_ColorFormat_RGB_Comma", cfRGBComma},
        {"RB_ColorFormat_HLS_Comma", Qt::Key_Up, "RB_ColorFormat_HSV_Comma", cfHSVComma},
        {"RB_ColorFormat_RGBA_Bracket", Qt::Key_Down, "RB_ColorFormat_HTML", cfHTML},
        {"RB_ColorFormat_HTML", Qt::Key_Left, "RB_ColorFormat_RGBA_Bracket", cfRGBABracket},
    };
    Show();
    for (const auto& m : moves) {
        SCOPED_TRACE(std::string(m.From) + " -> " + m.To);
        auto* from = Control<QRadioButton>(m.From);
        // click() checks the starting button whatever the previous move left behind, but does not
        // move the focus, hence the separate setFocus.
        from->click();
        from->setFocus();
        QTest::keyClick(from, m.Key);
        EXPECT_EQ(Focused()->objectName().toStdString(), m.To);
        EXPECT_EQ(CheckedRadio().toStdString(), m.To);
        EXPECT_EQ(Settings.ColorToClipboardFormat, m.Format);
    }
}

TEST_F(SettingsFormTest, EnterClosesAcceptedAndKeepsTheChanges)
{
    // The main Return key and the keypad's Enter are different key codes in Qt, so each gets a
    // pass.
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Return, Qt::NoModifier},
                                         std::pair{Qt::Key_Enter, Qt::KeypadModifier}}) {
        SCOPED_TRACE(key);
        // Without this reset the second pass would start with cfHexZeroX already stored, and its
        // click would prove nothing.
        Store({cfHTMLHash, true, 1});
        Show();
        QTest::mouseClick(Control<QRadioButton>("RB_ColorFormat_Hex_ZeroX"), Qt::LeftButton);
        QTest::keyClick(Focused(), key, modifiers);
        EXPECT_FALSE(Form->isVisible());
        EXPECT_EQ(Form->result(), QDialog::Accepted);
        EXPECT_EQ(Stored(), (TDialogSettings{cfHexZeroX, true, 1}));
    }
}

TEST_F(SettingsFormTest, ModalShowEndsOnEscapeWithTheChangesKept)
{
    Store({cfRGBComma, true, 9});
    // exec() does not return until the dialog closes, so the input is queued first and runs from
    // the dialog's own event loop. The Escape in it is what lets exec() return.
    QTimer::singleShot(0, [] {
        QTest::mouseClick(Control<QRadioButton>("RB_ColorFormat_HLS_Comma"), Qt::LeftButton);
        QTest::keyClick(Focused(), Qt::Key_Escape);
    });
    EXPECT_EQ(Form->exec(), QDialog::Rejected);
    EXPECT_EQ(Stored(), (TDialogSettings{cfHLSComma, true, 9}));
}

TEST_F(SettingsFormTest, SpotSizeOutsideTheListSelectsTheFirstWithoutWriting)
{
    // 4 is not among the sizes offered: the list falls back to 1x1 and SelectedSpotSize() gives 1,
    // while Settings keeps the 4 as long as nothing is changed.
    Store({cfHTMLHash, true, 4});
    Show();
    EXPECT_EQ(Control<QComboBox>("ComboBox_PickerSpotSize")->currentText(), QStringLiteral("1x1"));
    EXPECT_EQ(Form->SelectedSpotSize(), 1);
    EXPECT_EQ(Stored(), (TDialogSettings{cfHTMLHash, true, 4}));
}

} // namespace
