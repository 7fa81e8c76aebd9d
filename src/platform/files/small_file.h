#pragma once
// Reading a small file that anyone could have put in our way: a FIFO, a device, a folder or a
// file of gigabytes in its place must neither hang the game nor fill its memory.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace ka {

struct SmallFile {
  enum Status {
    Read,      // `text` holds the whole file
    Missing,   // no such file (or a path through something that is not a folder)
    NotAFile,  // a FIFO, device, folder...: `mode` says which; left unread
    TooLarge,  // more than the bound; left unread past it
    Failed,    // could not be opened or read: `error` holds errno
  };
  Status status = Missing;
  std::string text;
  int error = 0;
  mode_t mode = 0;  // the file's type and permissions, when it could be opened
};

/// Reads `path` whole when it is a regular file of at most `limit` bytes. Opened without
/// blocking and looked at before any byte is read, so nothing in its place can stall the caller.
SmallFile readSmallFile(const std::filesystem::path& path, size_t limit);

}  // namespace ka
