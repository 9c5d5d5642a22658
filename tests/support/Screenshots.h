#pragma once
// Where display tests keep the pictures of their windows for a look by eye:
// $TAVRIN_SCREENSHOT_DIR, or a folder below the temporary folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdio>

inline QString ScreenshotFolder()
{
    QString folder = qEnvironmentVariableIsSet("TAVRIN_SCREENSHOT_DIR")
        ? qEnvironmentVariable("TAVRIN_SCREENSHOT_DIR")
        : QDir::tempPath() + QStringLiteral("/tavrin-screenshots");
    QDir().mkpath(folder);
    return folder;
}

// Saves a picture of Window as FileName in the folder and prints where it went.
inline void SaveScreenshot(QWidget& Window, const QString& FileName)
{
    const QString file = ScreenshotFolder() + QLatin1Char('/') + FileName;
    EXPECT_TRUE(Window.grab().save(file)) << file.toStdString();
    std::printf("screenshot: %s\n", qPrintable(file));
}
