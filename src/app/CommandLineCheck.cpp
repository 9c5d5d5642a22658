/*
 * Runs the picking check once on a newly loaded platform and turns the result into printed lines
 * and an exit status.
 */
#include "app/CommandLineCheck.h"

#include <cstdio>
#include <memory>

#include "app/CommandLine.h"
#include "base/TextCase.h"
#include "capture/PickPlatform.h"
#include "capture/loader/PickPlatformLoader.h"
#include "windows/TestCardWindows.h"

int RunCommandLineCheck()
{
    const std::unique_ptr<TPickPlatform> platform = LoadPickPlatform();
    const TPickingCheckRun run = CheckPickingOnEveryScreen(*platform);
    // A failure returns before the findings, so its reason on standard error is all this function
    // prints.
    if (!run.Failure.empty()) {
        std::fprintf(stderr, "tavrin: %s\n", EscapedControlCharacters(run.Failure).c_str());
        return ExitCaptureFailed;
    }
    for (const std::string& line : PickingCheckLines(run))
        std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    return AllExact(run) ? ExitPicked : ExitCheckDiffers;
}
