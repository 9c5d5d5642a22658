#pragma once
// An xdg-open of our own on the PATH for the length of a test: a real program, started the
// way ShellOpen starts the real one, that writes each argument it got on a line of a file and
// ends with a chosen exit status (or kills itself, or keeps running).
#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

class TFakeXdgOpen {
public:
    // Body: shell commands run after the arguments are recorded, e.g. "exit 3".
    explicit TFakeXdgOpen(const QString& Body = QStringLiteral("exit 0"))
        : FOldPath(qgetenv("PATH"))
    {
        QFile script(FBin.filePath(QStringLiteral("xdg-open")));
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
        script.write(Body.toUtf8() + "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", FBin.path().toLocal8Bit());
    }
    ~TFakeXdgOpen() { qputenv("PATH", FOldPath); }
    TFakeXdgOpen(const TFakeXdgOpen&) = delete;
    TFakeXdgOpen& operator=(const TFakeXdgOpen&) = delete;

    // The arguments of the last run; empty when it never ran.
    QStringList Arguments() const
    {
        QFile file(FBin.filePath(QStringLiteral("xdg-open.args")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        lines.removeLast();
        return lines;
    }
    bool Ran() const { return QFile::exists(FBin.filePath(QStringLiteral("xdg-open.args"))); }

private:
    QByteArray FOldPath;
    QTemporaryDir FBin;
};
