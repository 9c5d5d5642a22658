/*
 * Defines the message-box captions and titles, each from the unit name, its own identifier and an
 * English text.
 */
#include "util/LCLStrConsts.h"

namespace {
constexpr const char* Unit = "LCLStrConsts";
}

const TResourceString rsMbOK(Unit, "rsMbOK", "&OK");
const TResourceString rsMbCancel(Unit, "rsMbCancel", "Cancel");
const TResourceString rsMbAbort(Unit, "rsMbAbort", "Abort");
const TResourceString rsMbYes(Unit, "rsMbYes", "&Yes");
const TResourceString rsMbNo(Unit, "rsMbNo", "&No");
const TResourceString rsMbClose(Unit, "rsMbClose", "&Close");
const TResourceString rsMbRetry(Unit, "rsMbRetry", "&Retry");
const TResourceString rsMbIgnore(Unit, "rsMbIgnore", "&Ignore");
const TResourceString rsMtInformation(Unit, "rsMtInformation", "Information");
const TResourceString rsMtWarning(Unit, "rsMtWarning", "Warning");
const TResourceString rsMtError(Unit, "rsMtError", "Error");
const TResourceString rsMtConfirmation(Unit, "rsMtConfirmation", "Confirmation");
// The three %s are filled in order: with the error "Disk full", ShowErrorDialog gets "Disk full",
// an empty line, the sentence about OK, and the one about Abort on the next line.
const TResourceString rsPressOkToIgnoreAndRiskDataCorruptionPressAbortToK(
    Unit, "rsPressOkToIgnoreAndRiskDataCorruptionPressAbortToK",
    "%s%sPress OK to ignore and risk data corruption.%sPress Abort to kill the program.");
