#pragma once
// Reader of the version resource compiled into the executable (resources/version).
#include "util/VersionText.h"

#include <QString>

class TVersionInfo {
public:
    // The resource of the running executable; tests may name another file.
    static inline const QString DefaultResource = QStringLiteral(":/version/version.txt");

    // Reads and parses ResourceName; throws Exception when it is missing or unreadable, which
    // for the compiled-in resource means a broken build.
    void Load(const QString& ResourceName = DefaultResource);
    const TProgramVersion& FileVersion() const { return FFileVersion; }

private:
    TProgramVersion FFileVersion;
};
