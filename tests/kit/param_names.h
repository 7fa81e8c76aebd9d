#pragma once
// Names for the cases of parameterised tests, so a run lists and a failure says the case it was
// (Sizes/MenuLayout.Fits/1080x2400), not its number and a dump of its bytes.

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace ka::test {

/// A screen size in pixels: "1280x720".
inline std::string screenSizeName(const ::testing::TestParamInfo<std::pair<int, int>>& info) {
  return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
}

/// A case named by its text (a mode: "crazy").
inline std::string textParamName(const ::testing::TestParamInfo<const char*>& info) { return info.param; }

}  // namespace ka::test
