#include "util/MyFunctions.h"

#include "util/MyDialogs.h"
#include "util/SafeFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

const TResourceString
    msg_shell_execute_error("MyFunctions", "msg_shell_execute_error",
                            "Could not open the following file:\r\r%s\r\rError: %s (%d).");

namespace {

// Long enough for xdg-open to hand over to gio, kde-open or a browser, which return at once.
// On a desktop that xdg-open does not know, it runs the handler itself and waits for it; a
// handler still running after this time has accepted the document, so its later exit status
// is no failure to report.
constexpr std::chrono::milliseconds HandOverTime{1500};
constexpr std::chrono::milliseconds PollInterval{10};

bool HasUriScheme(const std::string& Text)
{
    // RFC 3986: a letter, then letters, digits, "+", "-" or ".", then ":".
    const auto isAlpha = [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
    };
    if (Text.empty() || !isAlpha(Text.front()))
        return false;
    for (const char ch : Text) {
        if (ch == ':')
            return true;
        if (!isAlpha(ch) && !(ch >= '0' && ch <= '9') && ch != '+' && ch != '-' && ch != '.')
            return false;
    }
    return false;
}

// The argument for xdg-open, or nothing when the document does not exist. Documents are
// always given as absolute paths, which also keeps a name starting with "-" from being read
// as an option.
std::optional<std::string> TargetOf(const std::string& Text)
{
    if (HasUriScheme(Text))
        return Text;
    const QString current = QDir::currentPath();
    if (Text.find('/') == std::string::npos)
        return ResolveDocument(Text, current.toStdString(),
                               QCoreApplication::applicationDirPath().toStdString());
    const QFileInfo path(QDir(current), QString::fromStdString(Text));
    if (!path.exists())
        return std::nullopt;
    return path.absoluteFilePath().toStdString();
}

std::string SystemErrorText(int Error)
{
    std::string text = std::strerror(Error);
    const size_t end = text.find_last_not_of(" \t\r\n");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

// xdg-open reports by exit status, not errno; each status is given the errno that says the
// same: 1 bad command line -> EINVAL, 2 file not found -> ENOENT, 3 no tool to open it ->
// EOPNOTSUPP, 4 the handler failed (and any other status or a signal) -> EIO. When xdg-open
// cannot be started at all, the errno of that failure is reported (ENOENT when it is not on
// the PATH).
int ErrorOfExitStatus(int Status)
{
    if (!WIFEXITED(Status))
        return EIO;
    switch (WEXITSTATUS(Status)) {
    case 0:
        return 0;
    case 1:
        return EINVAL;
    case 2:
        return ENOENT;
    case 3:
        return EOPNOTSUPP;
    default:
        return EIO;
    }
}

// Not QProcess: it kills its process when destroyed, and a handler that outlives the hand-over
// time must survive the program.
int RunXdgOpen(const std::string& Target)
{
    const std::string program =
        QStandardPaths::findExecutable(QStringLiteral("xdg-open")).toStdString();
    if (program.empty())
        return ENOENT;
    std::string argument0 = "xdg-open";
    std::string argument1 = Target;
    char* argv[] = {argument0.data(), argument1.data(), nullptr};
    pid_t pid = 0;
    if (const int error = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ))
        return error;

    const auto deadline = std::chrono::steady_clock::now() + HandOverTime;
    int status = 0;
    while (true) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return ErrorOfExitStatus(status);
        if (done < 0 && errno != EINTR)
            return errno;
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(PollInterval);
    }
    // Reaped in the background so the handler leaves no zombie behind.
    std::thread([pid] {
        int ignored = 0;
        while (waitpid(pid, &ignored, 0) < 0 && errno == EINTR) { }
    }).detach();
    return 0;
}

} // namespace

std::optional<std::string> ResolveDocument(const std::string& Name,
                                           const std::string& CurrentFolder,
                                           const std::string& ProgramFolder)
{
    for (const std::string* folder : {&CurrentFolder, &ProgramFolder}) {
        const QFileInfo candidate(QDir(QString::fromStdString(*folder)),
                                  QString::fromStdString(Name));
        if (!Name.empty() && candidate.exists())
            return candidate.absoluteFilePath().toStdString();
    }
    return std::nullopt;
}

bool ShellOpen(const std::string& Text)
{
    const std::optional<std::string> target = TargetOf(Text);
    const int error = target ? RunXdgOpen(*target) : ENOENT;
    if (error == 0)
        return true;
    ShowMessageBox(
        TMessageKind::Warning,
        SafeFormat(msg_shell_execute_error.Text(), {Text, SystemErrorText(error), error}));
    return false;
}
