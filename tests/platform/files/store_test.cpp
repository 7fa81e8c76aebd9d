#include "platform/files/store.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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

std::vector<std::string> listing(const fs::path& folder) {
  std::vector<std::string> names;
  if (fs::exists(folder))
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

/// store.txt.damaged-YYYYMMDD-HHMMSS, maybe with a -N after it.
bool isDamagedCopyName(const std::string& name) {
  const auto digits = [&](size_t from, size_t count) {
    if (count == 0 || from + count > name.size()) return false;
    return std::all_of(name.begin() + long(from), name.begin() + long(from + count),
                       [](char c) { return c >= '0' && c <= '9'; });
  };
  const std::string prefix = "store.txt.damaged-";
  const size_t p = prefix.size(), end = p + 15;
  if (name.rfind(prefix, 0) != 0 || !digits(p, 8) || name[p + 8] != '-' || !digits(p + 9, 6)) return false;
  return name.size() == end || (name[end] == '-' && digits(end + 1, name.size() - end - 1));
}

/// The diagnostic lines in captured standard error; each must carry the seam's prefix.
std::vector<std::string> diagLines(const std::string& captured) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < captured.size()) {
    size_t end = captured.find('\n', pos);
    if (end == std::string::npos) end = captured.size();
    lines.push_back(captured.substr(pos, end - pos));
    pos = end + 1;
  }
  for (const auto& line : lines) EXPECT_EQ(line.rfind("knockabout: ", 0), 0u) << line;
  return lines;
}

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
  EXPECT_EQ(run2.get("wins", 99), -1);
  EXPECT_EQ(run2.get("never-set"), 0);
  EXPECT_EQ(run2.get("never-set", 7), 7);
  EXPECT_EQ(run2.entries().size(), 2u);
}

TEST_F(SavedStoreTest, FileIsSortedKeyTabDecimalLines) {
  auto run = std::make_unique<SavedStore>(dir_);
  SavedStore& store = *run;
  store.set("zeta", 3);
  store.set(
      "\xc3\x9c"
      "ber",
      12);  // "Über": sorts after ASCII, by bytes
  store.set("a b=c", INT_MIN);
  store.set("B", INT_MAX);
  store.set("alpha", 0);
  store.set("zeta", 4);
  ASSERT_TRUE(store.save());
  EXPECT_EQ(readFile(storeFile()),
            "B\t2147483647\na b=c\t-2147483648\nalpha\t0\nzeta\t4\n\xc3\x9c"
            "ber\t12\n");
  EXPECT_EQ(listing(dir_), std::vector<std::string>{"store.txt"});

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
  writeFile(dir_ / "store.txt.tmp", "a\t99\nb\t5\n");
  ::chmod((dir_ / "store.txt.tmp").c_str(), 0400);

  SavedStore store(dir_);
  EXPECT_EQ(store.get("a"), 1);
  EXPECT_EQ(store.get("b", -1), -1);
  store.set("c", 2);
  ASSERT_TRUE(store.save());
  EXPECT_EQ(readFile(storeFile()), "a\t1\nc\t2\n");
  EXPECT_EQ(listing(dir_), std::vector<std::string>{"store.txt"});
}

TEST_F(SavedStoreTest, UnchangedStoreTouchesNothing) {
  const fs::path fresh = root_ / "not" / "yet";
  SavedStore empty(fresh);
  EXPECT_EQ(empty.get("x", 5), 5);
  empty.erase("x");
  empty.deleteAll();
  EXPECT_FALSE(empty.dirty());
  EXPECT_TRUE(empty.save());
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
      {"UTF-8 and spaces in keys",
       "caf\xc3\xa9 au lait\t5\n\xf0\x9f\xa5\x8a\t6\n",
       {{"caf\xc3\xa9 au lait", 5}, {"\xf0\x9f\xa5\x8a", 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(storeFile(), c.text);
    testing::internal::CaptureStderr();
    SavedStore store(dir_);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(store.entries(), SavedStore::Entries(c.expect.begin(), c.expect.end()));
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
      {"a byte-order mark", bom + "a\t1\nb\t2\n"},   {"CRLF line ends", "a\t1\r\nb\t2\r\n"},
      {"a blank line at the end", "a\t1\nb\t2\n\n"}, {"blank lines at the end, CRLF too", "a\t1\nb\t2\n\r\n\n"},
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
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    c.make(storeFile());
    testing::internal::CaptureStderr();
    SavedStore store(dir_);  // a FIFO with nobody writing must not hang here
    store.set("a", 1);
    EXPECT_FALSE(store.save());
    const auto lines = diagLines(testing::internal::GetCapturedStderr());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(std::string("is ") + c.kind + ","), std::string::npos) << lines[0];
    EXPECT_EQ(store.problem(), std::string("store.txt is ") + c.kind);
    EXPECT_TRUE(store.dirty()) << "kept for the next try";
    EXPECT_EQ(store.get("a"), 1) << "values go on in memory";
    EXPECT_EQ(listing(dir_), std::vector<std::string>{"store.txt"}) << "left as it is";
  }
}

TEST_F(SavedStoreTest, TwoCopiesOnOneFolderBothKeepTheirProgress) {
  writeFile(storeFile(), "punches\t10\nlevel\t1\n");
  // Both start from the same file, as two windows of the game opened one after the other.
  SavedStore a(dir_), b(dir_);
  testing::internal::CaptureStderr();
  a.add("punches", 1);
  a.add("punches", 1);
  a.set("0", 1);  // an achievement earned in one copy
  a.set("level", 2);
  ASSERT_TRUE(a.save());
  b.add("punches", 5);
  b.set("3", 1);
  ASSERT_TRUE(b.save());
  EXPECT_EQ(readFile(storeFile()), "0\t1\n3\t1\nlevel\t2\npunches\t17\n");
  EXPECT_EQ(b.get("punches"), 15) << "a copy goes on with its own view";

  // Later saves add only what was added since; a setting takes the value set last.
  a.add("punches", 1);
  b.set("level", 0);
  ASSERT_TRUE(b.save());
  ASSERT_TRUE(a.save());
  EXPECT_EQ(readFile(storeFile()), "0\t1\n3\t1\nlevel\t0\npunches\t18\n");

  // A full reset in one copy clears what the file held then; the other's later play counts on.
  b.deleteAll();
  b.add("punches", 1);
  ASSERT_TRUE(b.save());
  a.add("punches", 2);
  ASSERT_TRUE(a.save());
  EXPECT_EQ(readFile(storeFile()), "punches\t3\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(listing(dir_), std::vector<std::string>{"store.txt"});
  EXPECT_TRUE(fs::is_regular_file(root_ / "save.lock")) << "the lock sits beside the folder";
}

TEST_F(SavedStoreTest, AFolderRemovedUnderTheGameGetsTheWholeStoreBack) {
  writeFile(storeFile(), "n\t5\nflag\t1\n");
  SavedStore store(dir_);
  store.add("n", 1);
  ASSERT_TRUE(store.save());
  fs::remove_all(dir_);  // a clean-up tool, a player's rm -r
  store.add("n", 1);
  ASSERT_TRUE(store.save());
  EXPECT_EQ(readFile(storeFile()), "flag\t1\nn\t7\n") << "not only what was added since";

  // A folder that never had a store gets only this copy's own: nothing else was ever read.
  fs::remove_all(root_ / "other");
  SavedStore fresh(root_ / "other");
  fresh.add("n", 1);
  ASSERT_TRUE(fresh.save());
  EXPECT_EQ(readFile(root_ / "other" / "store.txt"), "n\t1\n");
}

TEST_F(SavedStoreTest, ChangesLaidOverTheFile) {
  using E = SavedStore::Entries;
  struct Case {
    const char* what;
    std::function<void(StoreChanges&)> first, later;
    E file, expect;
  };
  const auto none = [](StoreChanges&) {};
  const Case cases[] = {
      {"additions add to what another copy wrote",
       [](StoreChanges& c) { c.add("n", 2); },
       none,
       {{"n", 5}},
       {{"n", 7}}},
      {"additions of two batches add up",
       [](StoreChanges& c) { c.add("n", 2); },
       [](StoreChanges& c) { c.add("n", 3); },
       {{"n", 1}},
       {{"n", 6}}},
      {"a value set wins over the file", [](StoreChanges& c) { c.set("k", 2); }, none, {{"k", 1}}, {{"k", 2}}},
      {"an addition after a value set adds to it",
       [](StoreChanges& c) { c.set("n", 4); },
       [](StoreChanges& c) { c.add("n", 1); },
       {{"n", 9}},
       {{"n", 5}}},
      {"an addition after a removal starts from nothing",
       [](StoreChanges& c) { c.erase("n"); },
       [](StoreChanges& c) { c.add("n", 1); },
       {{"n", 9}},
       {{"n", 1}}},
      {"a removal after an addition removes",
       [](StoreChanges& c) { c.add("n", 1); },
       [](StoreChanges& c) { c.erase("n"); },
       {{"n", 9}, {"m", 1}},
       {{"m", 1}}},
      {"a reset later drops what came before",
       [](StoreChanges& c) { c.add("n", 1); },
       [](StoreChanges& c) {
         c.clear();
         c.add("m", 1);
       },
       {{"n", 9}, {"k", 1}},
       {{"m", 1}}},
      {"changes after a reset stay",
       [](StoreChanges& c) {
         c.clear();
         c.set("k", 1);
       },
       [](StoreChanges& c) { c.add("n", 2); },
       {{"n", 9}},
       {{"k", 1}, {"n", 2}}},
      {"additions stop at the 32-bit ends",
       [](StoreChanges& c) { c.add("n", INT_MAX); },
       [](StoreChanges& c) {
         c.add("n", INT_MAX);
         c.add("m", INT_MIN);
       },
       {{"n", 5}, {"m", -5}},
       {{"n", INT_MAX}, {"m", INT_MIN}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreChanges first, later;
    c.first(first);
    c.later(later);
    first.then(later);
    E entries = c.file;
    first.applyTo(entries);
    EXPECT_EQ(entries, c.expect);
  }
}

TEST_F(SavedStoreTest, TwoStoresThatMakeTheFolderTogetherBothSave) {
  fs::remove_all(dir_);
  SavedStore a(dir_), b(dir_);  // neither finds a folder
  a.add("k", 1);
  b.add("k", 2);
  b.set("s", 5);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(a.save());
  EXPECT_TRUE(b.save());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(readFile(storeFile()), "k\t3\ns\t5\n");
}

TEST_F(SavedStoreTest, WithoutALockTheSaveGoesAheadAndSaysSoOnce) {
  // Something that is no file in the lock's place: no lock can be had from it.
  fs::create_directory(root_ / "save.lock");
  writeFile(storeFile(), "n\t1\n");
  SavedStore store(dir_);
  testing::internal::CaptureStderr();
  store.add("n", 1);
  EXPECT_TRUE(store.save());
  store.add("n", 1);
  EXPECT_TRUE(store.save());
  const auto lines = diagLines(testing::internal::GetCapturedStderr());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("without it"), std::string::npos) << lines[0];
  EXPECT_EQ(readFile(storeFile()), "n\t3\n");
  EXPECT_TRUE(fs::is_directory(root_ / "save.lock")) << "left as it is";
}

TEST_F(SavedStoreTest, TheFileKeepsItsPermissions) {
  for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                               fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                   fs::perms::others_read | fs::perms::others_write}) {
    writeFile(storeFile(), "a\t1\n");
    fs::permissions(storeFile(), mode);
    SavedStore store(dir_);
    store.set("a", 2);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(fs::status(storeFile()).permissions(), mode);
    EXPECT_EQ(readFile(storeFile()), "a\t2\n");
  }
}

TEST_F(SavedStoreTest, AFileLargerThanTheBoundIsKeptAsideUnread) {
  // Sparse: a hundred megabytes that take no room, and would take seconds to read.
  {
    std::ofstream f(storeFile(), std::ios::binary);
    f << "a\t1\n";
  }
  fs::resize_file(storeFile(), 100u << 20);
  testing::internal::CaptureStderr();
  SavedStore store(dir_);
  const auto lines = diagLines(testing::internal::GetCapturedStderr());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("larger than 1 MiB"), std::string::npos) << lines[0];
  EXPECT_TRUE(store.entries().empty());
  const auto names = listing(dir_);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_TRUE(isDamagedCopyName(names[0])) << names[0];
  EXPECT_EQ(fs::file_size(dir_ / names[0]), 100u << 20);

  // At the bound itself it is a store.
  std::string text;
  for (int i = 0; text.size() < SavedStore::kMaxFileBytes - 40; ++i) text += "k" + std::to_string(100000 + i) + "\t1\n";
  text += std::string(SavedStore::kMaxFileBytes - text.size() - 3, 'x') + "\t1\n";
  ASSERT_EQ(text.size(), SavedStore::kMaxFileBytes);
  writeFile(storeFile(), text);
  SavedStore full(dir_);
  EXPECT_GT(full.entries().size(), 1000u);
}

TEST_F(SavedStoreTest, AFailedSaveIsTriedAgainAndSaidOnce) {
  writeFile(root_ / "plain-file", "x");
  const fs::path folder = root_ / "plain-file" / "knockabout";

  testing::internal::CaptureStderr();
  SavedStore store(folder);
  EXPECT_TRUE(store.entries().empty());
  EXPECT_EQ(store.problem(), "");
  store.add("a", 1);
  EXPECT_FALSE(store.save());
  for (int frame = 0; frame < 5; ++frame) {
    store.set("b", frame);
    EXPECT_FALSE(store.save());
  }
  store.add("a", 1);
  EXPECT_FALSE(store.problem().empty());
  EXPECT_TRUE(store.dirty());
  EXPECT_EQ(store.get("a"), 2);
  EXPECT_EQ(store.get("b"), 4);
  EXPECT_EQ(readFile(root_ / "plain-file"), "x");

  // The way cleared, the next save writes everything this copy kept, and says so.
  fs::remove(root_ / "plain-file");
  EXPECT_TRUE(store.save());
  EXPECT_EQ(store.problem(), "");
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(readFile(folder / "store.txt"), "a\t2\nb\t4\n");
  const auto lines = diagLines(testing::internal::GetCapturedStderr());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("tries again"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("again"), std::string::npos) << lines[1];
}

TEST_F(SavedStoreTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* what;
    std::string text;
  };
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
      {"a byte-order mark starting a later key",
       "a\t1\n\xef\xbb\xbf"
       "b\t2\n"},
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
    EXPECT_FALSE(store.dirty());
    EXPECT_TRUE(store.persistent());
    const auto names = listing(dir_);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(isDamagedCopyName(names[0])) << names[0];
    const fs::path aside = dir_ / names[0];
    EXPECT_EQ(readFile(aside), c.text);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("damaged"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(aside.string()), std::string::npos) << lines[0];

    store.set("fresh", 1);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(readFile(storeFile()), "fresh\t1\n");
    EXPECT_EQ(readFile(aside), c.text);
  }
}

TEST_F(SavedStoreTest, EachDamagedCopyIsKept) {
  // Twice within one second gives the same stamp; the second copy must not replace the first.
  for (const char* text : {"first\n", "second\n"}) {
    writeFile(storeFile(), text);
    testing::internal::CaptureStderr();
    { SavedStore store(dir_); }
    EXPECT_EQ(diagLines(testing::internal::GetCapturedStderr()).size(), 1u);
  }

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
  const size_t target = PATH_MAX - 1 - std::string("/store.txt").size() - 8;
  while (deep.string().size() + 1 < target) {
    deep /= std::string(std::min<size_t>(200, target - deep.string().size() - 1), 'd');
  }
  fs::create_directories(deep);
  const fs::path file = deep / "store.txt";
  writeFile(file, "not a store\n");

  testing::internal::CaptureStderr();
  SavedStore store(deep);
  store.set("a", 1);
  EXPECT_FALSE(store.save());
  EXPECT_FALSE(store.save());
  const auto lines = diagLines(testing::internal::GetCapturedStderr());

  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("kept aside"), std::string::npos) << lines[0];
  EXPECT_EQ(store.problem(), "store.txt is damaged");
  EXPECT_EQ(store.get("a"), 1);
  EXPECT_EQ(readFile(file), "not a store\n");
  EXPECT_EQ(listing(deep), std::vector<std::string>{"store.txt"});
}

TEST_F(SavedStoreTest, StoreFileThatCannotBeReadIsLeftAlone) {
  fs::create_directory(storeFile());  // not a file at all
  testing::internal::CaptureStderr();
  SavedStore store(dir_);
  store.set("a", 1);
  EXPECT_FALSE(store.save());
  EXPECT_EQ(diagLines(testing::internal::GetCapturedStderr()).size(), 1u);
  EXPECT_EQ(store.problem(), "store.txt is a folder");
  EXPECT_TRUE(fs::is_directory(storeFile()));
  EXPECT_EQ(listing(dir_), std::vector<std::string>{"store.txt"});
}

TEST_F(SavedStoreTest, KeysThatCouldNotBeReadBackAreRefused) {
  SavedStore store(dir_);
  const std::vector<std::string> bad = {"",
                                        "a\tb",
                                        "a\nb",
                                        "a\rb",
                                        "a\0b"s,
                                        "caf\xe9",
                                        "\xc0\xaf",
                                        "\xef\xbb\xbf"
                                        "b",
                                        std::string(SavedStore::kMaxKeyBytes + 1, 'k')};
  for (const auto& key : bad) {
    SCOPED_TRACE(testing::PrintToString(key));
    testing::internal::CaptureStderr();
    store.set(key, 1);
    const auto lines = diagLines(testing::internal::GetCapturedStderr());
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_FALSE(SavedStore::validKey(key));
  }
  EXPECT_TRUE(store.entries().empty());
  EXPECT_FALSE(store.dirty());
  EXPECT_TRUE(store.save());
  EXPECT_FALSE(fs::exists(storeFile()));
}

TEST_F(SavedStoreTest, AKeyAtItsBoundIsKeptAndASaveThatWouldOutgrowTheFileBoundKeepsTheFile) {
  SavedStore store(dir_);
  const std::string longest(SavedStore::kMaxKeyBytes, 'k');
  EXPECT_TRUE(SavedStore::validKey(longest));
  store.set(longest, 7);
  ASSERT_TRUE(store.save());
  EXPECT_EQ(SavedStore(dir_).get(longest, 0), 7);

  // A file just under the bound, and one more key that would take it past: written, the next
  // start would set the whole file aside as damaged.
  std::string text;
  for (int i = 0; text.size() < SavedStore::kMaxFileBytes - 30; ++i) text += "k" + std::to_string(100000 + i) + "\t1\n";
  writeFile(storeFile(), text);
  SavedStore near(dir_);
  ASSERT_GT(near.entries().size(), 1000u);
  testing::internal::CaptureStderr();
  near.set(std::string(200, 'z'), 1);
  EXPECT_FALSE(near.save());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("larger than 1 MiB"), std::string::npos) << err;
  EXPECT_EQ(readFile(storeFile()), text) << "the file on disk is kept";
  EXPECT_TRUE(near.dirty()) << "and the change waits";
}

TEST_F(SavedStoreTest, MemoryOnlyStoreNeverSaves) {
  testing::internal::CaptureStderr();
  SavedStore store{fs::path()};
  store.set("a", 1);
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
    saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
  }

  struct Case {
    const char* xdg;  // null: unset
    const char* home;
    const char* expect;
  };
  const Case cases[] = {
      {"/data", "/home/p", "/data/knockabout"},
      {nullptr, "/home/p", "/home/p/.local/share/knockabout"},
      {"", "/home/p", "/home/p/.local/share/knockabout"},
      {"relative/data", "/home/p", "/home/p/.local/share/knockabout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    if (c.xdg)
      ::setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", c.home, 1);
    EXPECT_EQ(SavedStore::defaultFolder(), fs::path(c.expect));
  }
  // A relative HOME would put the store wherever the game was started: the password entry's
  // home is taken instead.
  ::unsetenv("XDG_DATA_HOME");
  for (const char* home : {"relative/home", "", "."}) {
    SCOPED_TRACE(home);
    ::setenv("HOME", home, 1);
    const passwd* pw = ::getpwuid(::getuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(SavedStore::defaultFolder(), fs::path(pw->pw_dir) / ".local/share/knockabout");
  }

  for (const auto& s : saved) {
    if (s.value)
      ::setenv(s.name, s.value->c_str(), 1);
    else
      ::unsetenv(s.name);
  }
}

}  // namespace
}  // namespace ka
