/*
 * While a watch is on, Qt's messages pass through WatchPlatformStart, which holds those of the
 * "qt.qpa." categories, forwards others and ends the process on a fatal one. Qt takes a plain
 * function as handler, so the state sits in file-level variables that serve one watch at a time.
 */
#include "app/PlatformStartWatch.h"

#include "app/CommandLine.h"
#include "base/TextCase.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct THeldMessage {
    QtMsgType Type;
    std::string Category;
    QString Text;
};

QtMessageHandler PreviousHandler = nullptr;
std::vector<THeldMessage> HeldMessages;

bool IsPlatformCategory(const char* Category)
{
    return Category && std::strncmp(Category, "qt.qpa.", 7) == 0;
}

void WatchPlatformStart(QtMsgType Type, const QMessageLogContext& Context, const QString& Text)
{
    if (Type == QtFatalMsg) {
        // The first platform line names the cause ("could not connect to display :9"); Qt's
        // fatal text only says that no platform could start.
        const QString cause =
            (HeldMessages.empty() ? Text.section('\n', 0, 0) : HeldMessages.front().Text).trimmed();
        const std::string line =
            "tavrin: cannot open a display: " + EscapedControlCharacters(cause.toStdString());
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
        // Returning would let Qt abort. _exit runs no destructors or exit handlers.
        _exit(ExitNoDisplay);
    }
    if (IsPlatformCategory(Context.category)) {
        HeldMessages.push_back({Type, Context.category, Text});
        return;
    }
    PreviousHandler(Type, Context, Text);
}

} // namespace

TPlatformStartWatch::TPlatformStartWatch()
{
    PreviousHandler = qInstallMessageHandler(WatchPlatformStart);
}

TPlatformStartWatch::~TPlatformStartWatch()
{
    Started();
}

void TPlatformStartWatch::Started()
{
    // Null marks a watch already ended, so the destructor does nothing after an explicit call.
    if (!PreviousHandler)
        return;
    // Goes before the replay, so that a message logged meanwhile cannot grow the list being
    // walked.
    qInstallMessageHandler(PreviousHandler);
    for (const THeldMessage& message : HeldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.Category.c_str());
        PreviousHandler(message.Type, context, message.Text);
    }
    HeldMessages.clear();
    PreviousHandler = nullptr;
}
