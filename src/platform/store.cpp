#include "platform/store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/log.h"
#include "platform/quoted.h"
#include "platform/web_page.h"

namespace ka {

static_assert(sizeof(int) == 4, "store values are 32-bit");

namespace {

namespace fs = std::filesystem;

std::string errnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

std::optional<int> parseValue(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

/// Fills `out` from the file's text; on damage returns why, for the diagnostic. Three harmless
/// forms that a hand edit leaves are read as if canonical, and `canonical` says whether the text
/// was: a UTF-8 byte-order mark, CRLF line ends, blank lines at the end.
std::optional<std::string> parseStore(std::string_view data, SavedStore::Entries& out, bool& canonical) {
  canonical = true;
  if (data.starts_with("\xef\xbb\xbf")) {
    data.remove_prefix(3);
    canonical = false;
  }
  if (data.find('\0') != std::string_view::npos) return "it holds a NUL byte";
  if (const size_t bad = firstInvalidUtf8(data); bad != std::string_view::npos)
    return "it is not valid UTF-8 at byte " + std::to_string(bad);
  size_t pos = 0;
  for (int lineNo = 1; pos < data.size(); ++lineNo) {
    size_t end = data.find('\n', pos);
    if (end == std::string_view::npos) end = data.size();  // a missing final newline is fine
    std::string_view line = data.substr(pos, end - pos);
    pos = end + 1;
    const std::string where = "line " + std::to_string(lineNo);
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
      canonical = false;
    }
    if (line.empty() && data.find_first_not_of("\r\n", pos) == std::string_view::npos) {
      canonical = false;  // blank from here to the end
      break;
    }
    if (line.find('\r') != std::string_view::npos) return where + " holds a carriage return";
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return where + " has no TAB";
    if (line.find('\t', tab + 1) != std::string_view::npos) return where + " has more than one TAB";
    const std::string_view key = line.substr(0, tab);
    if (key.empty()) return where + " has an empty key";
    if (key.starts_with("\xef\xbb\xbf")) return where + " has a key that starts with a byte-order mark";
    const auto value = parseValue(line.substr(tab + 1));
    if (!value) return where + " has a value that is not a 32-bit decimal integer";
    if (!out.emplace(key, *value).second) return where + " repeats the key " + quoted(key);
  }
  return std::nullopt;
}

/// Makes a rename or a new file in `folder` durable. Some file systems cannot sync a folder;
/// the rename has happened by then, so that is not treated as a failure.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(size_t(n));
  }
  return true;
}

/// Reads all of an open file; nullopt with errno set on failure.
std::optional<std::string> readAll(int fd) {
  std::string data;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return data;
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    data.append(buffer, size_t(n));
  }
}

}  // namespace

SavedStore::SavedStore(fs::path folder) : folder_(std::move(folder)) { load(); }

int SavedStore::get(std::string_view key, int fallback) const {
  const auto it = entries_.find(key);
  return it == entries_.end() ? fallback : it->second;
}

bool SavedStore::validKey(std::string_view key) {
  // A key that began with a byte-order mark would read back as the mark an editor leaves, and be
  // lost, when it came first in the file.
  return !key.empty() && key.find_first_of(std::string_view("\t\r\n\0", 4)) == std::string_view::npos &&
         firstInvalidUtf8(key) == std::string_view::npos && !key.starts_with("\xef\xbb\xbf");
}

void SavedStore::set(std::string_view key, int value) {
  if (!validKey(key)) {
    Log::diag("cannot save the key " + quoted(key) +
              ": keys must be non-empty UTF-8 without TAB, CR, LF or NUL, not starting with a byte-order mark; it is ignored");
    return;
  }
  const auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (it->second == value) return;
    it->second = value;
  } else {
    entries_.emplace(std::string(key), value);
  }
  dirty_ = true;
}

void SavedStore::erase(std::string_view key) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  dirty_ = true;
}

void SavedStore::deleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  dirty_ = true;
}

void SavedStore::load() {
  if (folder_.empty()) return;
  persistent_ = true;
  claimFolder();
  load(file());
  // A second copy on the folder reads it and goes on in memory.
  if (readOnly_) persistent_ = false;
}

void SavedStore::load(const fs::path& path) {
  const std::string where = "the save file " + path.string();
  // Without blocking: a FIFO in the file's place must not hang the game before its first frame.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // No file yet is a first run. A folder path that runs through a regular file is the
    // unwritable-folder case, which the first save reports.
    if (errno == ENOENT || errno == ENOTDIR) return;
    Log::diag("cannot read " + where + " (" + errnoText(errno) +
              "); it is left as it is and values are kept in memory for this run");
    persistent_ = false;
    return;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = errno;
    ::close(fd);
    Log::diag(where + (S_ISREG(st.st_mode) ? " cannot be read (" + errnoText(err) + ")"
                                            : std::string(" is ") + fileKind(st.st_mode) + ", not a file") +
              "; it is left as it is and values are kept in memory for this run");
    persistent_ = false;
    return;
  }
  const auto data = readAll(fd);
  const int readErr = errno;
  ::close(fd);
  if (!data) {
    Log::diag("cannot read " + where + " (" + errnoText(readErr) +
              "); it is left as it is and values are kept in memory for this run");
    persistent_ = false;
    return;
  }
  Entries parsed;
  bool canonical = true;
  if (const auto damage = parseStore(*data, parsed, canonical)) {
    // The file is the other copy's to set aside, not this one's.
    if (readOnly_) Log::diag(where + " is damaged (" + *damage + "); it is left to the copy of the game that uses it");
    else keepDamagedAside(*damage);
    return;
  }
  entries_ = std::move(parsed);
  // A hand edit's byte-order mark, CRLF ends or blank tail: the next save writes the plain form.
  if (!canonical) dirty_ = true;
}

void SavedStore::claimFolder() {
  if (lockFd_ >= 0 || readOnly_) return;
  const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // no folder yet: the first save makes it and claims it then
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    lockFd_ = fd;
    return;
  }
  const int err = errno;
  ::close(fd);
  // A file system without locks (or a browser's) has nobody to share it with.
  if (err != EWOULDBLOCK) return;
  Log::diag("another copy of the game is using the save folder " + folder_.string() +
            "; this one reads it but keeps its values in memory, so the other copy's progress is not overwritten");
  readOnly_ = true;
}

SavedStore::~SavedStore() {
  if (lockFd_ >= 0) ::close(lockFd_);
}

void SavedStore::keepDamagedAside(const std::string& reason) {
  const std::string path = file().string();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char stamp[32] = "00000000-000000";
  if (::localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path + kDamagedSuffix + stamp;

  int err = EEXIST;
  for (int n = 1; n <= 1000; ++n) {
    const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
    struct stat st {};
    if (::lstat(aside.c_str(), &st) == 0) continue;  // an earlier damaged copy: keep it too
    if (errno != ENOENT) {
      err = errno;
      break;
    }
    if (::rename(path.c_str(), aside.c_str()) != 0) {
      err = errno;
      break;
    }
    syncFolder(folder_);
    Log::diag("the save file " + path + " was damaged (" + reason + "); it was kept as " + aside +
              " and the game starts from an empty store");
    return;
  }
  Log::diag("the save file " + path + " is damaged (" + reason + ") and could not be kept aside (" +
            errnoText(err) + "); it is left as it is and values are kept in memory for this run");
  persistent_ = false;
}

bool SavedStore::save() {
  if (!persistent_) return false;
  if (!dirty_) return true;

  std::string text;
  for (const auto& [key, value] : entries_) {
    text += key;
    text += '\t';
    text += std::to_string(value);
    text += '\n';
  }

  const fs::path path = file();
  const std::string temp = path.string() + kTempSuffix;
  std::string failure;
  bool madeTemp = false;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (!ec) claimFolder();
  if (readOnly_) {
    persistent_ = false;
    return false;
  }
  if (ec) {
    failure = "cannot create the folder: " + ec.message();
  } else {
    // A temporary file left by a crash is stale by definition: remove it rather than reuse it,
    // so its mode or a link planted in its place cannot get in the way.
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      failure = "cannot create " + temp + ": " + errnoText(errno);
    } else {
      madeTemp = true;
      const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
      const int writeErr = errno;
      const bool closed = ::close(fd) == 0;
      if (!written || !closed)
        failure = "cannot write " + temp + ": " + errnoText(written ? errno : writeErr);
      else if (::rename(temp.c_str(), path.c_str()) != 0)
        failure = "cannot replace it: " + errnoText(errno);
    }
  }
  if (!failure.empty()) {
    if (madeTemp) ::unlink(temp.c_str());
    Log::diag("cannot save to " + path.string() + " (" + failure +
              "); values are kept in memory for this run");
    persistent_ = false;
    return false;
  }
  syncFolder(folder_);
  page::persist();  // in the browser, on to lasting storage
  dirty_ = false;
  return true;
}

fs::path SavedStore::defaultFolder() {
  // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "knockabout";
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* pw = ::getpwuid(::getuid());
    home = pw ? pw->pw_dir : nullptr;
  }
  if (!home || !*home) return {};
  return fs::path(home) / ".local" / "share" / "knockabout";
}

}  // namespace ka
