#include "platform/files/store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/files/log.h"
#include "platform/files/quoted.h"
#include "platform/files/small_file.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace ka {

static_assert(sizeof(int) == 4, "store values are 32-bit");

namespace {

namespace fs = std::filesystem;

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// No threads in the browser: a save is written where it is asked for (into memory; the page
// copies it on to IndexedDB in the background).
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

/// Where a build without threads asks for its writes (SavedStore::setWriteAsker).
void (*writeAsker)() = nullptr;

/// How long a save waits for another copy's save to let go of the lock before it gives up (and
/// is tried again with the next one). A save holds it for milliseconds.
constexpr auto kLockPatience = std::chrono::seconds(5);

int clamp32(long long v) {
  return int(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string errnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

/// A few words for the screen: why the progress is not on disk.
std::string shortReason(int err) {
  switch (err) {
    case ENOSPC: return "disk full";
    case EDQUOT: return "disk quota full";
    case EROFS: return "read-only disk";
    case EACCES:
    case EPERM: return "no permission";
    case EIO: return "disk error";
    default: break;
  }
  std::string text = errnoText(err);
  if (!text.empty()) text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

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
    if (key.size() > SavedStore::kMaxKeyBytes)
      return where + " has a key longer than " + std::to_string(SavedStore::kMaxKeyBytes) + " bytes";
    if (key.starts_with("\xef\xbb\xbf")) return where + " has a key that starts with a byte-order mark";
    const auto value = parseValue(line.substr(tab + 1));
    if (!value) return where + " has a value that is not a 32-bit decimal integer";
    if (!out.emplace(key, *value).second) return where + " repeats the key " + quoted(key);
  }
  return std::nullopt;
}

std::string formatStore(const SavedStore::Entries& entries) {
  std::string text;
  for (const auto& [key, value] : entries) {
    text += key;
    text += '\t';
    text += std::to_string(value);
    text += '\n';
  }
  return text;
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

/// How a save or a load went: on failure, the line for standard error and the few words for the
/// screen.
struct Outcome {
  bool ok = true;
  std::string text, reason;
  static Outcome failed(std::string text, std::string reason) { return {false, std::move(text), std::move(reason)}; }
};

/// The store file as it is on disk now.
struct DiskStore {
  enum { Missing, Read, Unusable } state = Missing;
  SavedStore::Entries entries;
  std::string text;  // the file's bytes as read
  bool canonical = true;
  mode_t mode = 0;
  std::optional<std::string> damage;  // why the file is no store (Unusable is then false)
  Outcome unusable;                   // why it cannot be read or replaced (state Unusable)
};

DiskStore readDiskStore(const fs::path& path) {
  DiskStore d;
  const std::string where = "the save file " + plainOrQuoted(path.string());
  const SmallFile f = readSmallFile(path, SavedStore::kMaxFileBytes);
  d.mode = f.mode;
  switch (f.status) {
    case SmallFile::Missing: return d;
    case SmallFile::NotAFile:
      d.state = DiskStore::Unusable;
      d.unusable = Outcome::failed(where + " is " + fileKind(f.mode) + ", not a file; it is left as it is",
                                   "store.txt is " + std::string(fileKind(f.mode)));
      return d;
    case SmallFile::Failed:
      d.state = DiskStore::Unusable;
      d.unusable = Outcome::failed("cannot read " + where + " (" + errnoText(f.error) + "); it is left as it is",
                                   shortReason(f.error));
      return d;
    case SmallFile::TooLarge:
      d.state = DiskStore::Read;
      d.damage = "it is larger than " + std::to_string(SavedStore::kMaxFileBytes >> 20) + " MiB";
      return d;
    case SmallFile::Read: break;
  }
  d.state = DiskStore::Read;
  d.damage = parseStore(f.text, d.entries, d.canonical);
  if (d.damage) d.entries.clear();
  d.text = f.text;
  return d;
}

/// Renames a damaged store file aside, so that the only copy of a player's progress is kept.
Outcome keepDamagedAside(const fs::path& folder, const std::string& reason) {
  const std::string path = (folder / SavedStore::kFileName).string();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char stamp[32] = "00000000-000000";
  if (::localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path + SavedStore::kDamagedSuffix + stamp;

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
    syncFolder(folder);
    Log::diag("the save file " + plainOrQuoted(path) + " was damaged (" + reason + "); it was kept as " +
              plainOrQuoted(aside) + " and the game starts from an empty store");
    return {};
  }
  return Outcome::failed("the save file " + plainOrQuoted(path) + " is damaged (" + reason +
                             ") and could not be kept aside (" + errnoText(err) + "); it is left as it is",
                         "store.txt is damaged");
}

/// The lock of a save: held while the file is read and replaced, so that two copies of the game
/// take turns. `state` says whether it is held, could not be had at all, or stayed busy.
class SaveLock {
 public:
  enum State { Held, Unavailable, Busy };
  explicit SaveLock(const fs::path& path) {
    // Without blocking and never through a link: whatever sits in the lock's place is not ours.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
      error_ = fd_ < 0 ? errno : EINVAL;
      state_ = Unavailable;
      return;
    }
    const auto giveUp = std::chrono::steady_clock::now() + kLockPatience;
    for (;;) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) {
        error_ = errno;
        state_ = Unavailable;  // a file system without locks
        return;
      }
      if (std::chrono::steady_clock::now() >= giveUp) {
        state_ = Busy;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ~SaveLock() {
    if (fd_ >= 0) ::close(fd_);  // lets go of the lock
  }
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;
  State state() const { return state_; }
  int error() const { return error_; }

 private:
  int fd_ = -1;
  int error_ = 0;
  State state_ = Held;
};

/// Writes `text` to `path` whole: a new temporary file beside it with `mode`, synced, renamed
/// over. Empty on success, else what failed and its errno.
std::string replaceFile(const fs::path& path, const std::string& text, mode_t mode, int& err) {
  const std::string temp = path.string() + SavedStore::kTempSuffix;
  // A temporary file left by a crash is stale by definition: remove it rather than reuse it,
  // so its mode or a link planted in its place cannot get in the way.
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode ? 0600 : 0666);
  if (fd < 0) {
    err = errno;
    return "cannot create " + plainOrQuoted(temp) + ": " + errnoText(err);
  }
  // The permissions the player gave the old file (a private 600, say) stay on the new one.
  if (mode) ::fchmod(fd, mode & 07777);
  const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
  err = errno;
  const bool closed = ::close(fd) == 0;
  if (!closed && written) err = errno;
  std::string failure;
  if (!written || !closed)
    failure = "cannot write " + plainOrQuoted(temp) + ": " + errnoText(err);
  else if (::rename(temp.c_str(), path.c_str()) != 0)
    failure = "cannot replace it: " + errnoText(err = errno);
  if (!failure.empty()) ::unlink(temp.c_str());
  return failure;
}

}  // namespace

// ---- Changes ----

void StoreChanges::add(std::string_view key, int amount) {
  auto it = keys_.find(key);
  if (it == keys_.end()) {
    keys_.emplace(std::string(key), Change{Change::Add, amount});
    return;
  }
  Change& c = it->second;
  if (c.kind == Change::Erase)
    c = {Change::Set, amount};
  else
    c.value = c.kind == Change::Set ? clamp32(c.value + amount) : c.value + amount;
}

void StoreChanges::set(std::string_view key, int value) {
  keys_.insert_or_assign(std::string(key), Change{Change::Set, value});
}

void StoreChanges::erase(std::string_view key) { keys_.insert_or_assign(std::string(key), Change{Change::Erase, 0}); }

void StoreChanges::clear() {
  keys_.clear();
  cleared_ = true;
}

void StoreChanges::then(const StoreChanges& later) {
  if (later.cleared_) keys_.clear(), cleared_ = true;
  rewrite_ = rewrite_ || later.rewrite_;
  for (const auto& [key, c] : later.keys_) {
    if (c.kind == Change::Add) {
      auto it = keys_.find(key);
      if (it == keys_.end())
        keys_.emplace(key, c);
      else if (it->second.kind == Change::Add)
        it->second.value += c.value;
      else
        it->second = {Change::Set, clamp32((it->second.kind == Change::Set ? it->second.value : 0) + c.value)};
    } else {
      keys_.insert_or_assign(key, c);
    }
  }
}

void StoreChanges::applyTo(Entries& entries) const {
  if (cleared_) entries.clear();
  for (const auto& [key, c] : keys_) {
    if (c.kind == Change::Erase) {
      entries.erase(key);
    } else if (c.kind == Change::Set) {
      entries.insert_or_assign(key, int(c.value));
    } else {
      const auto it = entries.find(key);
      entries.insert_or_assign(key, clamp32((it == entries.end() ? 0 : it->second) + c.value));
    }
  }
}

// ---- The writer ----

/// The thread that writes: it takes the changes handed to it, lays them over the file under the
/// lock, and keeps those it could not write for the next try.
struct SavedStore::Writer {
  explicit Writer(fs::path f) : folder(std::move(f)) {}
  ~Writer() {
    {
      std::lock_guard l(m);
      stop = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
  }

  /// Hands `changes` on; the write starts at once (on the calling thread where there are none).
  void hand(StoreChanges&& changes, bool lasting, const SavedStore::Entries& values) {
    {
      std::lock_guard l(m);
      queued.then(changes);
      view = values;
      lastingAsked = lastingAsked || lasting;
      if (queued.empty()) return;
      requested = true;
      if (kThreads && !thread.joinable()) thread = std::thread([this] { run(); });
    }
    if (kThreads)
      wake.notify_one();
    else if (writeAsker)
      writeAsker();  // the page calls back into writeQueued() under its lock
  }
  void waitIdle() {
    if (!kThreads) return;  // a page cannot wait: its write ends after this frame
    std::unique_lock l(m);
    idle.wait(l, [&] { return !requested && !busy; });
  }
  bool unsaved() {
    std::lock_guard l(m);
    return busy || requested || !queued.empty();
  }

  void run() {
    std::unique_lock l(m);
    for (;;) {
      wake.wait(l, [&] { return requested || stop; });
      if (!requested) return;
      l.unlock();
      writeQueued();
      l.lock();
    }
  }

  void writeQueued() {
    StoreChanges batch;
    SavedStore::Entries values;
    bool lasting = false;
    {
      std::lock_guard l(m);
      batch = std::exchange(queued, {});
      values = view;
      lasting = std::exchange(lastingAsked, false);
      requested = false;
      if (batch.empty()) {  // a page calling again with nothing new
        idle.notify_all();
        return;
      }
      busy = true;
    }
    const Outcome o = write(batch, values, lasting);
    std::lock_guard l(m);
    busy = false;
    if (!o.ok) {
      batch.then(queued);  // what came meanwhile goes on top of what failed
      queued = std::move(batch);
      problem = o.reason;
    } else {
      problem.clear();
    }
    report(o);
    idle.notify_all();
  }

  /// One save: under the lock, the file as it is now with `changes` laid over it.
  Outcome write(const StoreChanges& changes, const SavedStore::Entries& values, bool lasting) {
    const fs::path path = folder / kFileName;
    const std::string where = "cannot save to " + plainOrQuoted(path.string()) + " (";
    std::error_code ec;
    if (!lockPath.parent_path().empty()) fs::create_directories(lockPath.parent_path(), ec);
    if (ec) return Outcome::failed(where + "cannot create the folder: " + ec.message() + ")", shortReason(ec.value()));
    const SaveLock lock(lockPath);
    if (lock.state() == SaveLock::Busy)
      return Outcome::failed(where + "another copy of the game held " + plainOrQuoted(lockPath.string()) + " too long)",
                             "the save folder is busy");
    if (lock.state() == SaveLock::Unavailable && !saidUnlocked) {
      saidUnlocked = true;
      Log::diag("cannot lock " + plainOrQuoted(lockPath.string()) + " (" + errnoText(lock.error()) +
                "); saving without it, so two copies of the game saving at the same moment could lose one save");
    }
    fs::create_directories(folder, ec);
    if (ec) return Outcome::failed(where + "cannot create the folder: " + ec.message() + ")", shortReason(ec.value()));

    DiskStore disk = readDiskStore(path);
    if (disk.state == DiskStore::Unusable) return disk.unusable;
    if (disk.damage) {
      if (Outcome aside = keepDamagedAside(folder, *disk.damage); !aside.ok) return aside;
      disk = DiskStore{};
    }
    SavedStore::Entries merged = disk.entries;
    changes.applyTo(merged);
    // Gone since this copy read or wrote it (the folder removed under the game): this copy's
    // values are all that is left of that progress, and they are written whole.
    if (disk.state == DiskStore::Missing && knewFile) merged = values;
    const std::string text = formatStore(merged);
    // A file over the bound would be set aside as damaged at the next start, and every value in
    // it lost: the one on disk is kept instead, and the save fails as a full disk does.
    if (text.size() > SavedStore::kMaxFileBytes)
      return Outcome::failed(
          where + "the store would be larger than " + std::to_string(SavedStore::kMaxFileBytes >> 20) + " MiB)",
          "store too large");
    if (disk.state == DiskStore::Read && text == disk.text) {
      knewFile = true;
      return {};  // the file says it already
    }
    int err = 0;
    if (const std::string failure = replaceFile(path, text, disk.mode, err); !failure.empty())
      return Outcome::failed(where + failure + ")", shortReason(err));
    if (lasting) syncFolder(folder);
    knewFile = true;
    return {};
  }

  /// Each failure once on standard error, and the end of one once.
  void report(const Outcome& o) {
    if (!o.ok) {
      if (o.text != said) Log::diag(o.text + "; this copy keeps its progress and tries again at the next save");
      said = o.text;
    } else if (!said.empty()) {
      Log::diag("saved to " + plainOrQuoted((folder / kFileName).string()) + " again");
      said.clear();
    }
  }

  const fs::path folder;
  fs::path lockPath;
  std::mutex m;
  std::condition_variable wake, idle;
  StoreChanges queued;       // handed on, not on disk yet
  SavedStore::Entries view;  // this copy's values when the changes were last handed on
  bool knewFile = false;     // this copy has read or written the file (the writer's own)
  bool requested = false, busy = false, stop = false;
  bool lastingAsked = false;  // a save asked for since the last write syncs the folder too
  std::string problem;        // the last write's failure in a few words
  std::string said;           // the failure said last on standard error (the writer's own)
  bool saidUnlocked = false;
  std::thread thread;  // started with the first save
};

// ---- The store ----

namespace {
/// In a browser: the page's one store, for the page's calls.
SavedStore* gPageStore = nullptr;
}  // namespace

SavedStore::SavedStore(fs::path folder) : folder_(std::move(folder)) {
  if (folder_.empty()) return;
  writer_ = std::make_unique<Writer>(folder_);
  writer_->lockPath = lockFile();
  load();
  if (!kThreads) gPageStore = this;
}

SavedStore::~SavedStore() {
  if (writer_) save();
  if (gPageStore == this) gPageStore = nullptr;
}

fs::path SavedStore::lockFile() const {
  fs::path f = folder_.lexically_normal();
  if (f.filename().empty()) f = f.parent_path();  // "save/" names the folder "save"
  return f.parent_path() / (f.filename().string() + ".lock");
}

int SavedStore::get(std::string_view key, int fallback) const {
  const auto it = entries_.find(key);
  return it == entries_.end() ? fallback : it->second;
}

bool SavedStore::validKey(std::string_view key) {
  // A key that began with a byte-order mark would read back as the mark an editor leaves, and be
  // lost, when it came first in the file.
  return !key.empty() && key.size() <= kMaxKeyBytes &&
         key.find_first_of(std::string_view("\t\r\n\0", 4)) == std::string_view::npos &&
         firstInvalidUtf8(key) == std::string_view::npos && !key.starts_with("\xef\xbb\xbf");
}

bool SavedStore::change(std::string_view key, int value) {
  if (!validKey(key)) {
    Log::diag("cannot save the key " + quoted(key) + ": keys must be non-empty UTF-8 of at most " +
              std::to_string(kMaxKeyBytes) +
              " bytes without TAB, CR, LF or NUL, not starting with a byte-order mark; it is ignored");
    return false;
  }
  const auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (it->second == value) return false;
    it->second = value;
  } else {
    entries_.emplace(std::string(key), value);
  }
  return true;
}

void SavedStore::set(std::string_view key, int value) {
  if (change(key, value)) pending_.set(key, value);
}

void SavedStore::add(std::string_view key, int amount) {
  if (!validKey(key)) {
    change(key, 0);  // says why
    return;
  }
  const int before = get(key, 0);
  if (change(key, clamp32((long long)before + amount))) pending_.add(key, amount);
}

void SavedStore::erase(std::string_view key) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  pending_.erase(key);
}

void SavedStore::deleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  pending_.clear();
}

void SavedStore::load() {
  DiskStore disk = readDiskStore(file());
  if (disk.damage) {
    // Kept aside under the lock, so that a copy saving meanwhile is not the one moved away.
    const SaveLock lock(writer_->lockPath);
    disk = readDiskStore(file());
    if (disk.damage) {
      if (const Outcome aside = keepDamagedAside(folder_, *disk.damage); !aside.ok) {
        Log::diag(aside.text);
        writer_->said = aside.text;
      }
      return;
    }
  }
  if (disk.state == DiskStore::Unusable) {
    Log::diag(disk.unusable.text);
    writer_->said = disk.unusable.text;  // each save would say the same
    return;
  }
  writer_->knewFile = disk.state == DiskStore::Read;
  entries_ = std::move(disk.entries);
  // A hand edit's byte-order mark, CRLF ends or blank tail: the next save writes the plain form.
  if (!disk.canonical) pending_.rewrite();
}

bool SavedStore::dirty() const { return !pending_.empty() || (writer_ && writer_->unsaved()); }

void SavedStore::saveSoon(bool lasting) {
  if (!writer_) return;
  writer_->hand(std::exchange(pending_, {}), lasting, entries_);
}

bool SavedStore::save(bool lasting) {
  if (!writer_) return false;
  saveSoon(lasting);
  writer_->waitIdle();
  // A page's write goes on after this: it is only known to fail once it has.
  if (!kThreads) return problem().empty();
  return !writer_->unsaved();
}

void SavedStore::waitForWriter() {
  if (writer_) writer_->waitIdle();
}

void SavedStore::setWriteAsker(void (*ask)()) { writeAsker = ask; }

void SavedStore::writeHandedOn() {
  if (writer_) writer_->writeQueued();
}

std::string SavedStore::problem() const {
  if (!writer_) return {};
  std::lock_guard l(writer_->m);
  return writer_->problem;
}

fs::path SavedStore::defaultFolder() {
  // XDG says a relative XDG_DATA_HOME is invalid and must be ignored; a relative HOME would put
  // the store wherever the game happened to be started, so it is passed over too.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "knockabout";
  const char* home = std::getenv("HOME");
  if (!home || !fs::path(home).is_absolute()) {
    const passwd* pw = ::getpwuid(::getuid());
    home = pw ? pw->pw_dir : nullptr;
  }
  if (!home || !fs::path(home).is_absolute()) return {};
  return fs::path(home) / ".local" / "share" / "knockabout";
}

#ifdef __EMSCRIPTEN__
// The page's side of a save (web/index.html): under its lock, with IndexedDB read in again.
extern "C" EMSCRIPTEN_KEEPALIVE void ka_write_store() {
  if (gPageStore) gPageStore->writeHandedOn();
}
// The page is hidden (another tab, the phone's home screen): its frames stop, so what the store
// holds is handed on now rather than at the next frame's end.
extern "C" EMSCRIPTEN_KEEPALIVE void ka_page_hidden() {
  if (gPageStore) gPageStore->saveSoon();
}
#endif

}  // namespace ka
