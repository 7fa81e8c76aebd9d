#pragma once
// The saved store: what the game remembers between runs.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace ka {

/// What one copy of the game changed in the store since it last handed its changes on, kept as
/// changes rather than values so that they can be laid over the file as another copy left it:
/// an addition adds to whatever the file holds then, a value set (or removed) replaces it.
class StoreChanges {
 public:
  using Entries = std::map<std::string, int, std::less<>>;
  struct Change {
    enum Kind { Add, Set, Erase } kind = Set;
    long long value = 0;  // the amount added for Add, the value for Set
  };

  bool empty() const { return !cleared_ && !rewrite_ && keys_.empty(); }
  void add(std::string_view key, int amount);
  void set(std::string_view key, int value);
  void erase(std::string_view key);
  /// Everything removed: what the file holds goes first, then the changes made after this.
  void clear();
  /// The file is to be written even if no value changes (to put it in its plain form).
  void rewrite() { rewrite_ = true; }
  /// `later` made after these: these changes become both, in order.
  void then(const StoreChanges& later);
  /// These changes laid over `entries` (what the file holds); additions stop at the 32-bit ends.
  void applyTo(Entries& entries) const;
  bool rewrites() const { return rewrite_; }

 private:
  bool cleared_ = false, rewrite_ = false;
  std::map<std::string, Change, std::less<>> keys_;
};

/// Text keys to 32-bit integers, kept in `store.txt` in a folder.
///
/// The file is UTF-8 text, one entry a line: the key, a TAB, the value in decimal (an optional
/// '-' and digits), lines sorted by key (byte order), each ending in '\n'; an empty store is an
/// empty file. Nothing else is in it, so players and tools can read and write it by hand.
///
/// Invariants:
/// - The file is only ever replaced whole: written to `store.txt.tmp`, synced, renamed over. The
///   new file keeps the old one's permissions.
/// - Saving happens on a thread of its own (saveSoon()), so no frame waits for the disk; save()
///   waits for it.
/// - Two copies of the game on one folder both keep their progress. A save takes the lock file
///   beside the folder (`<folder>.lock`, which covers making the folder too) for the write only,
///   reads the file as it is now and writes it back with this copy's changes laid over it
///   (StoreChanges): counters add what this copy added, a value set takes the last one set. Where
///   the lock cannot be had (no flock on the file system, no room for the lock file) the save
///   goes ahead without it, saying so once: two copies saving within the same few milliseconds
///   may then lose one save's changes, but a file is never torn.
/// - A file that cannot be read as above, or larger than kMaxFileBytes, is renamed aside to
///   `store.txt.damaged-YYYYMMDD-HHMMSS` (local time, with -2, -3... when taken) and the store
///   starts empty; the only copy of a player's progress is never written over.
/// - Nothing touches the disk until a save with changes: the folder is created then.
/// - A save that fails (a full disk, a read-only folder, a FIFO in the file's place) keeps its
///   changes and is tried again with the next save; problem() says why, and the failure is said
///   once on standard error (and its end once, when a later save gets through).
/// - A store file that is not a regular file (a FIFO, a device, a folder) is left alone; it is
///   opened without blocking, so nothing in the folder can hang the game.
/// - A byte-order mark, CRLF line ends and blank lines at the end, which editors leave, are read
///   as harmless and the next save writes the plain form.
class SavedStore {
 public:
  using Entries = StoreChanges::Entries;

  /// Loads `folder`/store.txt if there is one. An empty path keeps the store in memory only.
  explicit SavedStore(std::filesystem::path folder);
  /// Writes what is still to be written (waiting for it), then stops the writer.
  ~SavedStore();
  SavedStore(const SavedStore&) = delete;
  SavedStore& operator=(const SavedStore&) = delete;

  /// The value of `key`, or `fallback` when the store has none.
  int get(std::string_view key, int fallback = 0) const;
  /// A key must be non-empty valid UTF-8 without TAB, CR, LF or NUL, and not start with a
  /// byte-order mark, so that it reads back from the file; any other key is ignored with one
  /// diagnostic line.
  void set(std::string_view key, int value);
  /// Adds `amount` to the key's value (0 when absent), stopping at the 32-bit ends. Another copy
  /// of the game adding to the same key meanwhile adds too: counters are kept with this.
  void add(std::string_view key, int amount);
  void erase(std::string_view key);
  void deleteAll();
  /// This copy's values: what the file held when it was read, with this copy's changes.
  const Entries& entries() const { return entries_; }

  /// This copy holds changes that are not on disk yet (not handed on, being written, or failed).
  bool dirty() const;
  /// Hands the changes to the writer and returns at once (in a browser, with no threads, the
  /// write happens here). Every write syncs the new file before it takes the name, so a crash
  /// leaves the old file or the new one whole; a `lasting` one also syncs the folder, so that the
  /// new name itself survives a power cut (otherwise the file system's next commit makes it last,
  /// within seconds): for the moments that matter, without a second sync for every routine save.
  void saveSoon(bool lasting = true);
  /// Writes the changes and waits for it. True when the disk now holds every change of this copy;
  /// false for a store kept in memory, or when the write failed (the changes are kept then).
  bool save(bool lasting = true);
  /// Waits until the writer has written what was handed to it; changes made since stay here.
  void waitForWriter();
  /// Why this copy's changes are not on disk, as of the last finished write: a few words ("disk
  /// full", "no permission"); empty when the last write got through (or none failed yet).
  std::string problem() const;
  /// In a browser, which has no writer thread: writes what was handed on, here. The page calls
  /// it under its lock, with IndexedDB read in again (web_page.h).
  void writeHandedOn();
  /// In a browser: how a write handed on is asked for (the page's, which calls writeHandedOn()
  /// under its lock). Set once, before the first store is made; the store knows no page itself.
  static void setWriteAsker(void (*ask)());

  /// The folder given at construction (empty for a memory-only store).
  const std::filesystem::path& folder() const { return folder_; }
  /// `folder`/store.txt.
  std::filesystem::path file() const { return folder_ / kFileName; }
  /// The lock file that saves take: `<folder>.lock`, beside the folder.
  std::filesystem::path lockFile() const;
  /// Whether the store has a folder to save to (false for a memory-only store).
  bool persistent() const { return !folder_.empty(); }

  /// `$XDG_DATA_HOME/knockabout` when that variable holds an absolute path, else
  /// `$HOME/.local/share/knockabout` when HOME is absolute, else the password entry's home;
  /// empty (memory only) when no home folder is known.
  static std::filesystem::path defaultFolder();
  /// Whether `key` can be stored (see set()).
  static bool validKey(std::string_view key);

  static constexpr const char* kFileName = "store.txt";
  static constexpr const char* kTempSuffix = ".tmp";
  static constexpr const char* kDamagedSuffix = ".damaged-";
  /// A store file larger than this is damaged: the game's own stays far below it.
  static constexpr size_t kMaxFileBytes = size_t(1) << 20;
  /// The longest key set() takes: the game's are a few dozen bytes, and one as long as the file's
  /// bound would make a store that could never be read back.
  static constexpr size_t kMaxKeyBytes = 256;

  struct Writer;

 private:
  void load();
  bool change(std::string_view key, int value);

  std::filesystem::path folder_;
  Entries entries_;
  StoreChanges pending_;  // not handed to the writer yet
  std::unique_ptr<Writer> writer_;
};

}  // namespace ka
