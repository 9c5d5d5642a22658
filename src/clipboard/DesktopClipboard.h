#pragma once
// The desktop's clipboard as Tavrin uses it: a text put there holds also where the desktop's
// X clipboard is busy, and it outlives the program.
class QString;

// Puts Text on the clipboard. On X11 the server refuses an owner whose time stamp is older
// than the current owner's; under XWayland the compositor takes the clipboard back with a new
// stamp whenever a window gets the focus, so a refused claim is made again with a fresh one.
void PutTextOnClipboard(const QString& Text);

// The text Tavrin put on the clipboard outlives the program. On X11 the clipboard is a promise
// of the program that owns it, gone when it exits, and on Wayland likewise: where a clipboard
// manager runs it takes the text over (waiting for it at most about a second); where none
// runs, a small holder from the system (xclip on X11, wl-copy on Wayland) keeps offering the
// text until another program takes the clipboard. Nothing happens when another program owns
// the clipboard already, as a manager such as xclipboard does at once.

// Call once the loop has ended, while the application object still exists.
void KeepClipboardAfterExit();
