#pragma once
// Placement of a window when it is shown for the first time.
class QWidget;

// Moves Window so that it is centred on Owner's frame, or on the available area of the
// primary screen when Owner is null or hidden. Call before the window is first shown; later
// showings leave it where the user put it.
void CentreOnWindow(QWidget& Window, const QWidget* Owner);
