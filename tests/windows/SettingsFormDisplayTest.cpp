// On a real X display with a window manager: placement of the settings dialog and a picture
// of it for a look by eye.
#include "windows/SettingsForm.h"

#include "colour/MyColorModel.h"
#include "shell/MySettings.h"
#include "windows/CreateForm.h"

#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

namespace {

TEST(SettingsFormDisplay, CentredOnTheMainWindowWithItsDesignedSize)
{
    QWidget main;
    main.setGeometry(260, 180, 577, 393);
    RegisterForm(main);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    Settings.ColorToClipboardFormat = cfRGBBracket;
    Settings.WebColorWithHash = true;
    Settings.PickerSpotSize = 5;
    TFormSettings* form = CreateForm<TFormSettings>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // The window manager reparents and decorates the window after it is mapped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->frameGeometry() != form->geometry(); }, 5000))
        << "the window manager never framed the window";

    EXPECT_EQ(form->size(), QSize(321, 288));
    const QPoint offset = form->frameGeometry().center() - main.frameGeometry().center();
    EXPECT_LE(std::abs(offset.x()), 2) << offset.x();
    EXPECT_LE(std::abs(offset.y()), 2) << offset.y();

    const QString file = ScreenshotFolder() + QStringLiteral("/SettingsForm.png");
    EXPECT_TRUE(form->grab().save(file));
    std::printf("screenshot: %s\n", qPrintable(file));
    delete form;
}

} // namespace
