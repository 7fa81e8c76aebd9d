#pragma once
// The game's one typeface, found on the system through fontconfig and opened with SDL_ttf.
// The header names no SDL type, so code outside sdl/ may hold a Fonts without SDL headers.

#include <map>
#include <memory>
#include <span>
#include <string>

struct _TTF_Font;

namespace ka::sdl {

/// fontconfig patterns tried in order for the game's labels: the bold sans we design for,
/// then its regular weight, then whatever sans the system has.
inline constexpr const char* kFontPatterns[] = {"DejaVu Sans:style=Bold", "DejaVu Sans", "sans-serif"};

/// The file of the first pattern the system can satisfy. A pattern naming a family only
/// matches that family (fontconfig otherwise offers its nearest substitute); the generic
/// families "sans-serif", "sans" and "serif" accept any font. On failure returns "" and sets
/// `error` to a line that names the Debian package to install.
std::string findFontFile(std::span<const char* const> patterns, std::string* error);
/// The game's font file, looked up once per process.
std::string findGameFont(std::string* error);

/// fontconfig patterns for the display face of titles and big captions, a boxing poster's.
inline constexpr const char* kDisplayFontPatterns[] = {"Bebas Neue:style=Bold", "Bebas Neue"};
/// The display face's file, looked up once per process: the one that comes with the game, else the
/// system's; "" when there is none (titles are then set in the text face).
std::string findDisplayFont();

/// One font file opened at the sizes asked for. Holds SDL_ttf initialised while it lives.
class Fonts {
 public:
  /// Finds the game's font and checks it opens; nullptr with `error` set when it cannot.
  static std::unique_ptr<Fonts> open(std::string* error);
  /// The display face, or nullptr when there is none.
  static std::unique_ptr<Fonts> openDisplay();
  /// Opens the given file instead of looking one up.
  static std::unique_ptr<Fonts> openFile(const std::string& path, std::string* error);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  /// The font whose line (ascent plus descent) is `lineHeight` pixels tall, opened on first
  /// use and kept. Heights are clamped to 1..2048. nullptr (logged once) if it will not open.
  _TTF_Font* at(int lineHeight);
  const std::string& path() const { return path_; }

 private:
  explicit Fonts(std::string path) : path_(std::move(path)) {}
  std::string path_;
  /// Point size per pixel of line height, measured once on the file itself.
  double pointsPerPixel_ = 0;
  std::map<int, _TTF_Font*> bySize_;
  bool warned_ = false;
};

}  // namespace ka::sdl
