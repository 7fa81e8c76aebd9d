#include "app/windowed_run.h"

#include <chrono>
#include <thread>

#include "app/stop_signals.h"
#include "platform/web/web_page.h"

namespace ka::app {

bool WindowedFrames::frame() {
  if (opt_.frames && costs_.frames >= *opt_.frames) return false;
  if (!window_.pump(engine_.ui()) || gStopSignal) return false;
  // Hidden or sent to the background, the game may never come back: what it holds is saved.
  if (window_.takeHidden()) engine_.saveNow();
  engine_.setScreenSize(window_.drawableWidth(), window_.drawableHeight());
  // The window may have moved to another display.
  if (!opt_.pixelRatio) engine_.setPixelRatio(window_.pixelRatio());
  const double now = media_.now();
  costs_.frameStarts();
  hooks_.before();
  // A counted run in the browser is a check: it steps by the fixed frame, as a headless run
  // does, so the same seed and input give the same match whatever the page's frame rate.
  const double dt = page::inBrowser() && opt_.frames ? step_ : now - last_;
  engine_.frame(dt, &window_.painter());
  last_ = now;
  hooks_.after();
  window_.present();
  costs_.frameEnds();
  if (!costs_.firstPresented) costs_.firstPresented = msSinceStart();
  ++costs_.frames;
  return true;
}

void runWindowed(WindowedFrames& frames) {
  using clock = std::chrono::steady_clock;
  const auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(frames.step()));
  auto deadline = clock::now();
  while (frames.frame()) {
    deadline += period;
    const auto t = clock::now();
    if (deadline > t)
      std::this_thread::sleep_until(deadline);
    else
      deadline = t;  // late: don't try to catch up with a burst of frames
  }
}

}  // namespace ka::app
