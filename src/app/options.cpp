#include "app/options.h"

#include <charconv>
#include <filesystem>

namespace ka::app {

namespace {

template <class T>
bool parseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

bool parseInt(const std::string& s, int64_t lo, int64_t hi, int64_t& out) {
  return parseNumber(s, out) && out >= lo && out <= hi;
}

bool parentExists(const std::string& path) {
  const std::filesystem::path p(path);
  const auto parent = p.parent_path();
  std::error_code ec;
  return parent.empty() || std::filesystem::is_directory(parent, ec);
}

}  // namespace

std::string usage() {
  return "usage: knockabout [options]\n"
         "  --headless              no window, no audio device; frames advance by a fixed step as fast as they can\n"
         "  --fps N                 frame rate: the cap of the window's frame loop, the fixed step of a headless run (default 60)\n"
         "  --frames N              stop after N frames (headless default: one second after the first match result is shown, at most 200000)\n"
         "  --size WxH              window or headless screen size in pixels (default 1280x720)\n"
         "  --seed N                random seed; the same seed with the same input gives the same match\n"
         "  --save-dir DIR          folder of the saved store\n"
         "  --scene NAME            the scene to start in\n"
         "  --mode crazy|kick|real  --players 1|2  --red ID  --blue ID\n"
         "                          set the game state as the menu would, and start in the match scene\n"
         "  --input FILE            scripted input, one event a line: FRAME press|release|click CONTROL\n"
         "  --bot blue|red|both     a scripted player presses that side's punch control in the computer opponent's rhythm\n"
         "  --record FILE           write the input of this run in the same format: a replay\n"
         "  --trace FILE            one JSON object per frame\n"
         "  --screenshot FILE.png   draw the last frame of the run into a PNG (headless too)\n"
         "  --help, --version\n";
}

ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  auto fail = [&](std::string msg) {
    r.error = std::move(msg);
    return r;
  };

  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (name.rfind("--", 0) == 0) {
      if (auto eq = name.find('='); eq != std::string::npos) {
        inlineValue = name.substr(eq + 1);
        name = name.substr(0, eq);
      }
    } else {
      return fail("unexpected argument '" + name + "' (see --help)");
    }

    auto flag = [&](bool& target) {
      if (inlineValue) return false;
      target = true;
      return true;
    };
    // Every option with a value takes the next argument (or the part after '=').
    std::string value;
    auto takeValue = [&]() -> bool {
      if (inlineValue) {
        value = *inlineValue;
        return true;
      }
      if (i + 1 >= args.size()) return false;
      value = args[++i];
      return true;
    };

    if (name == "--headless" || name == "--help" || name == "--version") {
      bool& target = name == "--headless" ? o.headless : name == "--help" ? o.help : o.version;
      if (!flag(target)) return fail("option " + name + " takes no value");
      continue;
    }

    static const char* const withValue[] = {"--fps", "--frames", "--size", "--seed", "--save-dir", "--scene",
                                            "--mode", "--players", "--red", "--blue", "--input", "--bot",
                                            "--record", "--trace", "--screenshot"};
    bool known = false;
    for (const char* w : withValue) known = known || name == w;
    if (!known) return fail("unknown option '" + name + "' (see --help)");
    if (!takeValue()) return fail("option " + name + " needs a value");

    int64_t n = 0;
    if (name == "--fps") {
      if (!parseInt(value, 1, 1000, n)) return fail("--fps needs a whole number from 1 to 1000, not '" + value + "'");
      o.fps = int(n);
    } else if (name == "--frames") {
      if (!parseInt(value, 1, 1000000000, n)) return fail("--frames needs a whole number of at least 1, not '" + value + "'");
      o.frames = n;
    } else if (name == "--size") {
      const auto x = value.find('x');
      int64_t w = 0, h = 0;
      if (x == std::string::npos || !parseInt(value.substr(0, x), 16, 16384, w) ||
          !parseInt(value.substr(x + 1), 16, 16384, h))
        return fail("--size needs WIDTHxHEIGHT in pixels (16 to 16384 each), not '" + value + "'");
      o.width = int(w);
      o.height = int(h);
    } else if (name == "--seed") {
      uint64_t s = 0;
      if (!parseNumber(value, s)) return fail("--seed needs a non-negative whole number, not '" + value + "'");
      o.seed = s;
    } else if (name == "--save-dir") {
      if (value.empty()) return fail("--save-dir needs a folder");
      o.saveDir = value;
    } else if (name == "--scene") {
      if (value.empty()) return fail("--scene needs a scene name");
      o.scene = value;
    } else if (name == "--mode") {
      if (value != "crazy" && value != "kick" && value != "real")
        return fail("--mode needs crazy, kick or real, not '" + value + "'");
      o.mode = value;
    } else if (name == "--players") {
      if (!parseInt(value, 1, 2, n)) return fail("--players needs 1 or 2, not '" + value + "'");
      o.players = int(n);
    } else if (name == "--red" || name == "--blue") {
      if (!parseInt(value, 1, 6, n)) return fail(name + " needs a character id from 1 to 6, not '" + value + "'");
      (name == "--red" ? o.red : o.blue) = int(n);
    } else if (name == "--bot") {
      if (value != "blue" && value != "red" && value != "both")
        return fail("--bot needs blue, red or both, not '" + value + "'");
      o.bot = value;
    } else if (name == "--input") {
      if (value.empty()) return fail("--input needs a file");
      o.input = value;
    } else {
      if (value.empty()) return fail(name + " needs a file");
      if (!parentExists(value)) return fail(name + ": the folder of '" + value + "' does not exist");
      if (name == "--screenshot") {
        const auto ext = std::filesystem::path(value).extension().string();
        if (ext != ".png" && ext != ".PNG") return fail("--screenshot needs a file name ending in .png, not '" + value + "'");
      }
      (name == "--record" ? o.record : name == "--trace" ? o.trace : o.screenshot) = value;
    }
  }
  return r;
}

}  // namespace ka::app
