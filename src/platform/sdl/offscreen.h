#pragma once
// Frames drawn with no display at all: a software renderer over a plain surface. Needs no
// video driver, so it works with DISPLAY unset (headless screenshots, tests).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/draw.h"
#include "platform/sdl/painter.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace ka::sdl {

/// A width × height picture to draw into and read back. Starts opaque black.
class OffscreenCanvas {
 public:
  /// nullptr with `error` set when the size is not positive, the surface cannot be made or no
  /// font is found.
  static std::unique_ptr<OffscreenCanvas> create(int width, int height, std::string* error);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  SdlPainter& painter() { return *painter_; }
  int width() const { return width_; }
  int height() const { return height_; }
  /// The pixel's colour as 0xRRGGBBAA; 0 outside the canvas.
  uint32_t pixel(int x, int y) const;
  bool savePng(const std::string& path, std::string* error) const;
  /// The whole picture as 8-bit RGB, row after row, into `rgb` (resized to width x height x 3).
  void readRgb(std::vector<uint8_t>& rgb) const;

 private:
  OffscreenCanvas() = default;
  int width_ = 0, height_ = 0;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Fonts> fonts_, displayFonts_;
  std::unique_ptr<SdlPainter> painter_;
};

/// Draws one frame with `draw` and writes it to `path` as a PNG. False with `error` set when
/// the canvas cannot be made or the file cannot be written; `drew` (when given) says whether the
/// frame was drawn.
bool renderToPng(int width, int height, const std::function<void(Painter&)>& draw, const std::string& path,
                 std::string* error, bool* drew = nullptr);

}  // namespace ka::sdl
