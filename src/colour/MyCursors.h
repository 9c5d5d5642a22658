#pragma once
// The program's screen cursor list: the standard arrow under id 0 and the three custom cursors
// drawn for the program, compiled in as resources.
class QCursor;

constexpr int crDefault = 0;
constexpr int crBlendedCrosshair = 1; // the screen picker, while its window is shown
constexpr int crRoundSelector = 2; // the spectrum field
constexpr int crColorPicker = 3; // installed; no window uses it

// Loads the cursors into the list. Call once, after the QGuiApplication exists; the list is
// emptied again when the application object goes away.
void InstallCustomCursors();

// The cursor under Id; an id that names none gives the arrow. Raises Exception when the
// cursors have not been installed.
const QCursor& ScreenCursor(int Id);
