#include "platform/sdl/gif_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/sdl/offscreen.h"

#ifndef KA_NO_GIF
#include <gif_lib.h>
#endif

namespace ka::sdl {

#ifdef KA_NO_GIF

std::unique_ptr<AnimationFile> startGif(const std::string& path, int, int, std::string* error) {
  if (error) *error = "cannot write " + path + ": this build writes no moving pictures";
  return nullptr;
}

#else

namespace {

constexpr int kMaxSide = 4096;
// A palette gets at most 255 real colours, at 0 to 254, so no opaque pixel can be given this
// index.
constexpr GifPixelType kClear = 255;  // the index left transparent: what the frame before showed
// A pixel within this of what is already shown (on every channel) is left showing: the palette's
// own rounding must not make a still picture flicker from frame to frame.
constexpr int kSame = 6;
constexpr int kBins = 1 << 15;  // 5 bits a channel

// The top five bits of each channel, red highest: (255, 128, 7) gives 31, 16 and 0, so bin 31 *
// 1024 + 16 * 32 + 0 = 32256.
int binOf(const uint8_t* p) { return (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3); }

std::string gifError(const std::string& path, int code) {
  std::string why = GifErrorString(code) ? GifErrorString(code) : "unknown error";
  if (errno) why += std::string(" (") + std::strerror(errno) + ")";
  return "cannot write " + path + ": " + why;
}

class GifFile final : public AnimationFile {
 public:
  GifFile(std::string path, int width, int height)
      : path_(std::move(path)), part_(path_ + ".part"), w_(width), h_(height) {}

  // After a successful finish, gif_ is null and opened_ is false, so this leaves the finished file
  // alone.
  ~GifFile() override { drop(); }

  bool open(std::string* error) {
    if (::access(path_.c_str(), F_OK) == 0) {
      if (error) *error = "cannot write " + path_ + ": it already exists";
      return false;
    }
    // Made before the part file, so a canvas that cannot be had leaves nothing on disk.
    auto canvas = OffscreenCanvas::create(w_, h_, error);
    if (!canvas) return false;
    canvas_ = std::move(canvas);
    // Never over a file that is there; readable as the player's other pictures are (the umask's).
    const int fd = ::open(part_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (error) *error = "cannot write " + path_ + ": " + std::strerror(errno);
      return false;
    }
    // Set as soon as the file exists, so that a failure in any later step still gets it removed by
    // drop().
    opened_ = true;
    int code = 0;
    gif_ = EGifOpenFileHandle(fd, &code);
    if (!gif_) {
      ::close(fd);
      if (error) *error = gifError(path_, code);
      return false;
    }
    // Extension blocks (looping, delay, transparency) need GIF89. The version goes out with the
    // screen descriptor, so it is chosen first.
    EGifSetGifVersion(gif_, true);
    // Shown over and over, as a clip in a gallery or a page is expected to.
    static const GifByteType kLoop[] = {1, 0, 0};
    // There is no global colour map, as each image brings its own. The loop block has to stand
    // before the first image.
    if (EGifPutScreenDesc(gif_, w_, h_, 8, 0, nullptr) == GIF_ERROR ||
        EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 3, kLoop) == GIF_ERROR || EGifPutExtensionTrailer(gif_) == GIF_ERROR)
      return fail(error);
    // The black start is never compared in earnest: first_ marks all pixels of the first frame as
    // changed.
    shown_.assign(size_t(w_) * size_t(h_) * 3, 0);
    changed_.assign(size_t(w_) * size_t(h_), 0);
    count_.assign(kBins, 0);
    sum_.assign(size_t(kBins) * 3, 0);
    index_.assign(kBins, 0);
    return true;
  }

  bool add(const std::function<void(Painter&)>& draw, int hundredths, std::string* error) override {
    if (!gif_) {
      if (error) *error = "cannot write " + path_ + ": the file is already closed";
      return false;
    }
    if (draw) draw(canvas_->painter());
    canvas_->readRgb(rgb_);
    const Box box = markChanged();
    std::vector<GifColorType> palette = paletteOf(box.x0, box.y0, box.x1, box.y1);
    if (!writeFrame(box, palette, hundredths)) return fail(error);
    first_ = false;
    return true;
  }

  bool finish(std::string* error) override {
    if (!gif_) {
      if (error) *error = "cannot write " + path_ + ": the file is already closed";
      return false;
    }
    int code = 0;
    // Cleared so that gifError adds only a system reason that arose during the close.
    errno = 0;
    GifFileType* gif = gif_;
    // Given up before closing, so that drop() on the failure path does not close it a second time.
    gif_ = nullptr;
    if (EGifCloseFile(gif, &code) == GIF_ERROR) {
      if (error) *error = gifError(path_, code);
      drop();
      return false;
    }
    // A link, not a rename: it never replaces a file that appeared under the name meanwhile.
    if (::link(part_.c_str(), path_.c_str()) != 0) {
      // Saved at once, since the access and rename calls below may overwrite errno.
      const int why = errno;
      // These errors can mean the file system has no hard links. The name is checked first because
      // rename would replace a file there.
      if ((why == EPERM || why == ENOTSUP || why == EXDEV) && ::access(path_.c_str(), F_OK) != 0 &&
          ::rename(part_.c_str(), path_.c_str()) == 0) {
        opened_ = false;
        return true;
      }
      if (error) *error = "cannot write " + path_ + ": " + std::strerror(why);
      drop();
      return false;
    }
    ::unlink(part_.c_str());
    opened_ = false;
    return true;
  }

 private:
  /// The pixels a frame writes, inclusive.
  struct Box {
    int x0, y0, x1, y1;
  };

  /// Marks (changed_) what changed since the frame before, and returns the box around it.
  Box markChanged() {
    int x0 = w_, y0 = h_, x1 = -1, y1 = -1;
    const uint8_t* now = rgb_.data();
    const uint8_t* was = shown_.data();
    uint8_t* changed = changed_.data();
    for (int y = 0; y < h_; ++y) {
      int first = -1, last = -1;
      for (int x = 0; x < w_; ++x, now += 3, was += 3, ++changed) {
        const int d = std::max({std::abs(now[0] - was[0]), std::abs(now[1] - was[1]), std::abs(now[2] - was[2])});
        *changed = first_ || d > kSame;
        if (*changed) {
          if (first < 0) first = x;
          last = x;
        }
      }
      if (first >= 0) {
        x0 = std::min(x0, first), x1 = std::max(x1, last);
        y0 = std::min(y0, y), y1 = y;
      }
    }
    if (x1 < 0) x0 = y0 = x1 = y1 = 0;  // nothing moved: one clear pixel holds the time
    return {x0, y0, x1, y1};
  }

  /// Writes the box of the frame in this palette (what did not change clear), shown for
  /// `hundredths`, and keeps what is now shown. False when the file would not take it.
  bool writeFrame(const Box& box, const std::vector<GifColorType>& palette, int hundredths) {
    const auto [x0, y0, x1, y1] = box;
    ColorMapObject* map = GifMakeMapObject(256, palette.data());
    if (!map) return false;

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = std::max(2, hundredths);  // viewers show anything shorter at their own pace
    control.TransparentColor = kClear;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    const int width = x1 - x0 + 1;
    bool ok = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_ERROR &&
              EGifPutImageDesc(gif_, x0, y0, width, y1 - y0 + 1, false, map) != GIF_ERROR;
    GifFreeMapObject(map);
    line_.resize(size_t(width));
    for (int y = y0; ok && y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const size_t i = size_t(y) * size_t(w_) + size_t(x);
        if (!changed_[i]) {
          line_[size_t(x - x0)] = kClear;
          continue;
        }
        const GifPixelType c = index_[size_t(binOf(&rgb_[i * 3]))];
        line_[size_t(x - x0)] = c;
        shown_[i * 3] = palette[c].Red, shown_[i * 3 + 1] = palette[c].Green, shown_[i * 3 + 2] = palette[c].Blue;
      }
      ok = EGifPutLine(gif_, line_.data(), width) != GIF_ERROR;
    }
    return ok;
  }

  /// The frame's colours in the box, counted in 15-bit bins: the bins that cover a good part of
  /// it kept exactly (a flat colour must not drift), the rest shared out by median cut, and every
  /// bin mapped (index_) to the nearest colour of the palette.
  std::vector<GifColorType> paletteOf(int x0, int y0, int x1, int y1) {
    used_.clear();
    uint32_t pixels = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const size_t i = size_t(y) * size_t(w_) + size_t(x);
        // Unchanged pixels are written as kClear, so they need no colour and must not take up
        // palette slots.
        if (!changed_[i]) continue;
        const uint8_t* p = &rgb_[i * 3];
        const int b = binOf(p);
        // used_ lists each bin once, so later steps walk only the bins in this frame and not all
        // 32768.
        if (count_[size_t(b)]++ == 0) used_.push_back(b);
        for (int c = 0; c < 3; ++c) sum_[size_t(b) * 3 + size_t(c)] += p[c];
        ++pixels;
      }
    // A bin holding a single colour gives back exactly that colour; one holding 200 and 207
    // equally gives 203. Only for bins in used_, whose count is not zero.
    auto mean = [&](int b, int c) { return int(sum_[size_t(b) * 3 + size_t(c)] / count_[size_t(b)]); };
    std::vector<GifColorType> palette;
    palette.reserve(256);
    std::vector<int> rest;
    std::sort(used_.begin(), used_.end(), [&](int a, int b) { return count_[size_t(a)] > count_[size_t(b)]; });
    const size_t slots = kClear;
    for (int b : used_) {
      // With 255 bins or fewer, each has its own entry. Beyond that, exact entries stop at 127,
      // largest bins first, so the median cut has at least 128 slots.
      const bool exact = used_.size() <= slots || (palette.size() < slots / 2 && count_[size_t(b)] * 2048u >= pixels);
      if (exact)
        palette.push_back({GifByteType(mean(b, 0)), GifByteType(mean(b, 1)), GifByteType(mean(b, 2))});
      else
        rest.push_back(b);
    }
    medianCut(rest, slots - palette.size(), palette);
    for (int b : used_) {
      const int r = mean(b, 0), g = mean(b, 1), bl = mean(b, 2);
      int best = 0, bestDistance = INT32_MAX;
      for (size_t k = 0; k < palette.size() && bestDistance > 0; ++k) {
        const int dr = r - palette[k].Red, dg = g - palette[k].Green, db = bl - palette[k].Blue;
        const int d = 2 * dr * dr + 4 * dg * dg + 3 * db * db;  // the eye weighs green most
        if (d < bestDistance) bestDistance = d, best = int(k);
      }
      index_[size_t(b)] = GifPixelType(best);
    }
    // Only after medianCut and the search above, which both read these sums. The next frame counts
    // on finding them zero.
    for (int b : used_) {
      count_[size_t(b)] = 0;
      sum_[size_t(b) * 3] = sum_[size_t(b) * 3 + 1] = sum_[size_t(b) * 3 + 2] = 0;
    }
    // giflib wants a power of two here. Padding after the search keeps the black filler, and index
    // 255 with it, from being chosen.
    palette.resize(256, GifColorType{0, 0, 0});
    return palette;
  }

  /// Splits `bins` into at most `slots` boxes, the widest heaviest first at its weighted median,
  /// and adds each box's mean colour to `palette`.
  void medianCut(std::vector<int>& bins, size_t slots, std::vector<GifColorType>& palette) {
    if (bins.empty() || slots == 0) return;
    struct Box {
      size_t begin, end;
      uint64_t weight;
      int axis, range;
    };
    auto value = [&](int b, int c) { return int(sum_[size_t(b) * 3 + size_t(c)] / count_[size_t(b)]); };
    auto measure = [&](size_t begin, size_t end) {
      Box box{begin, end, 0, 0, 0};
      int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
      for (size_t i = begin; i < end; ++i) {
        box.weight += count_[size_t(bins[i])];
        for (int c = 0; c < 3; ++c)
          lo[c] = std::min(lo[c], value(bins[i], c)), hi[c] = std::max(hi[c], value(bins[i], c));
      }
      for (int c = 0; c < 3; ++c)
        if (hi[c] - lo[c] > box.range) box.range = hi[c] - lo[c], box.axis = c;
      return box;
    };
    std::vector<Box> boxes{measure(0, bins.size())};
    while (boxes.size() < slots) {
      size_t pick = boxes.size();
      double most = 0;
      for (size_t k = 0; k < boxes.size(); ++k) {
        const double score = double(boxes[k].range) * std::sqrt(double(boxes[k].weight));
        if (boxes[k].end - boxes[k].begin >= 2 && boxes[k].range > 0 && score > most) most = score, pick = k;
      }
      if (pick == boxes.size()) break;
      const Box box = boxes[pick];
      std::sort(bins.begin() + long(box.begin), bins.begin() + long(box.end),
                [&](int a, int b) { return value(a, box.axis) < value(b, box.axis); });
      uint64_t half = 0;
      size_t cut = box.begin;
      while (cut + 1 < box.end && (half += count_[size_t(bins[cut])]) * 2 < box.weight) ++cut;
      cut = std::clamp(cut + 1, box.begin + 1, box.end - 1);
      boxes[pick] = measure(box.begin, cut);
      boxes.push_back(measure(cut, box.end));
    }
    for (const Box& box : boxes) {
      uint64_t total[3] = {0, 0, 0}, n = 0;
      for (size_t i = box.begin; i < box.end; ++i) {
        for (int c = 0; c < 3; ++c) total[c] += sum_[size_t(bins[i]) * 3 + size_t(c)];
        n += count_[size_t(bins[i])];
      }
      palette.push_back({GifByteType((total[0] + n / 2) / n), GifByteType((total[1] + n / 2) / n),
                         GifByteType((total[2] + n / 2) / n)});
    }
  }

  bool fail(std::string* error) {
    // Read before drop(), which closes gif_ and its error code with it.
    if (error) *error = gifError(path_, gif_ ? gif_->Error : 0);
    drop();
    return false;
  }

  /// Closes what is open and removes the part written.
  void drop() {
    if (gif_) {
      int code = 0;
      EGifCloseFile(gif_, &code);
      gif_ = nullptr;
    }
    // When open() found someone else's part file, opened_ stayed false and that file is not
    // touched.
    if (opened_) ::unlink(part_.c_str());
    opened_ = false;
  }

  std::string path_, part_;
  int w_, h_;
  std::unique_ptr<OffscreenCanvas> canvas_;
  GifFileType* gif_ = nullptr;
  bool opened_ = false;  // the part file exists and is ours
  bool first_ = true;
  // This frame's pixels and the viewer's, three bytes each, then one changed flag per pixel.
  std::vector<uint8_t> rgb_, shown_, changed_;
  std::vector<GifPixelType> line_, index_;
  // 32 bits are enough for a sum: 4096 * 4096 pixels of 255 in one bin make 4278190080.
  std::vector<uint32_t> count_, sum_;
  std::vector<int> used_;
};

}  // namespace

std::unique_ptr<AnimationFile> startGif(const std::string& path, int width, int height, std::string* error) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    if (error)
      *error = "a moving picture of " + std::to_string(width) + "x" + std::to_string(height) + " is not usable";
    return nullptr;
  }
  auto gif = std::make_unique<GifFile>(path, width, height);
  if (!gif->open(error)) return nullptr;
  return gif;
}

#endif

}  // namespace ka::sdl
