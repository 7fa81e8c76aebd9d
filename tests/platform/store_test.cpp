/*
 * Exercises a store of integers under string keys, which loads store.txt when constructed and
 * writes it back on save(). Most tests share a fixture with a fresh folder: they prepare a file or
 * leave none, construct a store, then check its values and flags, the folder's listing and the
 * lines on standard error. Capturing starts before construction where loading itself may report
 * something. A live store holds its folder, so a test that plays a later run must first destroy
 * the earlier store. The final test needs no store and checks how the default folder follows from
 * the environment.
 */
#include "platform/store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/files.h"

namespace ka {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using test::readFile;
using test::writeFile;

// A missing folder gives an empty list. Names are sorted because directory iteration has no set
// order. Tests compare the whole list, so a stray temporary file or damaged copy makes them fail.
std::vector<std::string> listing(const fs::path& folder) {
  std::vector<std::string> names;
  if (fs::exists(folder))
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

/// store.txt.damaged-YYYYMMDD-HHMMSS, maybe with a -N after it.
bool isDamagedCopyName(const std::string& name) {
  // A count of zero is refused, so a name ending in a bare "-" does not pass. The length check
  // comes first and keeps the iterators inside the string.
  const auto digits = [&](size_t from, size_t count) {
    if (count == 0 || from + count > name.size()) return false;
    return std::all_of(name.begin() + long(from), name.begin() + long(from + count),
                       [](char c) { return c >= '0' && c <= '9'; });
  };
  const std::string prefix = "store.txt.damaged-";
  // The stamp is 8 digits, a dash and 6 digits, 15 characters in all. The prefix has 18, so a name
  // without a suffix is 33 long.
  const size_t p = prefix.size(), end = p + 15;
  // The order of the tests matters: each digits() call also proves that the name is long enough
  // for what follows. After this line the name has at least end characters, so name[end] below is
  // read only when something follows the stamp.
  if (name.rfind(prefix, 0) != 0 || !digits(p, 8) || name[p + 8] != '-' || !digits(p + 9, 6)) return false;
  return name.size() == end || (name[end] == '-' && digits(end + 1, name.size() - end - 1));
}

/// The diagnostic lines in captured standard error; each must carry the seam's prefix.
std::vector<std::string> diagLines(const std::string& captured) {
  std::vector<std::string> lines;
  size_t pos = 0;
  // Text after the last newline still counts as a line, and an empty capture gives no lines, so
  // the size of the result is the number of messages.
  while (pos < captured.size()) {
    size_t end = captured.find('\n', pos);
    if (end == std::string::npos) end = captured.size();
    lines.push_back(captured.substr(pos, end - pos));
    pos = end + 1;
  }
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  for (const auto& line : lines) EXPECT_EQ(line.rfind("knockabout: ", 0), 0u) << line;
  return lines;
}

// Each test gets its own temporary root with a "save" folder inside it. Tests can therefore delete
// and remake dir_, or put other paths beside it, without touching the root.
class SavedStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = tmp_.path;
    dir_ = root_ / "save";
    fs::create_directory(dir_);
  }

  fs::path storeFile() const { return dir_ / "store.txt"; }

  test::TempDir tmp_;
  fs::path root_, dir_;
};

TEST_F(SavedStoreTest, ValuesSurviveIntoTheNextRun) {
  {
    // The inner scope ends this store before run2 opens the same folder; while it lived, run2
    // would not own the folder.
    SavedStore run1(dir_);
    EXPECT_TRUE(run1.persistent());
    run1.set("matches", 3);
    run1.set("wins", -1);
    EXPECT_TRUE(run1.dirty());
    EXPECT_TRUE(run1.save());
    EXPECT_FALSE(run1.dirty());
  }
  SavedStore run2(dir_);
  EXPECT_FALSE(run2.dirty());
  EXPECT_EQ(run2.get("matches"), 3);
  // The fallback of 99 must lose to the stored -1; a fallback is used only for a key that is
  // absent, and is 0 when none is given.
  EXPECT_EQ(run2.get("wins", 99), -1);
  EXPECT_EQ(run2.get("never-set"), 0);
  EXPECT_EQ(run2.get("never-set", 7), 7);
  EXPECT_EQ(run2.entries().size(), 2u);
}

TEST_F(SavedStoreTest, FileIsSortedKeyTabDecimalLines) {
  // Held by pointer so that the run can be ended in the middle of the test.
  auto run = std::make_unique<SavedStore>(dir_);
  SavedStore& store = *run;
  store.set("zeta", 3);
  // The literal is split because "b" and "e" are hex digits and would otherwise be read as part of
  // the \x9c escape.
  store.set("\xc3\x9c" "ber", 12);  // "Über": sorts after ASCII, by bytes
  store.set("a b=c", INT_MIN);
  store.set("B", INT_MAX);
  store.set("alpha", 0);
  store.set("zeta", 4);
  ASSERT_TRUE(store.save());
  // Order is by byte value: "B" (0x42) comes before "a" (0x61), and the lead byte 0xc3 comes last.
  // The second set of "zeta" replaced the first, so it has one line.
  EXPECT_EQ(readFile(storeFile()),
            "B\t2147483647\na b=c\t-2147483648\nalpha\t0\nzeta\t4\n\xc3\x9c" "ber\t12\n");
  EXPECT_EQ(listing(dir_), std::vector<std::string>{"store.txt"});

  // Deleting everything and saving leaves an empty file rather than removing it, and the next run
  // must read that as a valid empty store, without a warning.
  store.deleteAll();
  EXPECT_TRUE(store.entries().empty());
  ASSERT_TRUE(store.save());
  EXPECT_TRUE(fs::exists(storeFile()));
  EXPECT_EQ(fs::file_size(storeFile()), 0u);

  run.reset();  // the run ends; the next one reads the empty file
  testing::internal::CaptureStderr();
  SavedStore reloaded(dir_);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(reloaded.entries().empty());
  EXPECT_TRUE(reloaded.persistent());
}

TEST_F(SavedStoreTest, SaveReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  std::string old;
  // Writes key1000 to key1199 with values 0 to 199. The old file is far longer than the new one,
  // so any remains of it would show after the save.
  for (int i = 0; i < 200; ++i) old += "key" + std::to_string(1000 + i) + "\t" + std::to_string(i) + "\n";
  writeFile(storeFile(), old);
  // A second name for the old file: a rewrite in place would show through it, a rename does not.
  fs::create_hard_link(storeFile(), dir_ / "before.txt");

  SavedStore store(dir_);
  EXPECT_EQ(store.get("key1199"), 199);
  store.deleteAll();
  store.set("only", 1);
  ASSERT_TRUE(store.save());

  EXPECT_EQ(readFile(storeFile()), "only\t1\n");
  EXPECT_EQ(readFile(dir_ / "before.txt"), old);
  EXPECT_EQ(listing(dir_), (std::vector<std::string>{"before.txt", "store.txt"}));
}

TEST_F(SavedStoreTest, LeftoverTemporaryFileIsNeverReadAsTheStore) {
  writeFile(storeFile(), "a\t1\n");
  // The leftover disagrees on "a" and adds "b", so reading it instead of the store, or merging it
  // in, would show in the values below.
  writeFile(dir_ / "store.txt.tmp", "a\t99\nb\t5\n");
  ::chmod((dir_ / "store.txt.tmp").c_str(), 0400);

  SavedStore store(dir_);
  EXPECT_EQ(store.get("a"), 1);
  EXPECT_EQ(store.get("b", -1), -1);
  store.set("c", 2);
  // The leftover was made read-only above, so an ordinary user cannot open it for writing. The
  // save has to succeed all the same, and no temporary file may remain.
  ASSERT_TRUE(store.save());
  EXPECT_EQ(readFile(storeFile()), "a\t1\nc\t2\n");
  EXPECT_EQ(listing(dir_), std::vector<std::string>{"store.txt"});
}

TEST_F(SavedStoreTest, UnchangedStoreTouchesNothing) {
  const fs::path fresh = root_ / "not" / "yet";
  SavedStore empty(fresh);
  EXPECT_EQ(empty.get("x", 5), 5);
  // Erasing an absent key and clearing an empty store change nothing, so the store stays clean and
  // save() succeeds without creating a folder.
  empty.erase("x");
  empty.deleteAll();
  EXPECT_FALSE(empty.dirty());
  EXPECT_TRUE(empty.save());
  // Checks the outermost missing folder, so even a partly created path would be noticed.
  EXPECT_FALSE(fs::exists(root_ / "not"));

  writeFile(storeFile(), "a\t1\n");
  SavedStore store(dir_);
  store.set("a", 1);  // the value it already holds
  EXPECT_FALSE(store.dirty());
  store.set("a", 2);
  store.erase("a");
  EXPECT_TRUE(store.dirty());  // a change undone is still a change from the file
}

TEST_F(SavedStoreTest, FolderIsCreatedAtTheFirstSave) {
  // Three levels are missing; the first save has to make them all, while set() makes none.
  const fs::path fresh = root_ / "a" / "b" / "knockabout";
  SavedStore store(fresh);
  store.set("k", 1);
  EXPECT_FALSE(fs::exists(fresh));
  ASSERT_TRUE(store.save());
  EXPECT_EQ(readFile(fresh / "store.txt"), "k\t1\n");
}

TEST_F(SavedStoreTest, HandWrittenFilesThatAreNotDamaged) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::pair<std::string, int>> expect;
  };
  const std::vector<Case> cases = {
      {"empty file", "", {}},
      {"no final newline", "a\t1\nb\t2", {{"a", 1}, {"b", 2}}},
      {"out of order", "b\t2\na\t1\n", {{"a", 1}, {"b", 2}}},
      {"leading zeros and minus zero", "a\t007\nb\t-0\n", {{"a", 7}, {"b", 0}}},
      {"extremes", "hi\t2147483647\nlo\t-2147483648\n", {{"hi", INT_MAX}, {"lo", INT_MIN}}},
      {"UTF-8 and spaces in keys", "caf\xc3\xa9 au lait\t5\n\xf0\x9f\xa5\x8a\t6\n",
       {{"caf\xc3\xa9 au lait", 5}, {"\xf0\x9f\xa5\x8a", 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(storeFile(), c.text);
    testing::internal::CaptureStderr();
    SavedStore store(dir_);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(store.entries(), SavedStore::Entries(c.expect.begin(), c.expect.end()));
    // Odd but valid text does not make the store dirty: lines out of order or a value such as 007
    // stay as written until something changes.
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(listing(dir_), std::vector<std::string>{"store.txt"});
  }
}

TEST_F(SavedStoreTest, WhatEditorsLeaveIsReadAndTheNextSaveWritesThePlainForm) {
  struct Case {
    const char* what;
    std::string text;
  };
  const std::string bom = "\xef\xbb\xbf";
  const Case cases[] = {
      {"a byte-order mark", bom + "a\t1\nb\t2\n"},
      {"CRLF line ends", "a\t1\r\nb\t2\r\n"},
      {"a blank line at the end", "a\t1\nb\t2\n\n"},
      {"blank lines at the end, CRLF too", "a\t1\nb\t2\n\r\n\n"},
      {"all three", bom + "a\t1\r\nb\t2\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(storeFile(), c.text);
    testing::internal::CaptureStderr();
    {
      SavedStore store(dir_);
      EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
      EXPECT_EQ(store.entries(), (SavedStore::Entries{{"a", 1}, {"b", 2}}));
      // Unlike leading zeros or unsorted lines, a byte-order mark, CRLF or extra blank lines at
      // the end mark the store dirty on loading, so save() rewrites the file even though no value
      // was set.
      EXPECT_TRUE(store.dirty()) << "the plain form is still to be written";
      EXPECT_EQ(listing(dir_), std::vector<std::string>{"store.txt"}) << "nothing set aside";
      ASSERT_TRUE(store.save());
    }
    EXPECT_EQ(readFile(storeFile()), "a\t1\nb\t2\n");
  }
  // A lone blank line is an empty store written by hand.
  writeFile(storeFile(), "\n");
  SavedStore empty(dir_);
  EXPECT_TRUE(empty.entries().empty());
  EXPECT_EQ(listing(dir_), std::vector<std::string>{"store.txt"});
}

TEST_F(SavedStoreTest, ASpecialFileInTheFilesPlaceIsLeftAloneAndNamedForWhatItIs) {
  struct Case {
    const char* what;
    // A plain function pointer, which lambdas without captures convert to. A failed assertion
    // inside one returns from the lambda only, not from the test.
    void (*make)(const fs::path&);
    const char* kind;
  };
  const Case cases[] = {
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "a FIFO"},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, "a folder"},
      {"character device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, "a character device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case from an empty folder. For the device case this removes the symbolic link,
    // not what it points to.
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    c.make(storeFile());
    testing::internal::CaptureStderr();
    SavedStore store(dir_);  // a FIFO with nobody writing must not hang here
    store.set("a", 1);
    EXPECT_FALSE(store.save());
    const auto lines = diagLines(testing::internal::GetCapturedStderr());
    // Construction and the failed save together give one message, not one each.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(std::string("is ") + c.kind + ","), std::string::npos) << lines[0];
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.get("a"), 1) << "values go on in memory";
    EXPECT_EQ(listing(dir_), std::vector<std::string>{"store.txt"}) << "left as it is";
  }
}

TEST_F(SavedStoreTest, ASecondStoreOnAFolderInUseReadsItButNeverWritesIt) {
  auto first = std::make_unique<SavedStore>(dir_);
  first->set("punches", 10);
  ASSERT_TRUE(first->save());

  testing::internal::CaptureStderr();
  // Opened while the first store is alive, so it can read the folder but does not own it.
  SavedStore second(dir_);
  second.set("punches", 3);  // stale: it started from what the first had then
  EXPECT_FALSE(second.save());
  second.set("punches", 4);
  EXPECT_FALSE(second.save());
  const auto lines = diagLines(testing::internal::GetCapturedStderr());
  ASSERT_EQ(lines.size(), 1u) << "said once";
  EXPECT_NE(lines[0].find("another copy"), std::string::npos) << lines[0];
  EXPECT_FALSE(second.persistent());

  // The owner carries on unaffected: its next save succeeds, and the file holds 11 rather than the
  // second store's 3 or 4.
  first->set("punches", 11);
  ASSERT_TRUE(first->save());
  EXPECT_EQ(readFile(storeFile()), "punches\t11\n");
  EXPECT_EQ(listing(dir_), std::vector<std::string>{"store.txt"});

  // Once the first copy is gone, the next run owns the folder.
  first.reset();
  // The folder was released when the first store was destroyed just above, so this store must load
  // without a warning and be able to save.
  testing::internal::CaptureStderr();
  SavedStore next(dir_);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  next.set("punches", 12);
  EXPECT_TRUE(next.save());
}

TEST_F(SavedStoreTest, TwoStoresThatMakeTheFolderTogetherHaveOneOwner) {
  fs::remove_all(dir_);
  SavedStore a(dir_), b(dir_);  // neither finds a folder to claim
  a.set("k", 1);
  b.set("k", 2);
  testing::internal::CaptureStderr();
  // With no folder at construction, ownership is settled at the first save: this one makes the
  // folder and claims it, and the other store's save then fails with one message.
  EXPECT_TRUE(a.save());
  EXPECT_FALSE(b.save());
  EXPECT_EQ(diagLines(testing::internal::GetCapturedStderr()).size(), 1u);
  EXPECT_EQ(readFile(storeFile()), "k\t1\n");
}

TEST_F(SavedStoreTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* what;
    std::string text;
  };
  // The number cases lie one past each end of the int range. The case with a NUL byte needs the s
  // suffix, since a plain literal would be cut at the NUL when turned into a string.
  const std::vector<Case> cases = {
      {"no TAB", "alpha 1\n"},
      {"two TABs", "a\t1\t2\n"},
      {"empty key", "\t1\n"},
      {"empty value", "a\t\n"},
      {"words", "a\tten\n"},
      {"plus sign", "a\t+1\n"},
      {"space before value", "a\t 1\n"},
      {"space after value", "a\t1 \n"},
      {"fraction", "a\t1.5\n"},
      {"above int32", "a\t2147483648\n"},
      {"below int32", "a\t-2147483649\n"},
      {"a carriage return inside a line", "a\t1\rb\t2\n"},
      {"blank line inside", "a\t1\n\nb\t2\n"},
      {"a blank line before the entries", "\na\t1\n"},
      {"a byte-order mark starting a later key", "a\t1\n\xef\xbb\xbf" "b\t2\n"},
      {"Latin-1 byte", "caf\xe9\t1\n"},
      {"overlong UTF-8", "\xc0\xaf\t1\n"},
      {"UTF-16 surrogate", "\xed\xa0\x80\t1\n"},
      {"past U+10FFFF", "\xf4\x90\x80\x80\t1\n"},
      {"cut-off sequence at the end", "a\t1\n\xe2\x82"},
      {"NUL byte", "a\0b\t1\n"s},
      {"repeated key", "a\t1\na\t2\n"},
      {"good line then a bad one", "a\t1\nb\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    writeFile(storeFile(), c.text);

    testing::internal::CaptureStderr();
    SavedStore store(dir_);
    const auto lines = diagLines(testing::internal::GetCapturedStderr());

    EXPECT_TRUE(store.entries().empty());
    // Starting empty after damage is not a change to be saved, and the store can still write
    // because the bad file has been moved out of the way.
    EXPECT_FALSE(store.dirty());
    EXPECT_TRUE(store.persistent());
    const auto names = listing(dir_);
    // The only entry is the renamed copy, so store.txt itself is gone until the next save. The
    // copy must hold the original bytes exactly, and the message must give its full path.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(isDamagedCopyName(names[0])) << names[0];
    const fs::path aside = dir_ / names[0];
    EXPECT_EQ(readFile(aside), c.text);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("damaged"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(aside.string()), std::string::npos) << lines[0];

    // Saving afterwards creates a new store.txt and must leave the copy untouched.
    store.set("fresh", 1);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(readFile(storeFile()), "fresh\t1\n");
    EXPECT_EQ(readFile(aside), c.text);
  }
}

TEST_F(SavedStoreTest, EachDamagedCopyIsKept) {
  // Twice within one second gives the same stamp; the second copy must not replace the first.
  for (const char* text : {"first\n", "second\n"}) {
    // Neither text has a TAB, so each load finds a damaged file and moves it aside, which frees
    // the name for the next round.
    writeFile(storeFile(), text);
    testing::internal::CaptureStderr();
    { SavedStore store(dir_); }
    EXPECT_EQ(diagLines(testing::internal::GetCapturedStderr()).size(), 1u);
  }

  // Compares contents instead of names, since the names depend on the clock.
  std::vector<std::string> contents;
  for (const auto& name : listing(dir_)) contents.push_back(readFile(dir_ / name));
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first\n", "second\n"}));
  EXPECT_FALSE(fs::exists(storeFile()));
}

TEST_F(SavedStoreTest, DamagedFileThatCannotBeMovedIsLeftAlone) {
  // Renaming fails when the new name would make the path too long, even for root: pick a folder
  // where store.txt still fits but its damaged-copy name does not.
  fs::path deep = root_;
  // PATH_MAX counts the closing NUL, so a path can have PATH_MAX - 1 characters. Taking off
  // "/store.txt" and 8 to spare gives 4077 when PATH_MAX is 4096. The store's path then fits, but
  // its damaged-copy name is 24 characters longer, which is more than the 8 left over.
  const size_t target = PATH_MAX - 1 - std::string("/store.txt").size() - 8;
  while (deep.string().size() + 1 < target) {
    // Pieces of at most 200 characters stay under the usual 255 limit for one name, so only the
    // whole path's length matters. The extra 1 allows for the separator.
    deep /= std::string(std::min<size_t>(200, target - deep.string().size() - 1), 'd');
  }
  fs::create_directories(deep);
  const fs::path file = deep / "store.txt";
  writeFile(file, "not a store\n");

  testing::internal::CaptureStderr();
  SavedStore store(deep);
  store.set("a", 1);
  EXPECT_FALSE(store.save());
  // Trying again must fail as before without adding a second message.
  EXPECT_FALSE(store.save());
  const auto lines = diagLines(testing::internal::GetCapturedStderr());

  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("kept aside"), std::string::npos) << lines[0];
  EXPECT_FALSE(store.persistent());
  EXPECT_EQ(store.get("a"), 1);
  EXPECT_EQ(readFile(file), "not a store\n");
  EXPECT_EQ(listing(deep), std::vector<std::string>{"store.txt"});
}

TEST_F(SavedStoreTest, UnwritableFolderWarnsOnceAndKeepsValuesInMemory) {
  writeFile(root_ / "plain-file", "x");
  // The path runs through a regular file, so the folder cannot be created even by root, whom
  // permission bits would not stop.
  const fs::path folder = root_ / "plain-file" / "knockabout";

  testing::internal::CaptureStderr();
  SavedStore store(folder);
  EXPECT_TRUE(store.entries().empty());
  store.set("a", 1);
  EXPECT_FALSE(store.save());
  // Stands for a program that saves again and again: each attempt fails, yet one message in total
  // is allowed.
  for (int frame = 0; frame < 5; ++frame) {
    store.set("b", frame);
    EXPECT_FALSE(store.save());
  }
  EXPECT_EQ(diagLines(testing::internal::GetCapturedStderr()).size(), 1u);

  EXPECT_FALSE(store.persistent());
  // Nothing reached the disk, so the changes still count as unsaved; "b" holds 4, the value from
  // the last round.
  EXPECT_TRUE(store.dirty());
  EXPECT_EQ(store.get("a"), 1);
  EXPECT_EQ(store.get("b"), 4);
  EXPECT_EQ(readFile(root_ / "plain-file"), "x");
}

TEST_F(SavedStoreTest, StoreFileThatCannotBeReadIsLeftAlone) {
  // A folder under the store's name cannot be opened as a store, and it must be neither renamed
  // nor replaced.
  fs::create_directory(storeFile());  // not a file at all
  testing::internal::CaptureStderr();
  SavedStore store(dir_);
  store.set("a", 1);
  EXPECT_FALSE(store.save());
  EXPECT_EQ(diagLines(testing::internal::GetCapturedStderr()).size(), 1u);
  EXPECT_FALSE(store.persistent());
  EXPECT_TRUE(fs::is_directory(storeFile()));
  EXPECT_EQ(listing(dir_), std::vector<std::string>{"store.txt"});
}

TEST_F(SavedStoreTest, KeysThatCouldNotBeReadBackAreRefused) {
  SavedStore store(dir_);
  // Each of these would break the file's format or its reading: TAB and line ends separate fields
  // and lines, and a leading byte-order mark in the first key would be taken for the file's own.
  // The last literal is split because "b" is a hex digit.
  const std::vector<std::string> bad = {"", "a\tb", "a\nb", "a\rb", "a\0b"s, "caf\xe9", "\xc0\xaf", "\xef\xbb\xbf" "b"};
  for (const auto& key : bad) {
    SCOPED_TRACE(testing::PrintToString(key));
    testing::internal::CaptureStderr();
    store.set(key, 1);
    const auto lines = diagLines(testing::internal::GetCapturedStderr());
    // Refusals are reported for each key, unlike save failures, which are reported once per store.
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_FALSE(SavedStore::validKey(key));
  }
  EXPECT_TRUE(store.entries().empty());
  EXPECT_FALSE(store.dirty());
  // Succeeds because the refused keys left nothing to write, and so no file appears.
  EXPECT_TRUE(store.save());
  EXPECT_FALSE(fs::exists(storeFile()));
}

TEST_F(SavedStoreTest, MemoryOnlyStoreNeverSaves) {
  testing::internal::CaptureStderr();
  // An empty path asks for a store without a folder. The braces matter: with parentheses this line
  // would declare a function.
  SavedStore store{fs::path()};
  store.set("a", 1);
  // Returns false without a message, since having nowhere to save is expected here and is not a
  // failure.
  EXPECT_FALSE(store.save());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(store.persistent());
  EXPECT_EQ(store.get("a"), 1);
  EXPECT_TRUE(store.folder().empty());
}

TEST(SavedStoreFolder, FollowsXdgDataHomeWhenItIsAbsolute) {
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  };
  std::vector<Saved> saved;
  for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
    const char* v = std::getenv(name);
    // The value is copied into a string because the pointer from getenv may stop being valid once
    // setenv changes the variable.
    saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
  }

  struct Case {
    const char* xdg;  // null: unset
    const char* home;
    const char* expect;
  };
  // XDG_DATA_HOME counts only when it is an absolute path; unset, empty and relative values all
  // fall back to .local/share under HOME.
  const Case cases[] = {
      {"/data", "/home/p", "/data/knockabout"},
      {nullptr, "/home/p", "/home/p/.local/share/knockabout"},
      {"", "/home/p", "/home/p/.local/share/knockabout"},
      {"relative/data", "/home/p", "/home/p/.local/share/knockabout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    if (c.xdg) ::setenv("XDG_DATA_HOME", c.xdg, 1);
    else ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", c.home, 1);
    EXPECT_EQ(SavedStore::defaultFolder(), fs::path(c.expect));
  }

  // Puts the environment back for later tests in this process. The loop above uses EXPECT rather
  // than ASSERT, so a mismatch does not skip this step.
  for (const auto& s : saved) {
    if (s.value) ::setenv(s.name, s.value->c_str(), 1);
    else ::unsetenv(s.name);
  }
}

}  // namespace
}  // namespace ka
