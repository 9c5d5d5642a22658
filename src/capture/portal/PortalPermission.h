#pragma once
// What the desktop portal's permission store holds for screenshots by programs that run
// outside a sandbox (the portal files them under the application id ""): where the user
// answered the desktop's consent dialog with "Deny", every later screenshot is refused at once.
#include <functional>
#include <memory>

#include <QObject>

enum class TScreenshotPermission : uint8_t {
    spUnknown, // nothing stored, or no store to ask
    spAllowed,
    spDenied,
};

// Asks the store and hands the answer to Done from the event loop; Done is not called once
// the returned object is destroyed.
std::unique_ptr<QObject>
LookUpScreenshotPermission(std::function<void(TScreenshotPermission)> Done);

// How the user allows screenshots again, as a command that works wherever the portal keeps
// its permissions (the desktops' settings show them only for sandboxed applications).
const char* ScreenshotPermissionCommand();
