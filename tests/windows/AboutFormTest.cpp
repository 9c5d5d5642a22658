#include "windows/AboutForm.h"

#include "languages/uTranslationKit.h"
#include "util/FakeXdgOpen.h"
#include "util/MyDialogs.h"
#include "windows/CreateForm.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QTextLayout>

#include <cstdlib>
#include <memory>

namespace {

const QString Untouched = QStringLiteral("untouched");

class AboutFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Main = new QWidget;
        Main->setGeometry(300, 200, 577, 393);
        RegisterForm(*Main);
        Main->show();
        Form = CreateForm<TFormAbout>();
    }
    static void TearDownTestSuite()
    {
        delete Form;
        delete Main;
    }
    void SetUp() override
    {
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form));
        QGuiApplication::clipboard()->setText(Untouched);
    }
    void TearDown() override { Form->hide(); }

    template <class T = QLabel>
    static T* Control(const char* Name)
    {
        T* control = Form->findChild<T*>(QString::fromLatin1(Name));
        EXPECT_NE(control, nullptr) << Name;
        return control;
    }
    static QString Text(const char* Name) { return Control(Name)->text(); }

    static inline QWidget* Main = nullptr;
    static inline TFormAbout* Form = nullptr;
};

TEST_F(AboutFormTest, ShowsNameVersionDateAndMaker)
{
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(Form->size(), QSize(337, 192));
    EXPECT_TRUE(Form->windowFlags() & Qt::WindowStaysOnTopHint);
    const struct {
        const char* Name;
        const char* Text;
        QPoint Place;
    } labels[] = {
        {"Label_Title", "Tavrin", {126, 8}},
        {"Label_Version", "Version: 2.1.0.3 Beta", {126, 54}},
        {"Label_Date", "Date: 2015-06-17", {126, 72}},
        {"Label_Author2", "Author:", {32, 112}},
        {"Label_Author", "qelvo", {128, 112}},
        {"Label_Email2", "Email:", {32, 136}},
        {"Label_Email", "support@qelvo.example", {128, 136}},
        {"Label_Website2", "Website:", {32, 160}},
        {"Label_Website", "qelvo.example", {128, 160}},
    };
    for (const auto& l : labels) {
        SCOPED_TRACE(l.Name);
        EXPECT_EQ(Text(l.Name), QString::fromUtf8(l.Text));
        EXPECT_EQ(Control(l.Name)->pos(), l.Place);
        EXPECT_GE(Control(l.Name)->width(), Control(l.Name)->sizeHint().width());
    }
    EXPECT_EQ(Control("Label_Title")->font().pixelSize(), 29);
    for (const char* name : {"Label_Author2", "Label_Email2", "Label_Website2"})
        EXPECT_TRUE(Control(name)->font().bold()) << name;
    for (const char* name : {"Label_Email", "Label_Website"}) {
        EXPECT_EQ(Control(name)->palette().color(QPalette::WindowText), QColor(Qt::blue)) << name;
        EXPECT_EQ(Control(name)->cursor().shape(), Qt::PointingHandCursor) << name;
    }
    auto* header = Control<QFrame>("Panel_Header");
    EXPECT_EQ(header->geometry(), QRect(0, 0, 337, 97));
    EXPECT_EQ(header->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(Control("Image")->geometry(), QRect(22, 6, 81, 81));
    EXPECT_EQ(Control("Image")->pixmap().size(), QSize(64, 64));
}

TEST_F(AboutFormTest, RightClickOnTheHeaderCopiesTheVersionLine)
{
    auto* header = Control<QFrame>("Panel_Header");
    const QPoint away(325, 30);
    ASSERT_EQ(header->childAt(away), nullptr);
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
    for (const char* name : {"Label_Title", "Label_Version", "Label_Date", "Image"}) {
        SCOPED_TRACE(name);
        QTest::mouseClick(Control(name), Qt::RightButton, {}, QPoint(2, 2));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), Untouched);
    }
}

TEST_F(AboutFormTest, EscapeHidesAndTheWindowOpensAgainUnchanged)
{
    QTest::keyClick(Form, Qt::Key_Escape);
    EXPECT_FALSE(Form->isVisible());
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form));
    EXPECT_EQ(Text("Label_Version"), QStringLiteral("Version: 2.1.0.3 Beta"));
    EXPECT_EQ(Text("Label_Date"), QStringLiteral("Date: 2015-06-17"));
    QTest::keyClick(Form, Qt::Key_Return);
    EXPECT_TRUE(Form->isVisible());
}

TEST_F(AboutFormTest, LinksOpenTheMailAndTheWebSite)
{
    SetMessageBoxInterceptor([](const TMessageBoxRequest& Request) -> int {
        ADD_FAILURE() << Request.Text;
        return 0;
    });
    const TFakeXdgOpen xdgOpen;
    QTest::mouseClick(Control("Label_Email"), Qt::LeftButton);
    EXPECT_EQ(xdgOpen.Arguments(),
              QStringList{QStringLiteral("mailto:support@qelvo.example?subject=Tavrin")});
    QTest::mouseClick(Control("Label_Website"), Qt::LeftButton);
    EXPECT_EQ(xdgOpen.Arguments(), QStringList{QStringLiteral("https://qelvo.example/")});
    SetMessageBoxInterceptor({});
}

// In Hebrew the version stays "2.1.0.3 Beta" when read, to the left of its caption, rather
// than falling apart at its blank into "Beta 2.1.0.3".
TEST(AboutFormRightToLeft, HebrewVersionReadsLeftToRightAfterItsCaption)
{
    ASSERT_TRUE(InstallTranslation(std::string(std::getenv("TAVRIN_SOURCE_DIR")) +
                                   "/resources/Languages/Tavrin.he.po"));
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    const std::unique_ptr<TFormAbout> form(CreateForm<TFormAbout>());
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    RemoveTranslation();
    const auto* label = form->findChild<QLabel*>(QStringLiteral("Label_Version"));
    ASSERT_NE(label, nullptr);

    const QString text = label->text();
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const auto x = [&](const QString& Part) { return line.cursorToX(int(text.indexOf(Part))); };
    EXPECT_LT(x(QStringLiteral("2.1")), x(QStringLiteral("Beta"))) << text.toStdString();
    EXPECT_LT(x(QStringLiteral("Beta")), x(QStringLiteral(":"))) << text.toStdString();
}

TEST_F(AboutFormTest, CentredOnTheMainWindow)
{
    const QPoint offset = Form->frameGeometry().center() - Main->frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
}

TEST_F(AboutFormTest, CentredOnTheMainWindowAgainAfterItMoved)
{
    Form->hide();
    Main->move(Main->pos() + QPoint(150, 90));
    Form->show();
    const QPoint offset = Form->frameGeometry().center() - Main->frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
    Main->move(Main->pos() - QPoint(150, 90));
}

} // namespace
