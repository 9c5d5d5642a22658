#pragma once
// The picking check as the user runs it: the test card shown on every screen, one pixel of the
// card on one device pixel, the desktop captured through the pick platform as a pick captures
// it, and each screen's patches read from that picture as the picker reads it.
#include <string>
#include <vector>

#include <QString>

#include "checking/PickingCheck.h"

class TPickPlatform;

struct TScreenCheck {
    QString Screen; // Qt's name of the screen
    TCheckResult Result;
};

struct TPickingCheckRun {
    std::vector<TScreenCheck> Screens; // in Qt's order of the screens
    std::string Failure; // why nothing could be checked; empty where the capture answered
};

TPickingCheckRun CheckPickingOnEveryScreen(TPickPlatform& Platform);

// True where every screen read every patch as painted.
bool AllExact(const TPickingCheckRun& Run);
// What the run found, a line each: why nothing could be checked; or each screen's report, under
// the screen's name where there are several.
std::vector<std::string> PickingCheckLines(const TPickingCheckRun& Run);
