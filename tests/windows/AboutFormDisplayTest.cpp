// On a real X display with a window manager: placement of the About window, its version line
// on the system clipboard, and a picture of it for a look by eye.
#include "windows/AboutForm.h"

#include "windows/CreateForm.h"

#include "support/FramePlacement.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFrame>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

TEST(AboutFormDisplay, CentredAndCopiesTheVersionLineForOtherPrograms)
{
    QWidget main;
    main.setGeometry(200, 140, 577, 393);
    RegisterForm(main);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    TFormAbout* form = CreateForm<TFormAbout>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->frameGeometry() != form->geometry(); }, 5000))
        << "the window manager never framed the window";

    EXPECT_EQ(form->size(), QSize(337, 192));
    const QPoint offset = SettledCentreOffset(*form, main);
    EXPECT_LE(std::abs(offset.x()), 2) << offset.x();
    EXPECT_LE(std::abs(offset.y()), 2) << offset.y();

    auto* header = form->findChild<QFrame*>(QStringLiteral("Panel_Header"));
    ASSERT_NE(header, nullptr);
    QTest::mouseClick(header, Qt::RightButton, {}, QPoint(325, 30));

    const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
    if (xclip.isEmpty()) {
        ADD_FAILURE() << "xclip is needed to read the clipboard from another program";
    } else {
        // This process owns the clipboard and must answer xclip's request, so wait in the
        // event loop rather than blocking.
        QProcess reader;
        reader.start(
            xclip,
            {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
        ASSERT_TRUE(QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 10000));
        EXPECT_EQ(reader.readAllStandardOutput(), QByteArray("Tavrin 2.1.0.3 Beta (2015-06-17)"));
    }

    const QString file = ScreenshotFolder() + QStringLiteral("/AboutForm.png");
    EXPECT_TRUE(form->grab().save(file));
    std::printf("screenshot: %s\n", qPrintable(file));
    delete form;
}

} // namespace
