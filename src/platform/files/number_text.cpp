#include "platform/files/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ka {
namespace {

/// The shortest %e text of `value` that reads back exactly, for T double or float.
template <class T>
std::string shortestScientific(T value, int maxDigits) {
  char buf[64];
  for (int digits = 1; digits <= maxDigits; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, double(value));
    const T back = sizeof(T) == sizeof(float) ? T(std::strtof(buf, nullptr)) : T(std::strtod(buf, nullptr));
    if (back == value) break;
  }
  return buf;
}

template <class T>
std::string shortest(T value, int maxDigits) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  const std::string sci = shortestScientific(value, maxDigits);
  // Split "-d.ddde+XX" into its sign, digits and exponent.
  const bool negative = sci[0] == '-';
  const size_t e = sci.find('e');
  std::string digits;
  for (size_t i = negative ? 1 : 0; i < e; ++i)
    if (sci[i] != '.') digits += sci[i];
  const int exponent = std::atoi(sci.c_str() + e + 1);
  const int n = int(digits.size());
  std::string fixed = negative ? "-" : "";
  if (exponent >= 0) {
    if (exponent + 1 >= n) {
      // A whole number: its exact value, as to_chars writes it, not the short digits padded.
      char buf[400];
      std::snprintf(buf, sizeof buf, "%.0f", double(value));
      fixed = buf;
    } else {
      fixed += digits.substr(0, size_t(exponent + 1)) + "." + digits.substr(size_t(exponent + 1));
    }
  } else {
    fixed += "0." + std::string(size_t(-exponent - 1), '0') + digits;
  }
  return fixed.size() <= sci.size() ? fixed : sci;
}

}  // namespace

std::string shortestText(double value) { return shortest(value, 17); }
std::string shortestText(float value) { return shortest(value, 9); }

}  // namespace ka
