#pragma once
// A sound file as every audio tool reads it: RIFF WAVE, 16-bit PCM, written as it is made.

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace ka {

class WavFile {
 public:
  WavFile() = default;
  ~WavFile();
  WavFile(const WavFile&) = delete;
  WavFile& operator=(const WavFile&) = delete;

  /// Creates (or truncates) the file and writes its header; false with `error` set when it cannot.
  bool open(const std::string& path, int rate, int channels, std::string* error);
  /// Appends interleaved frames. A failure is remembered and reported by close().
  void write(std::span<const int16_t> samples);
  /// Writes the lengths into the header and closes the file; false with `error` set when any
  /// write since open() failed.
  bool close(std::string* error);
  bool isOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  int rate_ = 0, channels_ = 0;
  uint64_t dataBytes_ = 0;
  int failure_ = 0;  ///< errno of the first failed write
};

}  // namespace ka
