#include "platform/sdl/offscreen.h"

#include <SDL.h>

#include "platform/sdl/png_file.h"

namespace ka::sdl {

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::create(int width, int height, std::string* error) {
  // Beyond this a surface's pitch no longer fits SDL's int arithmetic comfortably.
  constexpr int kMaxSide = 16384;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    if (error) *error = "offscreen size " + std::to_string(width) + "x" + std::to_string(height) + " is not usable";
    return nullptr;
  }
  std::unique_ptr<OffscreenCanvas> canvas(new OffscreenCanvas());
  canvas->width_ = width;
  canvas->height_ = height;
  canvas->fonts_ = Fonts::open(error);
  if (!canvas->fonts_) return nullptr;
  canvas->displayFonts_ = Fonts::openDisplay();
  canvas->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!canvas->surface_) {
    if (error) *error = std::string("cannot make an offscreen surface: ") + SDL_GetError();
    return nullptr;
  }
  // Opaque from the start, so a frame that never clears still saves as a picture, not a hole.
  SDL_FillRect(canvas->surface_, nullptr, SDL_MapRGBA(canvas->surface_->format, 0, 0, 0, 255));
  canvas->renderer_ = SDL_CreateSoftwareRenderer(canvas->surface_);
  if (!canvas->renderer_) {
    if (error) *error = std::string("cannot make a software renderer: ") + SDL_GetError();
    return nullptr;
  }
  canvas->painter_ = std::make_unique<SdlPainter>(
      canvas->renderer_, *canvas->fonts_, [](void* c) { return static_cast<OffscreenCanvas*>(c)->surface_; },
      canvas.get(), canvas->displayFonts_.get());
  return canvas;
}

OffscreenCanvas::~OffscreenCanvas() {
  painter_.reset();  // its textures belong to the renderer
  // The renderer draws into the surface, so it must go first. fonts_ is released after this body,
  // once the painter that refers to it is gone.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

uint32_t OffscreenCanvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  // The software renderer may queue commands; drawing must reach the surface before reading.
  SDL_RenderFlush(renderer_);
  // The pitch counts bytes, so the row is found on a byte pointer before it is read as 32-bit
  // pixels.
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + size_t(y) * size_t(surface_->pitch);
  const uint32_t value = reinterpret_cast<const uint32_t*>(row)[x];
  uint8_t r, g, b, a;
  SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
  return (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | a;
}

void OffscreenCanvas::readRgb(std::vector<uint8_t>& rgb) const {
  SDL_RenderFlush(renderer_);
  rgb.resize(size_t(width_) * size_t(height_) * 3);
  uint8_t* out = rgb.data();
  // ARGB8888 as made in create(): one native-endian word a pixel.
  for (int y = 0; y < height_; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                        size_t(y) * size_t(surface_->pitch));
    for (int x = 0; x < width_; ++x, out += 3) {
      const uint32_t v = row[x];
      // The casts keep the low byte: 0xFF102030 gives 0x10, 0x20, 0x30, and alpha is dropped.
      out[0] = uint8_t(v >> 16);
      out[1] = uint8_t(v >> 8);
      out[2] = uint8_t(v);
    }
  }
}

bool OffscreenCanvas::savePng(const std::string& path, std::string* error) const {
  SDL_RenderFlush(renderer_);
  return writePng(surface_, path, error);
}

bool renderToPng(int width, int height, const std::function<void(Painter&)>& draw, const std::string& path,
                 std::string* error, bool* drew) {
  if (drew) *drew = false;
  auto canvas = OffscreenCanvas::create(width, height, error);
  if (!canvas) return false;
  if (draw) draw(canvas->painter());
  // Set even when the save below fails, so a caller can tell a frame that was never drawn from one
  // that was not written.
  if (drew) *drew = true;
  return canvas->savePng(path, error);
}

}  // namespace ka::sdl
