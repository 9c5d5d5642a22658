#include "util/MyImages.h"
#include "util/MyVersion.h"
#include "util/uVersionInfo.h"

#include "base/Exception.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(ProgramVersion, ComesFromTheCompiledInResource)
{
    EXPECT_EQ(ProgramVersion(), (TProgramVersion{2, 1, 0, 3}));
    EXPECT_EQ(VersionText(), "2.1.0.3 Beta");
}

TEST(VersionInfo, BrokenOrMissingResourceThrows)
{
    const QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("version.txt"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("2.1\n");
    file.close();
    for (const QString& name : {broken, dir.filePath(QStringLiteral("missing.txt"))}) {
        SCOPED_TRACE(name.toStdString());
        TVersionInfo info;
        EXPECT_THROW(info.Load(name), Exception);
    }
}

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
