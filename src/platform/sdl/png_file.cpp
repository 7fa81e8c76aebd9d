/*
 * Converts a surface to packed RGB and writes it through libpng's simplified API. A build with
 * KA_NO_LIBPNG gets a version that only reports failure.
 */
#include "platform/sdl/png_file.h"

#include <SDL.h>
#ifndef KA_NO_LIBPNG
#include <png.h>
#endif

#include <cstring>

namespace ka::sdl {

#ifdef KA_NO_LIBPNG
bool writePng(SDL_Surface*, const std::string& path, std::string* error) {
  if (error) *error = "cannot write " + path + ": this build writes no pictures";
  return false;
}
#else
bool writePng(SDL_Surface* surface, const std::string& path, std::string* error) {
  // The conversion makes a new surface, so the caller's is left as it was and only this copy is
  // freed here.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
  if (!rgb) {
    if (error) *error = "cannot write " + path + ": " + SDL_GetError();
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(rgb->w);
  image.height = png_uint_32(rgb->h);
  image.format = PNG_FORMAT_RGB;
  if (SDL_MUSTLOCK(rgb)) SDL_LockSurface(rgb);
  // The row stride is counted in components, which for 8-bit channels are bytes.
  const int ok = png_image_write_to_file(&image, path.c_str(), 0, rgb->pixels, rgb->pitch, nullptr);
  if (SDL_MUSTLOCK(rgb)) SDL_UnlockSurface(rgb);
  SDL_FreeSurface(rgb);
  // The copy is already freed, so both outcomes release it; the message lives in image, not in the
  // surface.
  if (!ok) {
    if (error) *error = "cannot write " + path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

#endif

}  // namespace ka::sdl
