#pragma once
// The version of the running executable, from its version resource, and the build date.
#include "util/VersionText.h"

#include <string>

// The file version of the executable, read from its version resource at the first call and
// kept for the run. Throws Exception when the resource is broken.
const TProgramVersion& ProgramVersion();

// VersionText of ProgramVersion(), e.g. "2.1.0.3 Beta".
std::string VersionText();
