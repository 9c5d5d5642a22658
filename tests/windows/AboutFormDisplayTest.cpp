// On a real display with a window manager: placement of the About window, its version line
// on the system clipboard, and a picture of it for a look by eye.
#include "windows/AboutForm.h"

#include "windows/DialogRig.h"

#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

using AboutFormDisplay = TDialogRig<TFormAbout>;

TEST_F(AboutFormDisplay, CentredAndCopiesTheVersionLineForOtherPrograms)
{
    ASSERT_NO_FATAL_FAILURE(ShowFramedAndCentred());

    QTest::mouseClick(Control<QFrame>("Panel_Header"), Qt::RightButton, {}, QPoint(325, 30));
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

    SaveScreenshot(*Form, QStringLiteral("AboutForm.png"));
}

} // namespace
