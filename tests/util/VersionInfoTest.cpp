/*
 * Checks the version compiled into the program, as numbers and as text, and that loading a bad
 * version file throws.
 */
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
    // Two numbers where the program's version has four.
    file.write("2.1\n");
    // Closing writes the buffered text out before Load reads the file.
    file.close();
    for (const QString& name : {broken, dir.filePath(QStringLiteral("missing.txt"))}) {
        SCOPED_TRACE(name.toStdString());
        TVersionInfo info;
        EXPECT_THROW(info.Load(name), Exception);
    }
}

} // namespace
