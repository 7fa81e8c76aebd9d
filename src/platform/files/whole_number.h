#pragma once
// Numbers as a label shows a time or a count: whole, rounded as a reader expects a clock to read.

#include <cmath>
#include <string>

namespace ka {

/// A time or a count as a label shows it: rounded to the nearest whole number, halves to the even
/// neighbour (29.5 shows 30, 28.5 shows 28), with no decimal part.
inline long long wholeValue(double value) {
  const double r = std::nearbyint(value);  // the default rounding mode rounds halves to even
  return static_cast<long long>(r == 0 ? 0 : r);
}
inline std::string wholeNumber(double value) { return std::to_string(wholeValue(value)); }

}  // namespace ka
