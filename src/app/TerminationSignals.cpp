/*
 * Turns SIGTERM, SIGHUP and SIGINT into an ordinary quit of the event loop: the handler writes one
 * byte to a pipe, and a socket notifier on the other end wakes the loop, which drains the pipe,
 * sets the flag and quits.
 */
#include "app/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A signal handler may only write to a pipe; the message loop reads the other end.
int SignalPipe[2] = {-1, -1};
bool SignalArrived = false;

void OnTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(SignalPipe[1], &byte, 1);
}

} // namespace

void EndLoopOnTerminationSignals(QObject& Owner)
{
    // Non-blocking at both ends, so that a full pipe cannot stall the handler and the draining
    // loop below stops once the pipe is empty.
    if (pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, &Owner);
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char bytes[16];
        while (read(SignalPipe[0], bytes, sizeof bytes) > 0) { }
        SignalArrived = true;
        QCoreApplication::quit();
    });

    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        sigaction(signal, &action, nullptr);
}

bool TerminationSignalArrived()
{
    return SignalArrived;
}
