#pragma once
// The parts of the main window's pick sequence: hide the main window (when the user asked for
// it), run the picker over a fresh capture of the desktop, bring the main window back.
class QWidget;
class TFormScreen;

// When Settings.HideOnPick: hides MainWindow without a transition and waits, bounded, until it
// is off the screen and the windows it covered had their moment to repaint, so the capture
// that follows shows what lay beneath it.
void HideForPick(QWidget& MainWindow);

// Captures the desktop into Screen and shows it modally; true when the user accepted, after
// which Screen.PickedColor() holds the colour. Throws Exception when the desktop cannot be read.
bool RunPicker(TFormScreen& Screen);

// Shows MainWindow again when it is hidden, and in every case brings it to the front.
void RestoreAfterPick(QWidget& MainWindow);
