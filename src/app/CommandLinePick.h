#pragma once
// The one-shot pick of "Tavrin --pick": no main window; the picker opens at once over a fresh
// capture and the picked colour is printed on standard output, as the clipboard would take it.
// Settings.ini is read, never written.
struct TCommandLine;

// Needs the application object and the settings read. Gives the exit status: ExitPicked,
// ExitCancelled, or ExitCaptureFailed with a one-line reason on standard error.
int RunCommandLinePick(const TCommandLine& Line);
