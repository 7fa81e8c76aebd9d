#pragma once
// What the fuzz targets share: a scratch folder for the files the real code reads and writes,
// whole-file reads and writes, and a check that stops the run on the first broken promise.
//
// Files go under $KA_FUZZ_SCRATCH (scripts/fuzz.sh points it at a folder it removes afterwards),
// else /dev/shm when it is there: the store syncs every save, and a synced write to a real disk
// would cost more than the rest of an input.

#include <sanitizer/common_interface_defs.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace ka::fuzz {

namespace fs = std::filesystem;

/// Stops the run with `what` when `ok` is false: libFuzzer keeps the input as a crash case. The
/// line goes to the sanitizers' report too, as scripts/fuzz.sh closes the targets' own standard
/// error (the game's diagnostics about bad files would fill it).
inline void require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::fflush(stderr);
  __sanitizer_report_error_summary((std::string("fuzz check failed: ") + what).c_str());
  abort();
}

inline std::string readFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

inline void writeFile(const fs::path& p, std::string_view text) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(text.data(), std::streamsize(text.size()));
  f.close();
  require(f.good(), "cannot write a scratch file");
}

/// A folder of the process's own for the whole run, emptied before each input.
class Scratch {
 public:
  explicit Scratch(const char* name) {
    std::error_code ec;
    fs::path base;
    if (const char* given = std::getenv("KA_FUZZ_SCRATCH"); given && *given)
      base = given;
    else if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
      base = "/dev/shm";
    else
      base = fs::temp_directory_path();
    std::string pattern = (base / (std::string("knockabout-fuzz-") + name + "-XXXXXX")).string();
    require(mkdtemp(pattern.data()) != nullptr, "cannot make a scratch folder");
    path = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path, ec);
    fs::remove(path.string() + ".lock", ec);  // the saved store's lock, beside its folder
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  void clear() const {
    for (const auto& e : fs::directory_iterator(path)) fs::remove_all(e.path());
  }
  /// The names of what is in the folder, sorted.
  std::vector<std::string> listing() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(path)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path operator/(const std::string& name) const { return path / name; }

  fs::path path;
};

inline std::string_view asText(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace ka::fuzz
