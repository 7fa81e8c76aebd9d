#pragma once
// The signals that ask a run to end (SIGTERM, SIGINT, SIGHUP): the frame loops stop at the next
// frame and the run ends as it would at its last one, then ends by the signal it was sent.

#include <signal.h>

namespace ka::app {

/// The signal that asked the run to end, or 0.
extern volatile sig_atomic_t gStopSignal;

/// From now on the stop signals set gStopSignal instead of ending the process.
void catchStopSignals();
/// After a run stopped by a signal has saved: ends the process by that signal, as it was asked,
/// so that whoever sent it sees it.
void endBySignal(int signo);

}  // namespace ka::app
