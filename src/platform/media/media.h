#pragma once
// A screen and a sound device, as the game needs them. The SDL side lives in a module of its
// own that the game loads on first use, so a headless run (no window, no sound, no picture)
// never maps SDL, its fonts and the few dozen libraries they bring; tests and platforms that
// cannot load libraries link the same code in instead.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/audio.h"
#include "platform/draw/draw.h"
#include "platform/media/input.h"

namespace ka {

struct WindowSpec {
  int width = 1280, height = 720;  ///< window size in screen coordinates
  std::string title = "Knockabout";
};

/// A window the game draws into and reads input from.
class GameWindow {
 public:
  virtual ~GameWindow() = default;
  /// Drains the window's events into `input`. Returns false once the user has closed it.
  virtual bool pump(InputSink& input) = 0;
  /// Whether the window was hidden, minimised or the app sent to the background since the last
  /// call: the moment to save, as the system may end the program without another word.
  virtual bool takeHidden() = 0;
  /// The size of the drawing surface in pixels (larger than the window on high-DPI screens).
  virtual int drawableWidth() const = 0;
  virtual int drawableHeight() const = 0;
  /// Drawable pixels per unit of the player's (160 per inch), from the display; 1 when the
  /// display does not say.
  virtual float pixelRatio() const = 0;
  /// A rumble of `milliseconds` at `strength` (0 to 1) on every game controller that has one.
  virtual void rumble(int milliseconds, float strength) = 0;
  virtual Painter& painter() = 0;
  virtual void present() = 0;
  /// Writes what has been drawn since the last present() to a PNG; call it before present().
  virtual bool savePng(const std::string& path, std::string* error) = 0;
  /// What has been drawn so far: triangles, and calls into the renderer.
  virtual uint64_t trianglesDrawn() const = 0;
  virtual uint64_t drawCalls() const = 0;
};

/// A moving picture written a frame at a time, under a name of its own only once it is whole.
class AnimationFile {
 public:
  /// One not finished leaves no file behind.
  virtual ~AnimationFile() = default;
  /// Draws the next frame with `draw` and adds it, shown for `hundredths` of a second. False with
  /// `error` set when it cannot be written; the file is then no use and is removed.
  virtual bool add(const std::function<void(Painter&)>& draw, int hundredths, std::string* error) = 0;
  /// Ends the file and gives it its name. False with `error` set, and nothing left, when it fails.
  virtual bool finish(std::string* error) = 0;
};

class Media {
 public:
  virtual ~Media() = default;
  /// nullptr with `error` set when there is no display, renderer or font.
  virtual std::unique_ptr<GameWindow> openWindow(const WindowSpec& spec, std::string* error) = 0;
  /// nullptr with `error` set when there is no audio device.
  virtual std::unique_ptr<AudioBackend> openAudio(std::string* error) = 0;
  /// Draws one picture with no display at all and writes it to a PNG. On failure `drew` (when
  /// given) tells the file's fault (the picture was drawn) from the machine's (no font, no canvas).
  virtual bool renderToPng(int width, int height, const std::function<void(Painter&)>& draw, const std::string& path,
                           std::string* error, bool* drew = nullptr) = 0;
  /// Starts an animated GIF of width x height pixels at `path`, which must not exist yet; nullptr
  /// with `error` set when it cannot be made there.
  virtual std::unique_ptr<AnimationFile> startGif(const std::string& path, int width, int height,
                                                  std::string* error) = 0;
  /// Monotonic seconds.
  virtual double now() = 0;
};

/// What a media module was built against: a number made from the seam's headers when the build
/// was configured, and the game's version. A module exports one under kMediaBuildSymbol, and the
/// game reads it before it calls anything in the module: a module from another build would call
/// through tables laid out otherwise. Plain data, so that reading it runs none of the module's
/// code; its layout is for good, since a module of any build is read with it.
struct MediaBuild {
  uint64_t seam;
  char version[32];  ///< NUL-terminated unless the module is not one of ours
};
inline constexpr const char* kMediaBuildSymbol = "knockabout_media_build";

/// The media layer, loaded (or found linked in) on the first call; nullptr with `error` set
/// when it cannot be had (no module, or one from another build).
Media* media(std::string* error);

}  // namespace ka
