#pragma once
// The application object. An error raised inside an event handler does not end the message
// loop: it is shown in the error dialog, where the user may go on or end the program.
#include <QApplication>

class TTavrinApplication : public QApplication {
public:
    TTavrinApplication(int& argc, char** argv);
    bool notify(QObject* Receiver, QEvent* Event) override;

private:
    void HandleException(const char* ErrorText);
};
