#include "platform/files/quoted.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace ka {

size_t firstInvalidUtf8(std::string_view s) {
  const auto byte = [&](size_t i) { return i < s.size() ? uint8_t(s[i]) : uint8_t(0); };
  const auto cont = [&](size_t i) { return (byte(i) & 0xc0) == 0x80; };
  size_t i = 0;
  while (i < s.size()) {
    const uint8_t b = byte(i);
    if (b < 0x80) {
      i += 1;
    } else if (b >= 0xc2 && b <= 0xdf) {
      if (!cont(i + 1)) return i;
      i += 2;
    } else if (b >= 0xe0 && b <= 0xef) {
      const uint8_t lo = b == 0xe0 ? 0xa0 : 0x80, hi = b == 0xed ? 0x9f : 0xbf;
      if (byte(i + 1) < lo || byte(i + 1) > hi || !cont(i + 2)) return i;
      i += 3;
    } else if (b >= 0xf0 && b <= 0xf4) {
      const uint8_t lo = b == 0xf0 ? 0x90 : 0x80, hi = b == 0xf4 ? 0x8f : 0xbf;
      if (byte(i + 1) < lo || byte(i + 1) > hi || !cont(i + 2) || !cont(i + 3)) return i;
      i += 4;
    } else {
      return i;
    }
  }
  return std::string_view::npos;
}

std::string quoted(std::string_view s, size_t limit) {
  const size_t full = s.size();
  if (s.size() > limit) {
    // Cut at a character boundary, so a cut never makes valid text look broken.
    size_t cut = limit;
    while (cut > 0 && (uint8_t(s[cut]) & 0xc0) == 0x80) --cut;
    s = s.substr(0, cut);
  }
  const bool utf8 = firstInvalidUtf8(s) == std::string_view::npos;
  std::string out = "\"";
  for (const char c : s) {
    const auto b = uint8_t(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (b < 0x20 || b == 0x7f || (b >= 0x80 && !utf8)) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", unsigned(b));
      out += hex;
    } else {
      out += c;
    }
  }
  out += '"';
  if (s.size() < full) out += "... (" + std::to_string(full) + " bytes)";
  return out;
}

std::string plainOrQuoted(std::string_view s, size_t limit) {
  const bool plain = s.size() <= limit && firstInvalidUtf8(s) == std::string_view::npos &&
                     std::none_of(s.begin(), s.end(), [](char c) { return uint8_t(c) < 0x20 || c == 0x7f; });
  return plain ? std::string(s) : quoted(s, limit);
}

const char* fileKind(mode_t mode) {
  if (S_ISREG(mode)) return "a file";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "not a regular file";
}

}  // namespace ka
