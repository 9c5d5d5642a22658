/*
 * Tests what the About window shows, how it is laid out and coloured, and what its clicks and keys
 * do. The tests on the fixture share one dialog over one main window, created once for the suite:
 * each shows it again and puts a marker on the clipboard first, and hides it at the end. The tests
 * of colours, languages and right-to-left text build windows of their own, because each needs a
 * palette or language in place of the shared window's. The expected texts are written out in full,
 * so a new version or build date has to be carried into several tests.
 */
#include "windows/AboutForm.h"

#include "util/FakeXdgOpen.h"
#include "util/MyDialogs.h"
#include "util/ReadableColour.h"
#include "windows/CreateForm.h"
#include "windows/DialogPlacementTests.h"
#include "windows/LayoutInvariants.h"
#include "windows/ShippedLanguages.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// Finding this still on the clipboard after a click proves that the click copied nothing.
const QString Untouched = QStringLiteral("untouched");

// Shown, over a clipboard holding "untouched".
class AboutFormTest : public TDialogRig<TFormAbout> {
protected:
    void SetUp() override
    {
        // The window and the clipboard outlive each test, so both are brought back to a known
        // state here; a version line left by an earlier test would otherwise pass for a fresh
        // copy.
        Show();
        QGuiApplication::clipboard()->setText(Untouched);
    }

    // Name has to be that of an existing label: Control() records a failure for an unknown one but
    // still returns null, which is dereferenced here.
    static QString Text(const char* Name) { return Control<QLabel>(Name)->text(); }
};

// These placement tests and AboutFormTest use the same static Main and Form of
// TDialogRig<TFormAbout>. That works because GoogleTest finishes one suite, deleting both windows,
// before it sets up the next.
INSTANTIATE_TYPED_TEST_SUITE_P(About, DialogPlacement, TFormAbout);

TEST_F(AboutFormTest, ShowsNameVersionDateAndMaker)
{
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(Form->size(), QSize(337, 192));
    EXPECT_TRUE(Form->windowFlags() & Qt::WindowStaysOnTopHint);
    const struct {
        const char* Name;
        const char* Text;
    } labels[] = {
        {"Label_Title", "Tavrin"},
        {"Label_Version", "Version: 2.1.0.3 Beta"},
        {"Label_Date", "Date: 2015-06-17"},
        {"Label_Author2", "Author:"},
        {"Label_Author", "qelvo"},
        {"Label_Email2", "Email:"},
        {"Label_Email", "support@qelvo.example"},
        {"Label_Website2", "Website:"},
        {"Label_Website", "qelvo.example"},
    };
    for (const auto& l : labels)
        EXPECT_EQ(Text(l.Name), QString::fromUtf8(l.Text)) << l.Name;
    EXPECT_EQ(Control<QLabel>("Label_Title")->font().pixelSize(), 29);
    for (const char* name : {"Label_Author2", "Label_Email2", "Label_Website2"})
        EXPECT_TRUE(Control<QLabel>(name)->font().bold()) << name;
    for (const char* name : {"Label_Email", "Label_Website"}) {
        // Compared with the application's palette rather than with a fixed colour, so the check
        // holds under whatever theme the tests run in.
        EXPECT_EQ(Control<QLabel>(name)->palette().color(QPalette::WindowText),
                  QGuiApplication::palette().color(QPalette::Link))
            << name;
        EXPECT_EQ(Control<QLabel>(name)->cursor().shape(), Qt::PointingHandCursor) << name;
    }
    EXPECT_EQ(Control<QFrame>("Panel_Header")->palette().color(QPalette::Window),
              QGuiApplication::palette().color(QPalette::Base));
    EXPECT_EQ(Control<QLabel>("Image")->pixmap().size(), QSize(64, 64));
}

// The contrast of each label's text, read from the window's pixels: the label's most common
// colour is its background, the one farthest from it in contrast its text.
double TextContrast(const QImage& Window, const QRect& Label)
{
    std::map<QRgb, int> counts;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = Label.top(); y <= Label.bottom(); ++y)
        for (int x = Label.left(); x <= Label.right(); ++x)
            ++counts[Window.pixel(x, y)];
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](const auto& A, const auto& B) {
            return A.second < B.second;
        })->first;
    // 1 is the contrast of a colour with itself and the lowest there is, so a label that painted
    // no text at all yields 1 and fails the 4.5 check.
    double best = 1;
    for (const auto& [colour, count] : counts)
        best = std::max(best, ContrastRatio(QColor(colour), QColor(background)));
    return best;
}

// Every text of the window reads at 4.5:1 at least, in the default (light) palette and in a
// dark one whose link colour is a light theme's blue.
TEST(AboutFormColours, EveryTextReadsInALightAndADarkTheme)
{
    // The palette belongs to the whole application, so the original is kept here and put back
    // after the loop for the tests that follow.
    const QPalette light = QGuiApplication::palette();
    QPalette dark(QColor("#31363B"), QColor("#31363B"));
    dark.setColor(QPalette::WindowText, QColor("#EFF0F1"));
    dark.setColor(QPalette::Text, QColor("#EFF0F1"));
    dark.setColor(QPalette::Base, QColor("#232629"));
    // Pure blue reaches less than 2:1 against either of the dark backgrounds above, so the links
    // pass only if the window does not paint them in this colour unchanged.
    dark.setColor(QPalette::Link, QColor(Qt::blue));
    for (const auto& [name, palette] : {std::pair("light", light), std::pair("dark", dark)}) {
        SCOPED_TRACE(name);
        QGuiApplication::setPalette(palette);
        // Created after the palette is set, so that colours worked out during construction also
        // come from the theme under test.
        const std::unique_ptr<TFormAbout> form(CreateForm<TFormAbout>());
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        const QImage pixels = form->grab().toImage();
        for (const QLabel* label : form->findChildren<QLabel*>()) {
            // A label that holds a picture has an empty text and no letters to measure.
            if (label->text().isEmpty())
                continue;
            SCOPED_TRACE(label->objectName().toStdString());
            // A label inside the header has a position relative to the header, while the picture
            // is in window coordinates, so the corner is mapped to the window first.
            const QRect place(label->mapTo(form.get(), QPoint(0, 0)), label->size());
            EXPECT_GE(TextContrast(pixels, place), 4.5);
        }
    }
    QGuiApplication::setPalette(light);
}

// In every language: the white header runs along the top of the window, and the labels lie
// inside the header or below it, apart and as wide as their texts.
TEST(AboutFormLayout, ControlsLieApartAndFitTheirTextsInEveryLanguage)
{
    for (const TShippedLanguage& language : ShippedLanguages) {
        SCOPED_TRACE(language.Name);
        const std::unique_ptr<TFormAbout> form = ShowFormIn<TFormAbout>(language);
        const auto* header = form->findChild<QFrame*>(QStringLiteral("Panel_Header"));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->geometry(), QRect(0, 0, form->width(), header->height()));
        // Checks the window's direct children, then the header's own children, and last the
        // captions of both.
        ExpectTidyLayout(*form, {"Panel_Header"});
    }
}

TEST_F(AboutFormTest, RightClickOnTheHeaderCopiesTheVersionLine)
{
    auto* header = Control<QFrame>("Panel_Header");
    // 12 pixels from the right edge of a header 337 wide, clear of its labels and picture. The
    // next line makes sure of that, since a child at this point would mean the click is not on the
    // bare header.
    const QPoint away(325, 30);
    ASSERT_EQ(header->childAt(away), nullptr);
    // The buttons that must not copy go first, while the marker is still on the clipboard; after
    // the right click it is gone.
    QTest::mouseClick(header, Qt::LeftButton, {}, away);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Untouched);
    QTest::mouseClick(header, Qt::MiddleButton, {}, away);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Untouched);
    QTest::mouseClick(header, Qt::RightButton, {}, away);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Tavrin 2.1.0.3 Beta (2015-06-17)"));
}

TEST_F(AboutFormTest, RightClickOnTheHeadersLabelsAndPictureCopiesNothing)
{
    // Qt hands a mouse event that a child ignores on to its parent, so a click on one of these can
    // still reach the header, which must then tell it from a click on itself.
    for (const char* name : {"Label_Title", "Label_Version", "Label_Date", "Image"}) {
        SCOPED_TRACE(name);
        QTest::mouseClick(Control(name), Qt::RightButton, {}, QPoint(2, 2));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), Untouched);
    }
}

TEST_F(AboutFormTest, EscapeHidesAndTheWindowOpensAgainUnchanged)
{
    // Escape may only hide the window, not delete it: Form is used by the next Show(), by
    // TearDown() and by the rest of the suite.
    QTest::keyClick(Form, Qt::Key_Escape);
    EXPECT_FALSE(Form->isVisible());
    Show();
    EXPECT_EQ(Text("Label_Version"), QStringLiteral("Version: 2.1.0.3 Beta"));
    EXPECT_EQ(Text("Label_Date"), QStringLiteral("Date: 2015-06-17"));
    // Return, unlike Escape, must leave the window open.
    QTest::keyClick(Form, Qt::Key_Return);
    EXPECT_TRUE(Form->isVisible());
}

TEST_F(AboutFormTest, LinksOpenTheMailAndTheWebSite)
{
    // No message box is expected while a link opens; if one is asked for, its text goes into the
    // test report as a failure.
    SetMessageBoxInterceptor([](const TMessageBoxRequest& Request) -> int {
        ADD_FAILURE() << Request.Text;
        return 0;
    });
    const TFakeXdgOpen xdgOpen;
    QTest::mouseClick(Control("Label_Email"), Qt::LeftButton);
    EXPECT_EQ(xdgOpen.Arguments(),
              QStringList{QStringLiteral("mailto:support@qelvo.example?subject=Tavrin")});
    QTest::mouseClick(Control("Label_Website"), Qt::LeftButton);
    // The web address stands alone here, without the mail address of the first click, so
    // Arguments() is expected to give the latest call and not a growing list.
    EXPECT_EQ(xdgOpen.Arguments(), QStringList{QStringLiteral("https://qelvo.example/")});
    // The interceptor is set through a free function and not tied to the fixture, so it is removed
    // here before other tests run.
    SetMessageBoxInterceptor({});
}

// In Hebrew the version stays "2.1.0.3 Beta" when read, to the left of its caption, rather
// than falling apart at its blank into "Beta 2.1.0.3".
TEST(AboutFormRightToLeft, HebrewVersionReadsLeftToRightAfterItsCaption)
{
    const std::unique_ptr<TFormAbout> form = CreateFormIn<TFormAbout>(Hebrew);
    const auto* label = form->findChild<QLabel*>(QStringLiteral("Label_Version"));
    ASSERT_NE(label, nullptr);

    const QString text = label->text();
    // The text is laid out a second time here because a QLabel does not tell where its single
    // characters end up. The right-to-left option makes the order on screen that of a Hebrew
    // paragraph.
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    // A new line has no width limit until one is set, so this one line takes the whole text.
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // Turns the place of Part in the stored text into its horizontal place on screen. Smaller
    // means further left, so the two checks below read from left to right: number, "Beta", then
    // the colon of the caption.
    const auto x = [&](const QString& Part) { return line.cursorToX(int(text.indexOf(Part))); };
    EXPECT_LT(x(QStringLiteral("2.1")), x(QStringLiteral("Beta"))) << text.toStdString();
    EXPECT_LT(x(QStringLiteral("Beta")), x(QStringLiteral(":"))) << text.toStdString();
}

// The bold captions are sized to their text only when the window first shows, and then end
// where the mirroring put the end of their places.
TEST(AboutFormRightToLeft, BoldCaptionsFitTheirTextAndEndAtTheirMirroredPlaces)
{
    const std::unique_ptr<TFormAbout> form = ShowFormIn<TFormAbout>(Hebrew);
    for (const char* name : {"Label_Author2", "Label_Email2", "Label_Website2"}) {
        SCOPED_TRACE(name);
        const auto* label = form->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(label->size(), label->sizeHint());
        // right() is the last pixel column inside the label, hence the extra 1: with 32 pixels
        // left free in a window 337 wide it is 304.
        EXPECT_EQ(label->geometry().right(), form->width() - 32 - 1);
    }
}

} // namespace
