#pragma once
// Outside text in a diagnostic: what a file or a command line held, shown on one readable line
// whatever its bytes, and never more than a screenful of it.

#include <cstddef>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace ka {

/// `s` in double quotes with quotes, backslashes, control characters and (in text that is not
/// valid UTF-8) high bytes escaped; cut after `limit` bytes with the full length said.
std::string quoted(std::string_view s, size_t limit = 120);

/// `s` as it is when a terminal shows it as written (valid UTF-8 without control characters),
/// else quoted(s, limit): for paths and names that are nearly always plain, said in the plain
/// form then.
std::string plainOrQuoted(std::string_view s, size_t limit = 4096);

/// Offset of the first byte that breaks UTF-8 (overlong forms, surrogates and code points past
/// U+10FFFF included), or npos when all of `s` is valid.
size_t firstInvalidUtf8(std::string_view s);

/// What a file of this stat mode is, for a message: "a folder", "a FIFO", "a character device"...
const char* fileKind(mode_t mode);

}  // namespace ka
