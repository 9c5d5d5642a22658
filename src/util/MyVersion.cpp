/*
 * Keeps the version numbers from the first successful load; a load that throws stores nothing, so
 * the next call tries again.
 */
#include "util/MyVersion.h"

#include "util/uVersionInfo.h"

#include <optional>

namespace {
std::optional<TProgramVersion> Version;
}

const TProgramVersion& ProgramVersion()
{
    if (!Version) {
        TVersionInfo info;
        info.Load();
        Version = info.FileVersion();
    }
    return *Version;
}

std::string VersionText()
{
    return VersionText(ProgramVersion());
}
