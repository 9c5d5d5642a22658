#include "app/TavrinApplication.h"

#include "util/MyDialogs.h"

#include <exception>

TTavrinApplication::TTavrinApplication(int& argc, char** argv) : QApplication(argc, argv)
{
}

bool TTavrinApplication::notify(QObject* Receiver, QEvent* Event)
{
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const std::exception& error) {
        HandleException(error.what());
    } catch (...) {
        HandleException("Unknown error");
    }
    return false;
}

void TTavrinApplication::HandleException(const char* ErrorText)
{
    // Ending the program leaves the loop the normal way, so the settings are still saved.
    if (!ShowErrorDialog(ErrorText))
        exit(1);
}
