#pragma once
// The game's window: an SDL window and renderer, the events that reach the game as raw input,
// and screenshots of what was drawn. The header names SDL types only by forward declaration.

#include <memory>
#include <string>
#include <utility>

#include "platform/draw/draw.h"
#include "platform/media/input.h"
#include "platform/media/media.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace ka::sdl {

class Fonts;
class SdlPainter;

struct WindowConfig {
  int width = 1280, height = 720;  ///< window size in screen coordinates
  std::string title = "Knockabout";
};

/// A resizable, high-DPI aware window with an accelerated renderer where there is one (the
/// software renderer otherwise), never waiting for vertical sync: the app paces its frames.
/// Owns SDL's video and game-controller subsystems while it lives.
class Window final : public GameWindow {
 public:
  /// nullptr with `error` set when there is no display (the text then suggests --headless), or
  /// when no renderer or font can be had.
  static std::unique_ptr<Window> open(const WindowConfig& config, std::string* error);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Drains SDL's events into `input`. Returns false once the user has closed the window.
  ///
  /// - The left mouse button is pointer -1; touch fingers are pointers by their finger id, at
  ///   drawable pixels. Mouse events SDL makes up from touches are ignored.
  /// - Keys arrive by SDL's key name, without auto-repeat. F11 toggles desktop full screen and
  ///   is not passed on.
  /// - Game controllers (present at start or plugged in later) take the lowest free slot N and
  ///   send their buttons as "padN:" plus SDL's button name; each trigger is a button
  ///   ("padN:lefttrigger", "padN:righttrigger") pressed past half travel and released below a
  ///   quarter.
  /// - Every release matches an earlier press. Losing focus, or unplugging a controller,
  ///   releases whatever was held, so nothing sticks.
  bool pump(InputSink& input) override;
  bool takeHidden() override { return std::exchange(hidden_, false); }

  /// The size of the drawing surface in pixels (larger than the window size on high-DPI screens).
  int drawableWidth() const override;
  int drawableHeight() const override;
  float pixelRatio() const override;
  void rumble(int milliseconds, float strength) override;
  /// Draws into the window's back buffer.
  Painter& painter() override;
  /// The same painter, with its counts of what it has drawn.
  void present() override;
  /// Writes what has been drawn since the last present() to a PNG; call it before present().
  bool savePng(const std::string& path, std::string* error) override;
  uint64_t trianglesDrawn() const override;
  uint64_t drawCalls() const override;

  bool isFullscreen() const;
  void setFullscreen(bool on);
  /// Game controllers open now.
  int controllerCount() const;

  /// Monotonic seconds from SDL's performance counter.
  static double now();

 private:
  /// open()'s steps. Video and the game controllers: false, with why, when there is no display.
  bool startDevices(std::string* error);
  /// The renderer for the window made: the GPU's, else the game's own software path.
  bool makeRenderer(const WindowConfig& config, std::string* error);
  struct Input;
  Window();
  void addController(int deviceIndex);
  void removeController(int instanceId, InputSink& input);
  void releaseAll(InputSink& input);
  void handle(const SDL_Event& ev, InputSink& input);
  void onKey(const SDL_Event& ev, InputSink& input);
  void onMouseButton(const SDL_Event& ev, InputSink& input);
  void onFinger(const SDL_Event& ev, InputSink& input);
  void onPadButton(const SDL_Event& ev, InputSink& input);
  void onPadTrigger(const SDL_Event& ev, InputSink& input);
  Vec2 mouseToDrawable(int x, int y) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool videoStarted_ = false, padsStarted_ = false;
  bool closed_ = false;
  bool hidden_ = false;
  std::unique_ptr<Fonts> fonts_, displayFonts_;
  std::unique_ptr<SdlPainter> painter_;
  std::unique_ptr<Input> input_;
};

}  // namespace ka::sdl
