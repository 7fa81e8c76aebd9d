#include "app/stop_signals.h"

#include <initializer_list>

namespace ka::app {

volatile sig_atomic_t gStopSignal = 0;

namespace {
void onStopSignal(int signo) { gStopSignal = signo; }
}  // namespace

void catchStopSignals() {
  struct sigaction sa {};
  sa.sa_handler = onStopSignal;
  sa.sa_flags = SA_RESTART;  // the saves' reads and writes go on as if nothing came
  sigemptyset(&sa.sa_mask);
  for (int signo : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signo, &sa, nullptr);
}

void endBySignal(int signo) {
  struct sigaction sa {};
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  ::sigaction(signo, &sa, nullptr);
  ::raise(signo);
}

}  // namespace ka::app
