/*
 * Translates computer levels to names and captions and back through one table, so a level added
 * there reaches every lookup in this code.
 */
#include "core/computer_level.h"

namespace ka {

namespace {

struct Names {
  ComputerLevel level;
  const char* name;
  const char* caption;
};
constexpr Names kNames[] = {
    {ComputerLevel::Easy, "easy", "EASY"},
    {ComputerLevel::Normal, "normal", "NORMAL"},
    {ComputerLevel::Hard, "hard", "HARD"},
};

const Names& namesOf(ComputerLevel level) {
  for (const Names& n : kNames)
    if (n.level == level) return n;
  // Row 1 is Normal: a value outside the enum still gets valid text, so callers need no null
  // check.
  return kNames[1];
}

}  // namespace

const char* levelName(ComputerLevel level) { return namesOf(level).name; }

const char* levelCaption(ComputerLevel level) { return namesOf(level).caption; }

std::optional<ComputerLevel> parseComputerLevel(std::string_view name) {
  for (const Names& n : kNames)
    if (name == n.name) return n.level;
  return std::nullopt;
}

// Compares instead of casting: 2 gives Hard, while 3 or -1 gives Normal.
ComputerLevel levelFromStored(int stored) {
  for (const Names& n : kNames)
    if (stored == int(n.level)) return n.level;
  return ComputerLevel::Normal;
}

}  // namespace ka
