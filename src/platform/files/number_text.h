#pragma once
// Numbers as the shortest text that reads back as the same number, in the form std::to_chars
// gives without a format: fixed or scientific, whichever is shorter (fixed on a tie). Some
// standard libraries (the browser toolchain's libc++) lack floating-point std::to_chars; this
// writes the same text from printf's digits, so a trace reads the same on every build.

#include <string>

namespace ka {

std::string shortestText(double value);
std::string shortestText(float value);

}  // namespace ka
