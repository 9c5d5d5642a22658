// The client area in the shipped languages: the check box captions fit their designed boxes,
// and no control lies over another, also in the mirrored right-to-left window.
#include "windows/MainFormRig.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "languages/uTranslationKit.h"
#include "support/TestFolders.h"

namespace {

struct TLanguageCase {
    const char* File; // in the shipped Languages folder; empty for the original texts
    Qt::LayoutDirection Direction;
};

const TLanguageCase LanguageCases[] = {
    {"", Qt::LeftToRight},
    {"Tavrin.de.po", Qt::LeftToRight},
    {"Tavrin.he.po", Qt::RightToLeft},
};

// Created as the start-up does for a language: translated, then mirrored when it reads right
// to left.
class MainFormLayoutTest : public MainFormTest {
protected:
    void CreateIn(const TLanguageCase& Case)
    {
        if (*Case.File) {
            ASSERT_TRUE(InstallTranslation(ShippedLanguagesFolder() + "/" + Case.File));
        }
        QGuiApplication::setLayoutDirection(Case.Direction);
        Create(false);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        RemoveTranslation();
    }

    void TearDown() override
    {
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        RemoveTranslation();
        MainFormTest::TearDown();
    }

    QWidget& Client() const
    {
        return *Form->findChild<QWidget*>(QStringLiteral("BB_ColorScreen"))->parentWidget();
    }
};

TEST_F(MainFormLayoutTest, CheckBoxCaptionsFitTheirBoxesInEveryLanguage)
{
    for (const TLanguageCase& c : LanguageCases) {
        SCOPED_TRACE(*c.File ? c.File : "original texts");
        CreateIn(c);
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
    // Each radio button stands left of its HSV caption label and reaches under it.
    const auto designedOverlap = [](const QWidget& A, const QWidget& B) {
        return qobject_cast<const QRadioButton*>(&A) && qobject_cast<const QLabel*>(&B);
    };
    for (const TLanguageCase& c : LanguageCases) {
        SCOPED_TRACE(*c.File ? c.File : "original texts");
        CreateIn(c);
        const QList<QWidget*> controls =
            Client().findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const QWidget* a : controls) {
            for (const QWidget* b : controls) {
                if (a == b || designedOverlap(*a, *b) || designedOverlap(*b, *a))
                    continue;
                EXPECT_FALSE(inner(*a).intersects(inner(*b)))
                    << a->objectName().toStdString() << " "
                    << ::testing::PrintToString(a->geometry()) << " and "
                    << b->objectName().toStdString() << " "
                    << ::testing::PrintToString(b->geometry());
            }
        }
    }
}

} // namespace
