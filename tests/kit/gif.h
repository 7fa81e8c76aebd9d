#pragma once
// Animated GIFs read back as a viewer shows them: every frame composed over the one before
// (transparent pixels keep what was there), with its delay, through giflib's own reader; and
// what a drawing puts on a canvas, to set beside them.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/offscreen.h"

namespace ka::test {

struct GifClip {
  std::string error;  ///< empty when the file was read
  int width = 0, height = 0;
  bool loops = false;  ///< it says to play over and over
  std::vector<int> hundredths;
  /// The part of the picture each frame's image covers: left, top, width, height.
  struct Part {
    int left, top, width, height;
  };
  std::vector<Part> parts;
  /// Each frame as shown, 0xRRGGBB row after row.
  std::vector<std::vector<uint32_t>> shown;
  size_t frames() const { return shown.size(); }
  uint32_t at(size_t frame, int x, int y) const { return shown[frame][size_t(y) * size_t(width) + size_t(x)]; }
};

/// What `draw` puts on a width x height canvas, as 0xRRGGBB row after row: to set beside a frame.
inline std::vector<uint32_t> drawnPixels(int width, int height, const std::function<void(Painter&)>& draw) {
  std::string error;
  auto canvas = sdl::OffscreenCanvas::create(width, height, &error);
  EXPECT_TRUE(canvas) << error;
  if (!canvas) return {};
  draw(canvas->painter());
  std::vector<uint8_t> rgb;
  canvas->readRgb(rgb);
  std::vector<uint32_t> out;
  out.reserve(rgb.size() / 3);
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    out.push_back(uint32_t(rgb[i]) << 16 | uint32_t(rgb[i + 1]) << 8 | rgb[i + 2]);
  return out;
}

inline GifClip readGif(const std::filesystem::path& path) {
  GifClip clip;
  int code = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
  if (!gif) {
    clip.error = GifErrorString(code) ? GifErrorString(code) : "cannot open";
    return clip;
  }
  if (DGifSlurp(gif) == GIF_ERROR) {
    clip.error = GifErrorString(gif->Error) ? GifErrorString(gif->Error) : "cannot read";
    DGifCloseFile(gif, &code);
    return clip;
  }
  clip.width = gif->SWidth;
  clip.height = gif->SHeight;
  auto lookForLoop = [&](const ExtensionBlock* blocks, int count) {
    for (int e = 0; e < count; ++e)
      if (blocks[e].Function == APPLICATION_EXT_FUNC_CODE && blocks[e].ByteCount == 11 &&
          std::string(reinterpret_cast<const char*>(blocks[e].Bytes), 11) == "NETSCAPE2.0")
        clip.loops = true;
  };
  std::vector<uint32_t> canvas(size_t(clip.width) * size_t(clip.height), 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    GraphicsControlBlock control{};
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, i, &control);
    lookForLoop(image.ExtensionBlocks, image.ExtensionBlockCount);
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    const GifImageDesc& d = image.ImageDesc;
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x) {
        const int c = image.RasterBits[y * d.Width + x];
        const int cx = d.Left + x, cy = d.Top + y;
        if (c == control.TransparentColor || !map || c >= map->ColorCount || cx >= clip.width || cy >= clip.height)
          continue;
        const GifColorType& k = map->Colors[c];
        canvas[size_t(cy) * size_t(clip.width) + size_t(cx)] = uint32_t(k.Red) << 16 | uint32_t(k.Green) << 8 | k.Blue;
      }
    clip.hundredths.push_back(control.DelayTime);
    clip.parts.push_back({d.Left, d.Top, d.Width, d.Height});
    clip.shown.push_back(canvas);
  }
  // The loop block comes before the first image, where giflib may hang it on no image.
  lookForLoop(gif->ExtensionBlocks, gif->ExtensionBlockCount);
  DGifCloseFile(gif, &code);
  return clip;
}

}  // namespace ka::test
