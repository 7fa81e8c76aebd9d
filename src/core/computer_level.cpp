#include "core/computer_level.h"

namespace ka {

const char* levelName(ComputerLevel level) {
  switch (level) {
    case ComputerLevel::Easy: return "easy";
    case ComputerLevel::Hard: return "hard";
    case ComputerLevel::Normal: break;
  }
  return "normal";
}

const char* levelCaption(ComputerLevel level) {
  switch (level) {
    case ComputerLevel::Easy: return "EASY";
    case ComputerLevel::Hard: return "HARD";
    case ComputerLevel::Normal: break;
  }
  return "NORMAL";
}

std::optional<ComputerLevel> parseComputerLevel(std::string_view name) {
  for (ComputerLevel l : kComputerLevels)
    if (name == levelName(l)) return l;
  return std::nullopt;
}

ComputerLevel levelFromStored(int stored) {
  for (ComputerLevel l : kComputerLevels)
    if (stored == int(l)) return l;
  return ComputerLevel::Normal;
}

}  // namespace ka
