#pragma once
// What a player would see, drawn headless to an offscreen canvas of the window's size, and read
// back as shares of a region's pixels: what must be on a screen, not a pixel-exact picture.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/frame/engine.h"
#include "platform/sdl/offscreen.h"

namespace ka::test {

struct Rgb {
  int r, g, b;
};
inline Rgb rgb(uint32_t p) { return {int(p >> 24), int((p >> 16) & 0xff), int((p >> 8) & 0xff)}; }

inline bool reddish(Rgb p) { return p.r > 150 && p.g < 110 && p.b < 110; }
inline bool bluish(Rgb p) { return p.b > 150 && p.r < 120 && p.g < 160; }
inline bool whiteish(Rgb p) { return p.r > 220 && p.g > 220 && p.b > 220; }
inline bool goldish(Rgb p) { return p.r > 220 && p.g > 170 && p.b < 120; }

class Screenshot {
 public:
  /// A canvas of 1280 x 720; a failed test when there is none to be had.
  Screenshot() {
    std::string error;
    canvas_ = sdl::OffscreenCanvas::create(1280, 720, &error);
    if (!canvas_) ADD_FAILURE() << error;
  }
  bool ready() const { return canvas_ != nullptr; }
  void take(Engine& e) { e.render(canvas_->painter()); }

  /// Share of sampled pixels in a region that pass a test.
  template <class Test>
  double share(int x0, int y0, int x1, int y1, Test test) const {
    int hit = 0, all = 0;
    for (int y = y0; y < y1; y += 2)
      for (int x = x0; x < x1; x += 2) {
        ++all;
        hit += test(rgb(canvas_->pixel(x, y)));
      }
    return all ? double(hit) / all : 0;
  }

 private:
  std::unique_ptr<sdl::OffscreenCanvas> canvas_;
};

}  // namespace ka::test
