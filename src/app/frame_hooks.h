#pragma once
// What runs around each frame besides the game: scripted and bot input before it, the trace
// after it.

#include <cstdint>
#include <string>
#include <vector>

#include "app/bot.h"
#include "app/options.h"
#include "app/run_outputs.h"
#include "app/script.h"
#include "app/trace.h"
#include "platform/frame/engine.h"
#include "platform/web/web_page.h"

namespace ka::app {

/// Feeds scripted events to the engine in the frames they name.
class ScriptFeed {
 public:
  explicit ScriptFeed(std::vector<ScriptEvent> events) : events_(std::move(events)) {}
  void feed(Engine& e, int64_t frame) {
    while (next_ < events_.size() && events_[next_].frame <= frame) {
      if (events_[next_].frame == frame) e.ui().queue(events_[next_].event);
      ++next_;
    }
  }

 private:
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
};

/// Before each frame the script and the bots, after it the trace line.
class FrameHooks {
 public:
  FrameHooks(Engine& engine, std::vector<ScriptEvent> script, const Options& opt, uint64_t seed, OutputFile& trace)
      : engine_(engine), feed_(std::move(script)), trace_(trace), keepLast_(page::inBrowser() && opt.frames) {
    if (opt.bot) {
      // Their own seeds, apart from the game's, so a bot never shifts the match's own draws.
      const BotStyle style{opt.botStyle == "patient", opt.reactionMs};
      if (*opt.bot != "red") bots_.emplace_back("blue-punch", seed ^ 0xb10e, style);
      if (*opt.bot != "blue") bots_.emplace_back("red-punch", seed ^ 0x4ed, style);
    }
  }
  void before() {
    feed_.feed(engine_, engine_.clock().frame() + 1);  // the frame about to run
    for (PunchBot& b : bots_) b.tick(engine_);
  }
  void after() {
    std::vector<std::string> lines = engine_.log().takeFrameLines();
    if (trace_.isOpen()) {
      last_ = traceLine(engine_, lines);
      trace_.line(last_);
    } else if (keepLast_) {
      last_ = traceLine(engine_, lines);
    }
  }
  /// The trace line of the last frame, kept when tracing, or in a counted run in the browser.
  const std::string& lastTraceLine() const { return last_; }

 private:
  Engine& engine_;
  ScriptFeed feed_;
  std::vector<PunchBot> bots_;
  OutputFile& trace_;
  bool keepLast_;
  std::string last_;
};

}  // namespace ka::app
