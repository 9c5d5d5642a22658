#pragma once
// The texts of our own platform layer (message-box buttons and titles, the error dialog),
// registered under the unit and identifiers of the component library's string unit, so that
// existing lclstrconsts.<code>.po files translate them.
#include "languages/ResourceString.h"

extern const TResourceString rsMbOK;
extern const TResourceString rsMbCancel;
extern const TResourceString rsMbAbort;
extern const TResourceString rsMbYes;
extern const TResourceString rsMbNo;
extern const TResourceString rsMbClose;
extern const TResourceString rsMbRetry;
extern const TResourceString rsMbIgnore;
extern const TResourceString rsMtInformation;
extern const TResourceString rsMtWarning;
extern const TResourceString rsMtError;
extern const TResourceString rsMtConfirmation;
// "%s%sPress OK ...": the error text, two line breaks, one line break.
extern const TResourceString rsPressOkToIgnoreAndRiskDataCorruptionPressAbortToK;
