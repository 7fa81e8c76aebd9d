#include "platform/sdl/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <strings.h>
#ifndef KA_NO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files/program_folder.h"

namespace ka::sdl {
namespace {

#ifndef KA_NO_FONTCONFIG
const char* const kMissingFontAdvice =
    "no usable font found through fontconfig; install the Debian package fonts-dejavu-core";

bool isGenericFamily(const char* family) {
  for (const char* g : {"sans-serif", "sans", "serif", "monospace"})
    if (strcasecmp(family, g) == 0) return true;
  return false;
}

bool hasString(FcPattern* pattern, const char* object, const char* wanted) {
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i)
    if (strcasecmp(reinterpret_cast<const char*>(value), wanted) == 0) return true;
  return false;
}

/// The file fontconfig picks for one pattern, or "" when its pick is only a stand-in.
std::string matchPattern(FcConfig* config, const char* text) {
  FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>(text));
  if (!want) return {};
  FcChar8* family = nullptr;
  FcChar8* style = nullptr;
  std::string wantFamily, wantStyle;
  if (FcPatternGetString(want, FC_FAMILY, 0, &family) == FcResultMatch) wantFamily = reinterpret_cast<char*>(family);
  if (FcPatternGetString(want, FC_STYLE, 0, &style) == FcResultMatch) wantStyle = reinterpret_cast<char*>(style);
  FcConfigSubstitute(config, want, FcMatchPattern);
  FcDefaultSubstitute(want);
  FcResult result = FcResultNoMatch;
  FcPattern* got = FcFontMatch(config, want, &result);
  std::string file;
  if (got && result == FcResultMatch) {
    const bool familyOk =
        wantFamily.empty() || isGenericFamily(wantFamily.c_str()) || hasString(got, FC_FAMILY, wantFamily.c_str());
    const bool styleOk = wantStyle.empty() || hasString(got, FC_STYLE, wantStyle.c_str());
    FcChar8* path = nullptr;
    if (familyOk && styleOk && FcPatternGetString(got, FC_FILE, 0, &path) == FcResultMatch) {
      std::error_code ec;
      if (std::filesystem::is_regular_file(reinterpret_cast<char*>(path), ec)) file = reinterpret_cast<char*>(path);
    }
  }
  if (got) FcPatternDestroy(got);
  FcPatternDestroy(want);
  return file;
}

#endif

}  // namespace

#ifndef KA_NO_FONTCONFIG
std::string findFontFile(std::span<const char* const> patterns, std::string* error) {
  // A private configuration, destroyed after use, keeps fontconfig's caches out of the
  // game's lifetime.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) {
    if (error) *error = std::string("fontconfig did not load its configuration; ") + kMissingFontAdvice;
    return {};
  }
  std::string file;
  for (const char* pattern : patterns) {
    file = matchPattern(config, pattern);
    if (!file.empty()) break;
  }
  FcConfigDestroy(config);
  if (file.empty() && error) *error = kMissingFontAdvice;
  return file;
}
#else
std::string findFontFile(std::span<const char* const>, std::string* error) {
  if (error) *error = "this build has no fontconfig to find a font with";
  return {};
}
#endif

/// Paths relative to the binary, ':' between them, made whole.
[[maybe_unused]] std::vector<std::string> besideProgram(const std::string& list) {
  std::vector<std::string> out;
  const std::string folder = programFolder() + "/";
  for (size_t at = 0; at <= list.size();) {
    const size_t colon = std::min(list.find(':', at), list.size());
    out.push_back(folder + list.substr(at, colon - at));
    at = colon + 1;
  }
  return out;
}

/// Where the game's own font may be: a path fixed at build time (the browser's), or paths relative
/// to the binary (the build tree's, the installed game's).
std::vector<std::string> shippedFonts() {
#if defined(KA_SHIPPED_FONT)
  return {KA_SHIPPED_FONT};
#elif defined(KA_SHIPPED_FONTS)
  return besideProgram(KA_SHIPPED_FONTS);
#else
  return {};
#endif
}

/// The first of these files that is there, or "".
std::string firstFile(const std::vector<std::string>& files) {
  for (const std::string& f : files) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(f, ec)) return f;
  }
  return {};
}

std::string findGameFont(std::string* error) {
  static std::once_flag once;
  static std::string file, failure;
  std::call_once(once, [] {
    // The font that comes with the game, where there is one, before asking the system.
    file = firstFile(shippedFonts());
    if (file.empty()) file = findFontFile(kFontPatterns, &failure);
  });
  if (file.empty() && error) *error = failure;
  return file;
}

/// Where the game's display face may be, as shippedFonts() says for the text face.
std::vector<std::string> shippedDisplayFonts() {
#if defined(KA_SHIPPED_DISPLAY_FONT)
  return {KA_SHIPPED_DISPLAY_FONT};
#elif defined(KA_SHIPPED_DISPLAY_FONTS)
  return besideProgram(KA_SHIPPED_DISPLAY_FONTS);
#else
  return {};
#endif
}

std::string findDisplayFont() {
  static std::once_flag once;
  static std::string file;
  std::call_once(once, [] {
    file = firstFile(shippedDisplayFonts());
    if (file.empty()) file = findFontFile(kDisplayFontPatterns, nullptr);
  });
  return file;
}

std::unique_ptr<Fonts> Fonts::openDisplay() {
  const std::string file = findDisplayFont();
  if (file.empty()) return nullptr;
  std::string error;
  std::unique_ptr<Fonts> fonts = openFile(file, &error);
  if (!fonts) std::fprintf(stderr, "knockabout: %s; titles use the text face\n", error.c_str());
  return fonts;
}

std::unique_ptr<Fonts> Fonts::open(std::string* error) {
  const std::string file = findGameFont(error);
  if (file.empty()) return nullptr;
  return openFile(file, error);
}

std::unique_ptr<Fonts> Fonts::openFile(const std::string& path, std::string* error) {
  if (TTF_Init() != 0) {
    if (error) *error = std::string("SDL_ttf did not start: ") + TTF_GetError();
    return nullptr;
  }
  std::unique_ptr<Fonts> fonts(new Fonts(path));  // from here on its destructor balances TTF_Init
  // Measure the file once at a large size to learn how point sizes map to line heights.
  constexpr int kProbePoints = 200;
  TTF_Font* probe = TTF_OpenFont(path.c_str(), kProbePoints);
  if (!probe) {
    if (error) *error = "cannot open font " + path + ": " + TTF_GetError();
    return nullptr;
  }
  const int probeHeight = TTF_FontHeight(probe);
  TTF_CloseFont(probe);
  if (probeHeight <= 0) {
    if (error) *error = "font " + path + " reports no line height";
    return nullptr;
  }
  fonts->pointsPerPixel_ = double(kProbePoints) / probeHeight;
  return fonts;
}

Fonts::~Fonts() {
  for (auto& [size, font] : bySize_)
    if (font) TTF_CloseFont(font);
  TTF_Quit();
}

TTF_Font* Fonts::at(int lineHeight) {
  lineHeight = std::clamp(lineHeight, 1, 2048);
  auto found = bySize_.find(lineHeight);
  if (found != bySize_.end()) return found->second;
  const int points = std::max(1, int(std::lround(lineHeight * pointsPerPixel_)));
  TTF_Font* font = TTF_OpenFont(path_.c_str(), points);
  if (!font && !warned_) {
    warned_ = true;
    std::fprintf(stderr, "knockabout: cannot open font %s at %d points: %s\n", path_.c_str(), points, TTF_GetError());
  }
  bySize_[lineHeight] = font;  // a failure is remembered too, so it is not retried every frame
  return font;
}

}  // namespace ka::sdl
