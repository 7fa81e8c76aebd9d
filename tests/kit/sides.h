#pragma once
// The two corners as tests name them.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/side.h"

namespace ka {
/// How a failing test prints the side it ran for.
inline void PrintTo(Side s, std::ostream* os) { *os << (s == Side::Red ? "red" : "blue"); }
}  // namespace ka

namespace ka::test {

inline const char* sideName(Side s) { return s == Side::Red ? "red" : "blue"; }
/// Names the instances of a test parameterised by the side Red and Blue.
inline std::string sideParamName(const ::testing::TestParamInfo<Side>& info) {
  return info.param == Side::Red ? "Red" : "Blue";
}

}  // namespace ka::test
