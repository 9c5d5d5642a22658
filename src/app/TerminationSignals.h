#pragma once
// A desktop session that ends, or a "kill" from the terminal, stops the program with SIGTERM,
// SIGHUP or SIGINT. Those end the message loop the normal way, so the settings are still saved.
class QObject;

// Call once, after the application object exists.
void EndLoopOnTerminationSignals(QObject& Owner);

// True once such a signal has ended the loop: no one is left to answer a window then.
bool TerminationSignalArrived();
