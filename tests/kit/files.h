#pragma once
// Files as the tests meet them: a temporary folder of a test's own, whole-file reads and writes,
// and the saved store's text (one "key<TAB>value" line per entry).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace ka::test {

/// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "knockabout-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::filesystem::path operator/(const std::string& name) const { return path / name; }

  std::filesystem::path path;
};

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

inline void writeFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << text;
  if (!f.good()) ADD_FAILURE() << "cannot write " << p;
}

inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

/// The entries of a store file's text. Lines without a tab are not entries.
inline std::map<std::string, int> parseStore(const std::string& text) {
  std::map<std::string, int> out;
  for (const auto& l : lines(text)) {
    const size_t tab = l.find('\t');
    if (tab != std::string::npos) out[l.substr(0, tab)] = std::stoi(l.substr(tab + 1));
  }
  return out;
}
inline std::map<std::string, int> readStore(const std::filesystem::path& p) { return parseStore(readFile(p)); }

/// A store file's text for these entries, in key order as the game writes it.
inline std::string storeText(const std::map<std::string, int>& entries) {
  std::string text;
  for (const auto& [k, v] : entries) text += k + "\t" + std::to_string(v) + "\n";
  return text;
}

}  // namespace ka::test
