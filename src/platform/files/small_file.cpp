#include "platform/files/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ka {

SmallFile readSmallFile(const std::filesystem::path& path, size_t limit) {
  SmallFile f;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    f.error = errno;
    f.status = errno == ENOENT || errno == ENOTDIR ? SmallFile::Missing : SmallFile::Failed;
    return f;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    f.error = errno;
    f.status = SmallFile::Failed;
  } else if (f.mode = st.st_mode; !S_ISREG(st.st_mode)) {
    f.status = SmallFile::NotAFile;
  } else if (size_t(st.st_size) > limit) {
    f.status = SmallFile::TooLarge;
  } else {
    // The size said is not trusted (a file that grows, one of /proc's): the read is bounded too.
    f.status = SmallFile::Read;
    char buffer[8192];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        f.error = errno;
        f.status = SmallFile::Failed;
        break;
      }
      if (f.text.size() + size_t(n) > limit) {
        f.status = SmallFile::TooLarge;
        break;
      }
      f.text.append(buffer, size_t(n));
    }
    if (f.status != SmallFile::Read) f.text.clear();
  }
  ::close(fd);
  return f;
}

}  // namespace ka
