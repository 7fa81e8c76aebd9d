#pragma once
// Painter over an SDL renderer: triangles through SDL_RenderGeometry, text through SDL_ttf.
// The header names SDL types only by forward declaration, so it can be included anywhere.

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/draw/draw.h"
#include "platform/sdl/fonts.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace ka::sdl {

/// Draws into whatever the renderer targets (a window or a surface). Text heights are line
/// heights: text drawn at pixelHeight 40 is about 40 pixels tall, rounded to whole pixels.
class SdlPainter : public Painter {
 public:
  /// The surface a software renderer draws into, asked for anew each frame (a window's changes
  /// when it is resized).
  using SurfaceOf = SDL_Surface* (*)(void* owner);

  /// Neither pointer is owned; both must outlive the painter. With a software renderer and
  /// `surfaceOf`, triangles are filled straight into that surface by our own rasteriser.
  /// `display`, when given (and outliving the painter too), sets the display face's text.
  SdlPainter(SDL_Renderer* renderer, Fonts& fonts, SurfaceOf surfaceOf = nullptr, void* owner = nullptr,
             Fonts* display = nullptr);
  ~SdlPainter() override;
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  void clear(Color color) override;
  void triangles(std::span<const Vertex> vertices) override;
  void text(std::string_view utf8, Vec2 at, float pixelHeight, Color color, TextAlign align) override;
  Vec2 measureText(std::string_view utf8, float pixelHeight) override;
  void textUpsideDown(std::string_view utf8, Vec2 at, float pixelHeight, Color color) override;
  void setFace(Face face) override { face_ = face; }
  /// Against the renderer's viewport, which SDL keeps the size of what it draws onto.
  bool mayShow(const Rect& r) const override;

  /// Rendered labels are kept as textures, the least recently drawn dropped first once there
  /// are more than this many (default 256).
  void setTextCacheCapacity(size_t entries);
  size_t textCacheSize() const { return lru_.size(); }
  bool isTextCached(std::string_view utf8, float pixelHeight, Color color) const;
  /// Frees every cached texture; needed when the renderer has lost its textures.
  void dropTextCache();

  /// What has been drawn since the painter was made: triangles, and calls into the renderer
  /// (one per triangle batch, one per text).
  uint64_t trianglesDrawn() const { return triangles_; }
  uint64_t drawCalls() const { return drawCalls_; }

 private:
  /// text() and textUpsideDown(): the cached texture of the line, drawn turned or not.
  void drawText(std::string_view utf8, Vec2 at, float pixelHeight, Color color, TextAlign align, bool upsideDown);
  struct Key {
    std::string text;
    int height = 0;
    uint32_t rgba = 0;
    bool display = false;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    Key key;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  Key makeKey(std::string_view utf8, float pixelHeight, Color color) const;
  /// The fonts of the face set now.
  Fonts& fonts() const { return face_ == Face::Display && display_ ? *display_ : fonts_; }
  /// The cached texture for `key`, rendered on a miss; nullptr when the text cannot render.
  const Entry* lookup(const Key& key);
  void evictOver(size_t entries);
  /// Fills the triangles into the software renderer's surface; false when there is none to use.
  bool rasterise(std::span<const Vertex> vertices);
  uint64_t triangles_ = 0, drawCalls_ = 0;

  SDL_Renderer* renderer_;
  Fonts& fonts_;
  Fonts* display_ = nullptr;
  Face face_ = Face::Text;
  std::vector<uint32_t> colors_;  // per-vertex RGBA bytes (an SDL_Color each), reused between calls
  std::vector<float> positions_;  // nudged positions for the software renderer
  bool software_ = false;
  SurfaceOf surfaceOf_ = nullptr;
  void* owner_ = nullptr;
  size_t capacity_ = 256;
  std::list<Entry> lru_;  // most recently used first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace ka::sdl
