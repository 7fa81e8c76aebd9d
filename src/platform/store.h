#pragma once
// The saved store: what the game remembers between runs.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace ka {

/// Text keys to 32-bit integers, kept in `store.txt` in a folder.
///
/// The file is UTF-8 text, one entry a line: the key, a TAB, the value in decimal (an optional
/// '-' and digits), lines sorted by key (byte order), each ending in '\n'; an empty store is an
/// empty file. Nothing else is in it, so players and tools can read and write it by hand.
///
/// Invariants:
/// - The file is only ever replaced whole: written to `store.txt.tmp`, synced, renamed over.
/// - A file that cannot be read as above is renamed aside to `store.txt.damaged-YYYYMMDD-HHMMSS`
///   (local time, with -2, -3... when taken) and the store starts empty; the only copy of a
///   player's progress is never written over.
/// - Nothing touches the disk until a save() with changes: the folder is created then.
/// - When the disk fails (or the file could be neither read nor kept aside), the store goes on in
///   memory for the rest of the run, saying so once on standard error.
/// - One copy of the game owns a folder at a time (a lock on the folder, let go when the process
///   ends, however it ends). A second copy reads the file but goes on in memory, saying so once:
///   it can never replace the first copy's progress with its stale values, nor touch its files.
/// - A store file that is not a regular file (a FIFO, a device, a folder) is left alone, and the
///   store goes on in memory; it is opened without blocking, so nothing in the folder can hang it.
/// - A byte-order mark, CRLF line ends and blank lines at the end, which editors leave, are read
///   as harmless and the next save writes the plain form.
class SavedStore {
 public:
  using Entries = std::map<std::string, int, std::less<>>;

  /// Loads `folder`/store.txt if there is one. An empty path keeps the store in memory only.
  explicit SavedStore(std::filesystem::path folder);
  ~SavedStore();
  SavedStore(const SavedStore&) = delete;
  SavedStore& operator=(const SavedStore&) = delete;

  /// The value of `key`, or `fallback` when the store has none.
  int get(std::string_view key, int fallback = 0) const;
  /// A key must be non-empty valid UTF-8 without TAB, CR, LF or NUL, and not start with a
  /// byte-order mark, so that it reads back from the file; any other key is ignored with one
  /// diagnostic line.
  void set(std::string_view key, int value);
  void erase(std::string_view key);
  void deleteAll();
  const Entries& entries() const { return entries_; }

  /// The store holds changes that are not on disk yet.
  bool dirty() const { return dirty_; }
  /// Writes the whole store when it is dirty. True when the disk now holds what the store holds;
  /// false for a store kept in memory (dirty stays set then, as the changes are not on disk).
  bool save();

  /// The folder given at construction (empty for a memory-only store).
  const std::filesystem::path& folder() const { return folder_; }
  /// `folder`/store.txt.
  std::filesystem::path file() const { return folder_ / kFileName; }
  /// Whether saves still go to disk: false for a memory-only store, and from the first failure on.
  bool persistent() const { return persistent_; }

  /// `$XDG_DATA_HOME/knockabout` when that variable holds an absolute path, else
  /// `$HOME/.local/share/knockabout`; empty (memory only) when no home folder is known.
  static std::filesystem::path defaultFolder();
  /// Whether `key` can be stored (see set()).
  static bool validKey(std::string_view key);

  static constexpr const char* kFileName = "store.txt";
  static constexpr const char* kTempSuffix = ".tmp";
  static constexpr const char* kDamagedSuffix = ".damaged-";

 private:
  void load();
  void load(const std::filesystem::path& path);
  void claimFolder();
  void keepDamagedAside(const std::string& reason);

  std::filesystem::path folder_;
  Entries entries_;
  bool dirty_ = false;
  bool persistent_ = false;
  bool readOnly_ = false;  // another copy owns the folder
  int lockFd_ = -1;        // the folder, locked while this store owns it
};

}  // namespace ka
