#pragma once
// Where display tests keep the pictures of their windows for a look by eye:
// $TAVRIN_SCREENSHOT_DIR, or a folder below the temporary folder.
#include <QDir>
#include <QString>

inline QString ScreenshotFolder()
{
    QString folder = qEnvironmentVariableIsSet("TAVRIN_SCREENSHOT_DIR")
        ? qEnvironmentVariable("TAVRIN_SCREENSHOT_DIR")
        : QDir::tempPath() + QStringLiteral("/tavrin-screenshots");
    QDir().mkpath(folder);
    return folder;
}
