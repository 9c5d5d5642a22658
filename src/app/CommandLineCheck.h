#pragma once
// "tavrin --check-picking": the picking check from the command line.
struct TCommandLine;

// Shows the test card on every screen, reads it back through the pick platform and prints a
// line for each patch that differs and a summary; ExitPicked where picking is exact,
// ExitCheckDiffers where it is not, ExitCaptureFailed where no picture could be taken.
int RunCommandLineCheck();
