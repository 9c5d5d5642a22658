// The program's own pictures, compiled in at the sizes the windows use.
#include "util/MyImages.h"

#include <gtest/gtest.h>

#include <QIcon>

namespace {

TEST(Images, AreCompiledInAtTheirSizes)
{
    EXPECT_EQ(LogoPixmap().size(), QSize(64, 64));
    const QIcon pick = PickButtonIcon();
    ASSERT_FALSE(pick.isNull());
    EXPECT_EQ(pick.availableSizes(), QList<QSize>{QSize(24, 24)});
    // Without an icon theme that has the program's icon (an installed package has one), the
    // built-in one.
    const QStringList themePaths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths({});
    EXPECT_EQ(ProgramIcon().availableSizes(), (QList<QSize>{QSize(64, 64), QSize(128, 128)}));
    QIcon::setThemeSearchPaths(themePaths);
}

} // namespace
