#pragma once
// The main window's pick sequence: hide the main window (when the user asked for it), capture
// the desktop, run the picker over the picture, hand the colour over, bring the main window
// back. The capture may answer later (the desktop portal does), so the sequence finishes from
// the event loop.
#include <functional>

#include "colour/MyColorModel.h"

class QWidget;
class TFormScreen;
class TPickPlatform;
struct TDesktopPicture;

// When Settings.HideOnPick: hides MainWindow without a transition and waits, bounded, until it
// is off the screen and the windows it covered had their moment to repaint, so the capture
// that follows shows what lay beneath it.
void HideForPick(QWidget& MainWindow, TPickPlatform& Platform);

// Shows Screen modally over Desktop; true when the user accepted, after which
// Screen.PickedColor() holds the colour.
bool RunPicker(TFormScreen& Screen, TDesktopPicture Desktop);

// Shows MainWindow again when it is hidden, and in every case brings it to the front.
void RestoreAfterPick(QWidget& MainWindow, TPickPlatform& Platform);

// The whole sequence through Screen's platform, the capture with CaptureWithNotice (a Cancel
// there brings the main window back without a word). Picked gets the colour the user accepted (from
// the picker, or from the desktop's own pick); a capture that fails or is refused brings the
// main window back and then says why in a message box above it. Finished runs last, in every
// case. MainWindow and Screen must outlive the sequence.
void RunPickSequence(QWidget& MainWindow, TFormScreen& Screen, std::function<void(TColor)> Picked,
                     std::function<void()> Finished);
