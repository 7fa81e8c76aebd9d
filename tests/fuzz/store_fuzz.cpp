// The saved store's file as a player, a tool or a half-finished disk might leave it.
//
// Whatever store.txt holds, loading it either accepts it or keeps the exact bytes aside and starts
// empty; what was accepted, with one more key set, saves as the sorted one-line-an-entry text and
// reloads to the same entries, never as a damaged file.

#include <cstring>
#include <map>
#include <string>

#include "fuzz/fuzz_kit.h"
#include "platform/files/store.h"

namespace {

using ka::SavedStore;
using namespace ka::fuzz;

std::string fileText(const SavedStore::Entries& entries) {
  std::string text;
  for (const auto& [key, value] : entries) text += key + "\t" + std::to_string(value) + "\n";
  return text;
}

bool isDamagedCopy(const std::string& name) {
  return name.rfind(std::string(SavedStore::kFileName) + SavedStore::kDamagedSuffix, 0) == 0;
}

/// Loading: accepted and left alone, or kept aside byte for byte.
/// The plain form of a store's file: sorted key-TAB-value lines.
std::string plainText(const SavedStore::Entries& entries) {
  std::string out;
  for (const auto& [key, value] : entries) out += key + '\t' + std::to_string(value) + '\n';
  return out;
}

void checkLoad(const Scratch& dir, const SavedStore& store, std::string_view text) {
  require(store.persistent(), "a readable folder must keep the store on disk");
  // Loading counts as a change only for a file not in the plain form (a byte-order mark, CRLF
  // ends, blank lines at the end): the next save writes it plain.
  require(!store.dirty() || plainText(store.entries()) != text, "loading a plain file must not count as a change");
  const auto names = dir.listing();
  require(names.size() == 1, "loading must leave exactly one file");
  if (names[0] == SavedStore::kFileName) {
    require(readFile(store.file()) == text, "an accepted file must be left as it was");
    for (const auto& [key, value] : store.entries())
      require(SavedStore::validKey(key), "an accepted key must be one set() would take");
  } else {
    require(isDamagedCopy(names[0]), "a refused file must be kept aside under its damaged name");
    require(readFile(dir / names[0]) == text, "the damaged copy must hold the file's exact bytes");
    require(store.entries().empty(), "a refused file must leave the store empty");
  }
}

/// A key no entry has yet, for a change that is undone at once.
std::string unusedKey(const SavedStore::Entries& entries) {
  std::string key = "~";
  while (entries.count(key)) key += '~';
  return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Scratch dir("store");
  dir.clear();
  const std::string_view text = asText(data, size);
  writeFile(dir / SavedStore::kFileName, text);

  SavedStore store(dir.path);
  checkLoad(dir, store, text);

  // The file's first line as a key and its first bytes as a value: a key set() takes must come
  // back from the file; one it refuses must change nothing.
  SavedStore::Entries expected = store.entries();
  const std::string key(text.substr(0, text.find('\n')));
  int32_t value = 0;
  std::memcpy(&value, data, std::min(size, sizeof value));
  store.set(key, value);
  if (SavedStore::validKey(key)) expected.insert_or_assign(key, value);
  require(store.entries() == expected, "set() must change exactly its own key");
  if (!store.dirty()) {
    const std::string marker = unusedKey(expected);
    store.set(marker, 1);
    store.erase(marker);
  }

  if (fileText(expected).size() > SavedStore::kMaxFileBytes) {
    // A store that would outgrow what a start reads is not written: the file stays as it was.
    const std::string before = std::filesystem::exists(store.file()) ? readFile(store.file()) : std::string();
    require(!store.save(), "a save past the file's bound must fail");
    require((std::filesystem::exists(store.file()) ? readFile(store.file()) : std::string()) == before,
            "a save past the file's bound must leave the file as it was");
    return 0;
  }
  require(store.save(), "a save to a writable folder must succeed");
  require(!store.dirty(), "a good save leaves nothing unsaved");
  require(readFile(store.file()) == fileText(expected), "the saved file must be the sorted entries, one a line");
  for (const auto& name : dir.listing())
    require(name == SavedStore::kFileName || isDamagedCopy(name), "a save must leave no temporary file");

  const SavedStore again(dir.path);
  require(again.entries() == expected, "what was saved must reload as it was");
  require(std::filesystem::exists(again.file()), "a file the store wrote must never be taken as damaged");
  return 0;
}
