// The client area in the shipped languages: the check box captions fit their designed boxes,
// and the controls lie inside the area and clear of each other, also in the mirrored
// right-to-left window.
#include "windows/MainFormRig.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "windows/LayoutInvariants.h"
#include "windows/ShippedLanguages.h"

namespace {

// Created as the start-up does for a language: translated, then mirrored when it reads right
// to left.
class MainFormLayoutTest : public MainFormTest {
protected:
    void CreateIn(const TShippedLanguage& Language)
    {
        const TLanguageInForce inForce(Language);
        Create(false);
    }

    QWidget& Client() const
    {
        return *Form->findChild<QWidget*>(QStringLiteral("BB_ColorScreen"))->parentWidget();
    }
};

TEST_F(MainFormLayoutTest, CheckBoxCaptionsFitTheirBoxesInEveryLanguage)
{
    for (const TShippedLanguage& language : ShippedLanguages) {
        SCOPED_TRACE(language.Name);
        CreateIn(language);
        for (const char* name : {"CB_HideOnPick", "CB_ColorToClipboard"}) {
            const auto* box = Form->findChild<QCheckBox*>(QLatin1String(name));
            ASSERT_NE(box, nullptr) << name;
            EXPECT_LE(box->sizeHint().width(), box->width())
                << name << ": " << box->text().toStdString();
            EXPECT_GE(QFontInfo(box->font()).pixelSize(), 9) << name;
        }
    }
}

TEST_F(MainFormLayoutTest, NoControlLiesOverAnotherInEveryLanguage)
{
    // Rows stand 23 pixels apart and hold 25-pixel-high editors, so neighbours in a column
    // share their frame lines.
    const auto inner = [](const QWidget& W) { return W.geometry().adjusted(0, 1, 0, -1); };
    const auto designedOverlap = [&](const QWidget& A, const QWidget& B) {
        // Each radio button stands left of its HSV caption label and reaches under it.
        return (qobject_cast<const QRadioButton*>(&A) && qobject_cast<const QLabel*>(&B)) ||
            !inner(A).intersects(inner(B));
    };
    for (const TShippedLanguage& language : ShippedLanguages) {
        SCOPED_TRACE(language.Name);
        CreateIn(language);
        ExpectInsideAndApart(Client(), designedOverlap);
    }
}

} // namespace
