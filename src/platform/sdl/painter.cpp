#include "platform/sdl/painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>

#include "platform/draw/raster.h"

namespace ka::sdl {
namespace {

/// A channel's byte, rounded half away from zero. In double the sum is exact, so this is what
/// std::lround gives, without the library call it is in the browser (four a vertex add up).
uint8_t toByte(float v) {
  const float scaled = std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f;
  return uint8_t(int(double(scaled) + 0.5));
}

SDL_Color toSdl(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

int lineHeightFor(float pixelHeight) {
  if (!std::isfinite(pixelHeight)) return 0;
  return std::clamp(int(std::lround(pixelHeight)), 0, 2048);
}

}  // namespace

size_t SdlPainter::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::string>()(k.text);
  h ^= std::hash<uint64_t>()((uint64_t(uint32_t(k.height)) << 32) | k.rgba) + 0x9e3779b97f4a7c15ull + (h << 6) +
       (h >> 2);
  return h;
}

SdlPainter::SdlPainter(SDL_Renderer* renderer, Fonts& fonts, SurfaceOf surfaceOf, void* owner, Fonts* display)
    : renderer_(renderer), fonts_(fonts), display_(display), surfaceOf_(surfaceOf), owner_(owner) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlPainter::~SdlPainter() { dropTextCache(); }

void SdlPainter::clear(Color color) {
  const SDL_Color c = toSdl(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void SdlPainter::triangles(std::span<const Vertex> vertices) {
  const size_t count = vertices.size() - vertices.size() % 3;
  if (count == 0) return;
  triangles_ += count / 3;
  ++drawCalls_;
  if (software_ && rasterise(vertices.first(count))) return;
  // Grown, never shrunk: a smaller batch after a larger one does not fill the rest with zeros again.
  if (colors_.size() < count) colors_.resize(count);
  // A shape's vertices share a colour or two (its fill, and the clear edge of its feather, the
  // two taking turns round its edge): the last two colours met are not converted again.
  const auto pack = [](Color c) {
    const SDL_Color sdl = toSdl(c);
    uint32_t word;
    std::memcpy(&word, &sdl, sizeof word);
    return word;
  };
  Color seen[2] = {vertices[0].color, vertices[0].color};
  uint32_t bytes[2] = {pack(seen[0]), pack(seen[0])};
  for (size_t i = 0; i < count; ++i) {
    const Color& now = vertices[i].color;
    if (now != seen[0]) {
      if (now == seen[1]) {
        std::swap(seen[0], seen[1]);
        std::swap(bytes[0], bytes[1]);
      } else {
        seen[1] = seen[0], bytes[1] = bytes[0];
        seen[0] = now, bytes[0] = pack(now);
      }
    }
    colors_[i] = bytes[0];
  }
  // Untextured geometry uses the renderer's draw blend mode; set it every time in case
  // something else changed it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  static_assert(sizeof(SDL_Color) == 4);
  const float* xy = &vertices[0].pos.x;
  int xyStride = int(sizeof(Vertex));
  if (software_) {
    // SDL's software rasteriser cuts vertex positions down to whole pixels, which shifts
    // every shape up to a pixel up and left and spoils the feathered edges. Half a pixel
    // first turns the cut into rounding, which matches sampling at pixel centres.
    positions_.resize(count * 2);
    for (size_t i = 0; i < count; ++i) {
      positions_[i * 2] = vertices[i].pos.x + 0.5f;
      positions_[i * 2 + 1] = vertices[i].pos.y + 0.5f;
    }
    xy = positions_.data();
    xyStride = int(2 * sizeof(float));
  }
  if (SDL_RenderGeometryRaw(renderer_, nullptr, xy, xyStride, reinterpret_cast<const SDL_Color*>(colors_.data()),
                            int(sizeof(SDL_Color)), nullptr, 0, int(count), nullptr, 0, 0) != 0) {
    static bool warned = false;
    if (!warned) {
      warned = true;
      std::fprintf(stderr, "knockabout: drawing triangles failed: %s\n", SDL_GetError());
    }
  }
}

bool SdlPainter::mayShow(const Rect& r) const {
  // Read from the renderer's own state, not asked of the window: the shapes ask hundreds of times
  // a frame, and in the browser the window's size is a call out to the page.
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer_, &viewport);
  if (viewport.w <= 0 || viewport.h <= 0) return true;
  return r.overlaps({0, 0, float(viewport.w), float(viewport.h)});
}

bool SdlPainter::rasterise(std::span<const Vertex> vertices) {
  if (!surfaceOf_ || SDL_GetRenderTarget(renderer_)) return false;
  SDL_Surface* surface = surfaceOf_(owner_);
  if (!surface || surface->format->BytesPerPixel != 4 || surface->pitch % 4 != 0) return false;
  // The renderer's clip rectangle is its viewport, which the game never narrows; a clip set on the
  // surface itself is left to SDL's own path.
  SDL_Rect clip;
  SDL_GetClipRect(surface, &clip);
  if (clip.x != 0 || clip.y != 0 || clip.w != surface->w || clip.h != surface->h) return false;
  // What the renderer has queued (a clear, text) must reach the surface first.
  SDL_RenderFlush(renderer_);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  const SDL_PixelFormat& f = *surface->format;
  raster::Target target;
  target.pixels = static_cast<uint32_t*>(surface->pixels);
  target.width = surface->w;
  target.height = surface->h;
  target.stride = surface->pitch / 4;
  target.rShift = f.Rshift;
  target.gShift = f.Gshift;
  target.bShift = f.Bshift;
  target.aShift = f.Amask ? f.Ashift : -1;
  raster::triangles(target, vertices);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

SdlPainter::Key SdlPainter::makeKey(std::string_view utf8, float pixelHeight, Color color) const {
  const SDL_Color c = toSdl(color);
  return {std::string(utf8), lineHeightFor(pixelHeight),
          (uint32_t(c.r) << 24) | (uint32_t(c.g) << 16) | (uint32_t(c.b) << 8) | uint32_t(c.a),
          face_ == Face::Display && display_};
}

const SdlPainter::Entry* SdlPainter::lookup(const Key& key) {
  if (auto found = index_.find(key); found != index_.end()) {
    lru_.splice(lru_.begin(), lru_, found->second);
    return &*found->second;
  }
  TTF_Font* font = (key.display ? *display_ : fonts_).at(key.height);
  if (!font) return nullptr;
  const SDL_Color color{uint8_t(key.rgba >> 24), uint8_t(key.rgba >> 16), uint8_t(key.rgba >> 8), uint8_t(key.rgba)};
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, key.text.c_str(), color);
  if (!surface) {
    std::fprintf(stderr, "knockabout: cannot render text \"%s\": %s\n", key.text.c_str(), TTF_GetError());
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  const int w = surface->w, h = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) {
    std::fprintf(stderr, "knockabout: cannot make a texture for text \"%s\": %s\n", key.text.c_str(), SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  lru_.push_front({key, texture, w, h});
  index_.emplace(key, lru_.begin());
  evictOver(capacity_);
  return &lru_.front();
}

void SdlPainter::evictOver(size_t entries) {
  while (lru_.size() > entries) {
    SDL_DestroyTexture(lru_.back().texture);
    index_.erase(lru_.back().key);
    lru_.pop_back();
  }
}

void SdlPainter::text(std::string_view utf8, Vec2 at, float pixelHeight, Color color, TextAlign align) {
  drawText(utf8, at, pixelHeight, color, align, false);
}

void SdlPainter::textUpsideDown(std::string_view utf8, Vec2 at, float pixelHeight, Color color) {
  drawText(utf8, at, pixelHeight, color, TextAlign::Center, true);
}

void SdlPainter::drawText(std::string_view utf8, Vec2 at, float pixelHeight, Color color, TextAlign align,
                          bool upsideDown) {
  if (utf8.empty() || lineHeightFor(pixelHeight) <= 0 || !std::isfinite(at.x) || !std::isfinite(at.y)) return;
  // SDL_ttf reads C strings, so anything after an embedded NUL would be lost anyway.
  utf8 = utf8.substr(0, std::min(utf8.size(), utf8.find('\0')));
  if (utf8.empty()) return;
  if (toByte(color.a) == 0) return;
  // SDL_ttf renders the glyphs opaque whatever alpha the colour has, so the texture is made in the
  // opaque colour and faded as it is drawn; a fading label also keeps one texture for all its alphas.
  const Entry* e = lookup(makeKey(utf8, pixelHeight, color.withAlpha(1)));
  if (!e) return;
  SDL_SetTextureAlphaMod(e->texture, toByte(color.a));
  float x = at.x;
  if (align == TextAlign::Center) x -= e->w / 2.0f;
  if (align == TextAlign::Right) x -= float(e->w);
  // Whole pixels keep the glyphs as sharp as SDL_ttf rendered them.
  const SDL_Rect dst{int(std::floor(x + 0.5f)), int(std::floor(at.y - e->h / 2.0f + 0.5f)), e->w, e->h};
  if (upsideDown)
    SDL_RenderCopyEx(renderer_, e->texture, nullptr, &dst, 180.0, nullptr, SDL_FLIP_NONE);
  else
    SDL_RenderCopy(renderer_, e->texture, nullptr, &dst);
  ++drawCalls_;
}

Vec2 SdlPainter::measureText(std::string_view utf8, float pixelHeight) {
  utf8 = utf8.substr(0, std::min(utf8.size(), utf8.find('\0')));
  const int height = lineHeightFor(pixelHeight);
  if (utf8.empty() || height <= 0) return {};
  TTF_Font* font = fonts().at(height);
  if (!font) return {};
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, std::string(utf8).c_str(), &w, &h) != 0) return {};
  return {float(w), float(h)};
}

void SdlPainter::setTextCacheCapacity(size_t entries) {
  capacity_ = std::max<size_t>(entries, 1);
  evictOver(capacity_);
}

bool SdlPainter::isTextCached(std::string_view utf8, float pixelHeight, Color color) const {
  return index_.count(makeKey(utf8, pixelHeight, color)) != 0;
}

void SdlPainter::dropTextCache() { evictOver(0); }

}  // namespace ka::sdl
