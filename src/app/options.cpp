#include "app/options.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "core/computer_level.h"
#include "platform/files/quoted.h"

namespace ka::app {

namespace {

// Succeeds only if the whole string is a number: "60fps" stops at the 'f' and is refused, as are a
// leading space or plus sign and a value too large for T. The output may already be written when
// this returns false ("60fps" leaves 60), so callers parse into a local and copy it on success.
template <class T>
bool parseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

/// A decimal number as written on a command line ("2.625"), nothing before or after it. (Not
/// from_chars: the browser build's library has it for integers only.)
bool parseDecimal(const std::string& s, double& out) {
  if (s.empty() || std::isspace(static_cast<unsigned char>(s.front()))) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}

// Both bounds are inclusive. The range is tested after the output is written, so a refused number
// can still be left in it.
bool parseInt(const std::string& s, int64_t lo, int64_t hi, int64_t& out) {
  return parseNumber(s, out) && out >= lo && out <= hi;
}

// A bare file name such as "clip.wav" has an empty parent and passes, since it lands in the
// current folder. The error-code overload makes a failed lookup count as false instead of
// throwing.
bool parentExists(const std::string& path) {
  const std::filesystem::path p(path);
  const auto parent = p.parent_path();
  std::error_code ec;
  return parent.empty() || std::filesystem::is_directory(parent, ec);
}

/// Checks one option's value and keeps it in the options; returns what is wrong with it, or
/// nothing. Options without a value are called with an empty one.
using Store = std::string (*)(Options& o, const std::string& name, const std::string& value);

// One row serves parsing and help alike. Help may be null only where joinsNext is true, because
// usage() dereferences it on the row that ends a line; an empty string there prints the names
// without a description.
struct OptionSpec {
  const char* name;
  const char* arg;  ///< what the value looks like in the help text; nullptr: the option takes none
  bool joinsNext;   ///< listed on one help line with the option after it, which carries the text
  const char* help;
  Store store;
};

std::string notThis(const std::string& name, const char* wanted, const std::string& value) {
  return name + " needs " + wanted + ", not " + quoted(value, 60);
}

// Returns the complaint, or an empty string when the value passes, in the form keepUnless expects.
// Only emptiness is checked here, not whether the named thing exists.
std::string nonEmpty(const std::string& name, const char* wanted, const std::string& value) {
  return value.empty() ? name + " needs " + wanted : std::string();
}

/// A file the run writes: the folder it goes in must exist already.
std::string outputFile(const std::string& name, const std::string& value) {
  if (value.empty()) return name + " needs a file";
  if (!parentExists(value)) return name + ": the folder of " + quoted(value, 200) + " does not exist";
  return {};
}

/// Keeps `value` in `to` unless `complaint` says what is wrong with it.
std::string keepUnless(std::string complaint, std::optional<std::string>& to, const std::string& value) {
  if (complaint.empty()) to = value;
  return complaint;
}

// Shared by the options for the two sides. On a bad id the target is left untouched, so it stays
// unset unless an earlier argument filled it.
std::string characterId(const std::string& name, const std::string& value, std::optional<int>& out) {
  int64_t n = 0;
  if (!parseInt(value, 1, 6, n)) return notThis(name, "a character id from 1 to 6", value);
  out = int(n);
  return {};
}

// In the order of the help text.
const OptionSpec kOptions[] = {
    {"--headless", nullptr, false, "no window, no audio device; frames advance by a fixed step as fast as they can",
     [](Options& o, const std::string&, const std::string&) {
       o.headless = true;
       return std::string();
     }},
    {"--fps", "N", false,
     "frame rate: the cap of the window's frame loop, the fixed step of a headless run (default 60)",
     [](Options& o, const std::string& name, const std::string& value) {
       int64_t n = 0;
       if (!parseInt(value, 1, 1000, n)) return notThis(name, "a whole number from 1 to 1000", value);
       o.fps = int(n);
       return std::string();
     }},
    {"--frames", "N", false,
     "stop after N frames (headless default: one second after the first match result is shown, at most 200000)",
     [](Options& o, const std::string& name, const std::string& value) {
       int64_t n = 0;
       if (!parseInt(value, 1, 1000000000, n)) return notThis(name, "a whole number of at least 1", value);
       o.frames = n;
       return std::string();
     }},
    {"--size", "WxH", false, "window or headless screen size in pixels (default 1280x720)",
     [](Options& o, const std::string& name, const std::string& value) {
       const auto x = value.find('x');
       int64_t w = 0, h = 0;
       if (x == std::string::npos || !parseInt(value.substr(0, x), 16, 8192, w) ||
           !parseInt(value.substr(x + 1), 16, 8192, h))
         return notThis(name, "WIDTHxHEIGHT in pixels (16 to 8192 each)", value);
       o.width = int(w);
       o.height = int(h);
       return std::string();
     }},
    {"--pixel-ratio", "R", false,
     "screen pixels per unit of the player's, 0.5 to 8 (default: the display's DPI / 160, else 1)",
     [](Options& o, const std::string& name, const std::string& value) {
       double r = 0;
       if (!parseDecimal(value, r) || !(r >= 0.5 && r <= 8)) return notThis(name, "a number from 0.5 to 8", value);
       o.pixelRatio = float(r);
       return std::string();
     }},
    {"--seed", "N", false, "random seed; the same seed with the same input gives the same match",
     [](Options& o, const std::string& name, const std::string& value) {
       uint64_t s = 0;
       if (!parseNumber(value, s)) return notThis(name, "a non-negative whole number", value);
       o.seed = s;
       return std::string();
     }},
    {"--save-dir", "DIR", false, "folder of the saved store",
     [](Options& o, const std::string& name, const std::string& value) {
       return keepUnless(nonEmpty(name, "a folder", value), o.saveDir, value);
     }},
    {"--scene", "NAME", false, "the scene to start in",
     [](Options& o, const std::string& name, const std::string& value) {
       return keepUnless(nonEmpty(name, "a scene name", value), o.scene, value);
     }},
    {"--mode", "crazy|kick|real", true, nullptr,
     [](Options& o, const std::string& name, const std::string& value) {
       if (value != "crazy" && value != "kick" && value != "real") return notThis(name, "crazy, kick or real", value);
       o.mode = value;
       return std::string();
     }},
    {"--players", "1|2", true, nullptr,
     [](Options& o, const std::string& name, const std::string& value) {
       int64_t n = 0;
       if (!parseInt(value, 1, 2, n)) return notThis(name, "1 or 2", value);
       o.players = int(n);
       return std::string();
     }},
    {"--red", "ID", true, nullptr,
     [](Options& o, const std::string& name, const std::string& value) { return characterId(name, value, o.red); }},
    {"--blue", "ID", false, "set the game state as the menu would, and start in the match scene",
     [](Options& o, const std::string& name, const std::string& value) { return characterId(name, value, o.blue); }},
    {"--difficulty", "easy|normal|hard", false,
     "the computer's level in one-player games, as the mode select page sets it (default normal)",
     [](Options& o, const std::string& name, const std::string& value) {
       if (!parseComputerLevel(value)) return notThis(name, "easy, normal or hard", value);
       o.difficulty = value;
       return std::string();
     }},
    {"--input", "FILE", false, "scripted input, one event a line: FRAME press|release|click CONTROL",
     [](Options& o, const std::string& name, const std::string& value) {
       return keepUnless(nonEmpty(name, "a file", value), o.input, value);
     }},
    {"--bot", "blue|red|both", false,
     "a scripted player presses that side's punch control as the computer opponent would at the game's level",
     [](Options& o, const std::string& name, const std::string& value) {
       if (value != "blue" && value != "red" && value != "both") return notThis(name, "blue, red or both", value);
       o.bot = value;
       return std::string();
     }},
    {"--bot-style", "rhythm|patient", false,
     "rhythm (the default): the computer's own way; patient: watches the fight and punches into openings",
     [](Options& o, const std::string& name, const std::string& value) {
       if (value != "rhythm" && value != "patient") return notThis(name, "rhythm or patient", value);
       o.botStyle = value;
       return std::string();
     }},
    {"--reaction-ms", "N", false, "how late the patient bot sees the fight, in milliseconds (default 200)",
     [](Options& o, const std::string& name, const std::string& value) {
       int64_t n = 0;
       if (!parseInt(value, 0, 1000, n)) return notThis(name, "a whole number of milliseconds from 0 to 1000", value);
       o.reactionMs = int(n);
       return std::string();
     }},
    {"--record", "FILE", false, "write the input of this run in the same format: a replay",
     [](Options& o, const std::string& name, const std::string& value) {
       return keepUnless(outputFile(name, value), o.record, value);
     }},
    {"--trace", "FILE", false, "one JSON object per frame",
     [](Options& o, const std::string& name, const std::string& value) {
       return keepUnless(outputFile(name, value), o.trace, value);
     }},
    {"--screenshot", "FILE.png", false, "draw the last frame of the run into a PNG (headless too)",
     [](Options& o, const std::string& name, const std::string& value) {
       if (std::string bad = outputFile(name, value); !bad.empty()) return bad;
       const auto ext = std::filesystem::path(value).extension().string();
       if (ext != ".png" && ext != ".PNG") return notThis(name, "a file name ending in .png", value);
       o.screenshot = value;
       return std::string();
     }},
    {"--audio-out", "FILE.wav", false,
     "everything the sound plays, mixed on the run's real clock into a 48 kHz stereo WAV (headless too)",
     [](Options& o, const std::string& name, const std::string& value) {
       if (std::string bad = outputFile(name, value); !bad.empty()) return bad;
       const auto ext = std::filesystem::path(value).extension().string();
       if (ext != ".wav" && ext != ".WAV") return notThis(name, "a file name ending in .wav", value);
       o.audioOut = value;
       return std::string();
     }},
    {"--stats", nullptr, false,
     "at exit, one line on standard output of the run's costs: frames, processor time, peak memory, drawing",
     [](Options& o, const std::string&, const std::string&) {
       o.stats = true;
       return std::string();
     }},
    {"--help", nullptr, true, nullptr,
     [](Options& o, const std::string&, const std::string&) {
       o.help = true;
       return std::string();
     }},
    {"--version", nullptr, false, "",
     [](Options& o, const std::string&, const std::string&) {
       o.version = true;
       return std::string();
     }},
};

/// The help text's left column, in characters after its indent; a longer synopsis puts its
/// text on the next line.
constexpr size_t kSynopsisWidth = 24;
constexpr const char* kIndent = "  ";

// Matches the full name exactly, so abbreviations are not found. The pointer refers into the
// constant table and stays valid for the whole run.
const OptionSpec* findOption(const std::string& name) {
  for (const OptionSpec& spec : kOptions)
    if (name == spec.name) return &spec;
  return nullptr;
}

/// Reads the option at args[i], and its value if it takes one (moving i past it).
std::string parseOne(const std::vector<std::string>& args, size_t& i, Options& o) {
  std::string name = args[i];
  if (name.rfind("--", 0) != 0) return "unexpected argument " + quoted(name, 60) + " (see --help)";
  std::optional<std::string> inlineValue;
  if (auto eq = name.find('='); eq != std::string::npos) {
    inlineValue = name.substr(eq + 1);
    name = name.substr(0, eq);
  }
  const OptionSpec* spec = findOption(name);
  if (!spec) return "unknown option " + quoted(name, 60) + " (see --help)";
  if (!spec->arg) return inlineValue ? "option " + name + " takes no value" : spec->store(o, name, {});

  // Every option with a value takes the next argument (or the part after '=').
  std::string value;
  if (inlineValue)
    value = *inlineValue;
  else if (i + 1 < args.size())
    value = args[++i];
  else
    return "option " + name + " needs a value";
  return spec->store(o, name, value);
}

}  // namespace

std::string usage() {
  std::string text = "usage: knockabout [options]\n";
  std::string synopsis;
  for (const OptionSpec& spec : kOptions) {
    synopsis += spec.name;
    if (spec.arg) synopsis += std::string(" ") + spec.arg;
    if (spec.joinsNext) {
      // Options with a value read as a synopsis; bare ones as a list of names.
      synopsis += spec.arg ? "  " : ", ";
      continue;
    }
    // Appended in place rather than concatenated: GCC 12 at -O2 reads '"\n" + std::string(...)' as an
    // overlapping copy and warns (-Wrestrict), falsely.
    text += kIndent;
    text += synopsis;
    if (*spec.help) {
      if (synopsis.size() + 2 <= kSynopsisWidth) {
        text.append(kSynopsisWidth - synopsis.size(), ' ');
      } else {
        text += '\n';
        text += kIndent;
        text.append(kSynopsisWidth, ' ');
      }
      text += spec.help;
    }
    text += "\n";
    synopsis.clear();
  }
  return text;
}

// Arguments apply from left to right, so a repeated option keeps its last value. Options read
// before an error stay set in the result, so the caller must look at the error first. Asking for
// help does not stop the loop: a bad argument after it is still reported.
ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  for (size_t i = 0; i < args.size() && r.error.empty(); ++i) r.error = parseOne(args, i, r.options);
  return r;
}

}  // namespace ka::app
