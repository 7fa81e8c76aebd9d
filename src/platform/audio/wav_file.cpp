#include "platform/audio/wav_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>

namespace ka {
namespace {

constexpr size_t kHeaderBytes = 44;

void put16(uint8_t* at, uint32_t v) {
  at[0] = uint8_t(v);
  at[1] = uint8_t(v >> 8);
}
void put32(uint8_t* at, uint32_t v) {
  put16(at, v & 0xffff);
  put16(at + 2, v >> 16);
}

/// The canonical 44-byte header. `dataBytes` is what follows it; RIFF sizes cannot say more than
/// 4 GiB, so a longer file says the most they can.
std::array<uint8_t, kHeaderBytes> header(int rate, int channels, uint64_t dataBytes) {
  std::array<uint8_t, kHeaderBytes> h{};
  const uint32_t data = uint32_t(std::min<uint64_t>(dataBytes, std::numeric_limits<uint32_t>::max() - 36));
  std::memcpy(&h[0], "RIFF", 4);
  put32(&h[4], 36 + data);
  std::memcpy(&h[8], "WAVEfmt ", 8);
  put32(&h[16], 16);
  put16(&h[20], 1);  // PCM
  put16(&h[22], uint32_t(channels));
  put32(&h[24], uint32_t(rate));
  put32(&h[28], uint32_t(rate * channels * 2));
  put16(&h[32], uint32_t(channels * 2));
  put16(&h[34], 16);
  std::memcpy(&h[36], "data", 4);
  put32(&h[40], data);
  return h;
}

}  // namespace

WavFile::~WavFile() {
  if (file_) close(nullptr);
}

bool WavFile::open(const std::string& path, int rate, int channels, std::string* error) {
  if (file_) close(nullptr);
  path_ = path;
  dataBytes_ = 0;
  failure_ = 0;
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  // Until the lengths are known the header says "as long as it can be", so a file cut short by
  // a crash still opens.
  const auto h = header(rate, channels, std::numeric_limits<uint64_t>::max());
  if (std::fwrite(h.data(), 1, h.size(), file_) != h.size()) failure_ = errno ? errno : EIO;
  channels_ = channels;
  rate_ = rate;
  return true;
}

void WavFile::write(std::span<const int16_t> samples) {
  if (!file_ || failure_ || samples.empty()) return;
  // The file is little-endian, as is every machine the game runs on.
  static_assert(std::endian::native == std::endian::little);
  if (std::fwrite(samples.data(), sizeof(int16_t), samples.size(), file_) != samples.size())
    failure_ = errno ? errno : EIO;
  dataBytes_ += samples.size() * sizeof(int16_t);
}

bool WavFile::close(std::string* error) {
  if (!file_) return true;
  if (!failure_ && std::fflush(file_) != 0) failure_ = errno ? errno : EIO;
  if (!failure_ && std::fseek(file_, 0, SEEK_SET) == 0) {
    const auto h = header(rate_, channels_, dataBytes_);
    if (std::fwrite(h.data(), 1, h.size(), file_) != h.size()) failure_ = errno ? errno : EIO;
  }
  if (std::fclose(file_) != 0 && !failure_) failure_ = errno ? errno : EIO;
  file_ = nullptr;
  if (failure_ && error) *error = std::strerror(failure_);
  return failure_ == 0;
}

}  // namespace ka
