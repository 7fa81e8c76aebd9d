// The command line on any arguments: the input is split at NUL bytes into arguments, as a shell
// would hand them over.
//
// A command line is either accepted, with every value within its option's range, or refused with
// one line that shows whatever it quotes of the arguments as text a terminal cannot take for
// its own codes (no control character, no byte that is not UTF-8), and is short.

#include <string>
#include <vector>

#include "app/options.h"
#include "fuzz/fuzz_kit.h"
#include "platform/files/quoted.h"

namespace {

using namespace ka::fuzz;

std::vector<std::string> arguments(std::string_view text) {
  std::vector<std::string> args;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\0', pos);
    if (end == std::string_view::npos) end = text.size();
    args.emplace_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return args;
}

void checkAccepted(const ka::app::Options& o) {
  require(o.fps >= 1 && o.fps <= 1000, "--fps in range");
  require(o.width >= 16 && o.height >= 16 && o.width <= 8192 && o.height <= 8192, "--size in range");
  require(!o.frames || *o.frames >= 0, "--frames not negative");
  require(o.reactionMs >= 0 && o.reactionMs <= 1000, "--reaction-ms in range");
  require(!o.players || *o.players == 1 || *o.players == 2, "--players 1 or 2");
  require(!o.red || (*o.red >= 1 && *o.red <= 6), "--red a character id");
  require(!o.blue || (*o.blue >= 1 && *o.blue <= 6), "--blue a character id");
  require(o.botStyle == "rhythm" || o.botStyle == "patient", "--bot-style one of its two");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ka::app::ParseResult r = ka::app::parseOptions(arguments(asText(data, size)));
  if (r.error.empty()) {
    checkAccepted(r.options);
    return 0;
  }
  require(r.error.find('\n') == std::string::npos, "a refusal is one line");
  require(ka::firstInvalidUtf8(r.error) == std::string::npos, "a refusal is UTF-8");
  for (const char c : r.error)
    require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "a refusal holds no control character");
  require(r.error.size() <= 1200, "a refusal is short");
  return 0;
}
