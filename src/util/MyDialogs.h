#pragma once
// Message boxes and the error dialog of the program, with button texts and titles taken from
// the translatable library strings (unit "LCLStrConsts").
#include <functional>
#include <string>
#include <vector>

class QWidget;

enum class TMessageKind { Information, Warning, Error, Confirmation };

// What a message box would show; handed to a test interceptor instead of showing it.
struct TMessageBoxRequest {
    TMessageKind Kind;
    std::string Title; // the translated title for Kind ("Information", ...)
    std::string Text; // UTF-8
    std::vector<std::string> Buttons; // translated button captions, in order
};

// Shows Text in a message box of Kind with one OK button and waits for the user. The box
// stands above Parent's window, or above the active window when Parent is null.
void ShowMessageBox(TMessageKind Kind, const std::string& Text, QWidget* Parent = nullptr);

// The default handling of an error raised in an event handler: shows the error text and lets
// the user go on (true) or end the program (false).
bool ShowErrorDialog(const std::string& ErrorText);

// Tests replace the real boxes: the interceptor gets each request and returns the index of the
// button "pressed". An empty function brings the real boxes back.
using TMessageBoxInterceptor = std::function<int(const TMessageBoxRequest&)>;
void SetMessageBoxInterceptor(TMessageBoxInterceptor Interceptor);
