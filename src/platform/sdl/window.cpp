#include "platform/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "platform/sdl/fonts.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/quiet_stderr.h"

namespace ka::sdl {
namespace {

/// A window drawn in software is shown by copying its picture to the display. Unless told not
/// to, SDL does that copy through an accelerated renderer of its own, which loads the whole GL
/// stack (on a machine without a GPU, Mesa's LLVM rasteriser and its threads: about 90 MB) to
/// copy one picture a frame. A player's own setting of the hint is kept.
void presentSoftwareDirectly() { SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT); }

/// True when the renderer draws through OpenGL that a CPU rasterises (Mesa's llvmpipe and
/// softpipe): the painter's own software path then draws the same picture on one thread, with a
/// fraction of the processor time and a quarter of the memory.
bool glDrawnInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || SDL_strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString(kGlRenderer);
  if (!name) return false;
  const std::string_view n(reinterpret_cast<const char*>(name));
  return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos || n.find("Software Rasterizer") != n.npos;
}

/// True when this machine has no GPU that OpenGL could draw with: on Linux every GPU driver
/// offers a render node. Without one, OpenGL would only be Mesa's software rasteriser.
bool noGpuRenderNode() {
#ifdef __linux__
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
  return true;
#else
  return false;
#endif
}

SDL_Window* makeWindow(const WindowConfig& config) {
  return SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                          config.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

// Trigger travel runs 0..32767. Separate press and release points keep a trigger resting
// near one point from chattering.
constexpr int kTriggerPress = 16384;
constexpr int kTriggerRelease = 8192;

const char* const kHeadlessAdvice = "; is there a display? --headless runs the game without one";

}  // namespace

/// What is held down, so releases can be matched to presses and everything let go at once.
struct Window::Input {
  struct Pad {
    SDL_GameController* controller = nullptr;
    int slot = 0;
    std::set<std::string> held;  // full key names, "pad0:a"
    bool trigger[2] = {false, false};

    std::string key(const char* button) const { return "pad" + std::to_string(slot) + ":" + button; }
  };
  std::map<SDL_Keycode, std::string> keys;
  bool mouseDown = false;
  Vec2 mouseAt;
  std::map<SDL_FingerID, Vec2> fingers;
  std::map<SDL_JoystickID, Pad> pads;

  int freeSlot() const {
    std::set<int> used;
    for (const auto& [id, pad] : pads) used.insert(pad.slot);
    int slot = 0;
    while (used.count(slot)) ++slot;
    return slot;
  }
};

Window::Window() : input_(std::make_unique<Input>()) {}

namespace {
bool failWith(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}
}  // namespace

bool Window::startDevices(std::string* error) {
  int started = 0;
  {
    QuietStderr quiet;
    started = SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  if (started != 0) return failWith(error, std::string("cannot open a window: ") + SDL_GetError() + kHeadlessAdvice);
  videoStarted_ = true;
  // With no display SDL settles for a driver that shows nothing. A window nobody can see is
  // no use to a player, so that counts as no display, unless someone asked for it by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      !(asked && SDL_strcasecmp(asked, driver) == 0))
    return failWith(error, std::string("cannot open a window: no display (SDL found only its \"") + driver +
                               "\" driver)" + kHeadlessAdvice);
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    padsStarted_ = true;
  } else {
    std::fprintf(stderr, "knockabout: game controllers are not available: %s\n", SDL_GetError());
  }
  return true;
}

bool Window::makeRenderer(const WindowConfig& config, std::string* error) {
  // No vsync flag: the app caps its frame rate itself, and some drivers refuse vsync.
  // Drawn by a CPU either way, the game's own software path is the cheaper one: it is taken
  // when there is no GPU, or when OpenGL turns out to be a software rasteriser.
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
#ifdef __EMSCRIPTEN__
  // Every picture is flat and drawn back to front: the page's canvas needs no depth buffer, which
  // the browser would otherwise clear (and, drawing in software, copy) with every frame it shows.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
#endif
  const bool software = named ? std::string_view(named) == "software" : noGpuRenderNode();
  if (software) presentSoftwareDirectly();
  renderer_ = SDL_CreateRenderer(window_, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
  if (renderer_ && !named && !software && glDrawnInSoftware(renderer_)) {
    // A renderer asked for by name is kept, whatever draws it. The window is made again, so
    // that SDL lets go of OpenGL and the rasteriser's memory with it; nothing has been shown yet.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    window_ = makeWindow(config);
    if (!window_) return failWith(error, std::string("cannot open a window: ") + SDL_GetError() + kHeadlessAdvice);
    presentSoftwareDirectly();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    std::fprintf(stderr, "knockabout: no accelerated renderer (%s); drawing in software\n", SDL_GetError());
    presentSoftwareDirectly();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) return failWith(error, std::string("cannot make a renderer for the window: ") + SDL_GetError());
  return true;
}

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string* error) {
  if (config.width <= 0 || config.height <= 0) {
    failWith(error,
             "window size " + std::to_string(config.width) + "x" + std::to_string(config.height) + " is not usable");
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  if (!w->startDevices(error)) return nullptr;
  w->window_ = makeWindow(config);
  if (!w->window_) {
    failWith(error, std::string("cannot open a window: ") + SDL_GetError() + kHeadlessAdvice);
    return nullptr;
  }
  if (!w->makeRenderer(config, error)) return nullptr;

  w->fonts_ = Fonts::open(error);
  if (!w->fonts_) return nullptr;
  w->displayFonts_ = Fonts::openDisplay();
  w->painter_ = std::make_unique<SdlPainter>(
      w->renderer_, *w->fonts_, [](void* win) { return SDL_GetWindowSurface(static_cast<SDL_Window*>(win)); },
      w->window_, w->displayFonts_.get());

  // SDL also announces the controllers present at start as added devices; addController
  // ignores the ones already open, so opening them here first is harmless and means they
  // are usable from the very first frame.
  if (w->padsStarted_)
    for (int i = 0; i < SDL_NumJoysticks(); ++i) w->addController(i);
  return w;
}

Window::~Window() {
  if (input_)
    for (auto& [id, pad] : input_->pads) SDL_GameControllerClose(pad.controller);
  painter_.reset();  // its textures belong to the renderer
  displayFonts_.reset();
  fonts_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::addController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (id < 0 || input_->pads.count(id)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    std::fprintf(stderr, "knockabout: cannot open game controller %d: %s\n", deviceIndex, SDL_GetError());
    return;
  }
  Input::Pad pad;
  pad.controller = controller;
  pad.slot = input_->freeSlot();
  const char* name = SDL_GameControllerName(controller);
  std::fprintf(stderr, "knockabout: game controller \"%s\" is pad%d\n", name ? name : "?", pad.slot);
  input_->pads.emplace(id, std::move(pad));
}

void Window::removeController(int instanceId, InputSink& input) {
  auto found = input_->pads.find(instanceId);
  if (found == input_->pads.end()) return;
  for (const std::string& key : found->second.held) input.keyUp(key);
  SDL_GameControllerClose(found->second.controller);
  input_->pads.erase(found);
}

void Window::releaseAll(InputSink& input) {
  Input& in = *input_;
  for (const auto& [code, name] : in.keys) input.keyUp(name);
  in.keys.clear();
  if (in.mouseDown) input.pointerUp(-1, in.mouseAt);
  in.mouseDown = false;
  for (const auto& [finger, at] : in.fingers) input.pointerUp(finger, at);
  in.fingers.clear();
  for (auto& [id, pad] : in.pads) {
    for (const std::string& key : pad.held) input.keyUp(key);
    pad.held.clear();
    pad.trigger[0] = pad.trigger[1] = false;
  }
}

Vec2 Window::mouseToDrawable(int x, int y) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const float sx = ww > 0 ? float(drawableWidth()) / float(ww) : 1.0f;
  const float sy = wh > 0 ? float(drawableHeight()) / float(wh) : 1.0f;
  return {float(x) * sx, float(y) * sy};
}

bool Window::pump(InputSink& input) {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) handle(ev, input);
  return !closed_;
}

void Window::handle(const SDL_Event& ev, InputSink& input) {
  switch (ev.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_APP_WILLENTERBACKGROUND: hidden_ = true; break;
    case SDL_WINDOWEVENT:
      if (ev.window.windowID != SDL_GetWindowID(window_)) break;
      if (ev.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll(input);
      if (ev.window.event == SDL_WINDOWEVENT_HIDDEN || ev.window.event == SDL_WINDOWEVENT_MINIMIZED) hidden_ = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: onKey(ev, input); break;
    case SDL_MOUSEMOTION:
      if (ev.motion.which != SDL_TOUCH_MOUSEID) {
        input_->mouseAt = mouseToDrawable(ev.motion.x, ev.motion.y);
        if (input_->mouseDown) input.pointerMove(-1, input_->mouseAt);
      }
      break;
    case SDL_MOUSEWHEEL:
      if (ev.wheel.which != SDL_TOUCH_MOUSEID)
        input.wheel(float(ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: onMouseButton(ev, input); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: onFinger(ev, input); break;
    case SDL_CONTROLLERDEVICEADDED:
      addController(ev.cdevice.which);  // a device index here
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      removeController(ev.cdevice.which, input);  // an instance id here
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: onPadButton(ev, input); break;
    case SDL_CONTROLLERAXISMOTION: onPadTrigger(ev, input); break;
    case SDL_RENDER_DEVICE_RESET:
      painter_->dropTextCache();  // the renderer's textures are gone
      break;
    default: break;
  }
}

void Window::onKey(const SDL_Event& ev, InputSink& input) {
  Input& in = *input_;
  if (ev.type == SDL_KEYUP) {
    auto found = in.keys.find(ev.key.keysym.sym);
    if (found == in.keys.end()) return;
    const std::string name = found->second;
    in.keys.erase(found);
    input.keyUp(name);
    return;
  }
  if (ev.key.repeat) return;
  const SDL_Keycode code = ev.key.keysym.sym;
  if (code == SDLK_F11) {
    setFullscreen(!isFullscreen());
    return;
  }
  const std::string name = SDL_GetKeyName(code);
  if (name.empty() || in.keys.count(code)) return;
  in.keys.emplace(code, name);
  input.keyDown(name);
}

void Window::onMouseButton(const SDL_Event& ev, InputSink& input) {
  Input& in = *input_;
  if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return;
  in.mouseAt = mouseToDrawable(ev.button.x, ev.button.y);
  const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
  if (in.mouseDown == down) return;
  in.mouseDown = down;
  if (down)
    input.pointerDown(-1, in.mouseAt);
  else
    input.pointerUp(-1, in.mouseAt);
}

void Window::onFinger(const SDL_Event& ev, InputSink& input) {
  Input& in = *input_;
  if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // made up from the mouse
  const Vec2 at{ev.tfinger.x * float(drawableWidth()), ev.tfinger.y * float(drawableHeight())};
  const SDL_FingerID finger = ev.tfinger.fingerId;
  const bool held = in.fingers.count(finger) != 0;
  if (ev.type == SDL_FINGERDOWN && !held) {
    in.fingers[finger] = at;
    input.pointerDown(finger, at);
  } else if (ev.type == SDL_FINGERMOTION && held) {
    in.fingers[finger] = at;
    input.pointerMove(finger, at);
  } else if (ev.type == SDL_FINGERUP && held) {
    in.fingers.erase(finger);
    input.pointerUp(finger, at);
  }
}

void Window::onPadButton(const SDL_Event& ev, InputSink& input) {
  auto found = input_->pads.find(ev.cbutton.which);
  const char* button = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(ev.cbutton.button));
  if (found == input_->pads.end() || !button) return;
  Input::Pad& pad = found->second;
  const std::string key = pad.key(button);
  if (ev.type == SDL_CONTROLLERBUTTONDOWN) {
    if (pad.held.insert(key).second) input.keyDown(key);
  } else if (pad.held.erase(key)) {
    input.keyUp(key);
  }
}

void Window::onPadTrigger(const SDL_Event& ev, InputSink& input) {
  const int axis = ev.caxis.axis;
  if (axis != SDL_CONTROLLER_AXIS_TRIGGERLEFT && axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return;
  auto found = input_->pads.find(ev.caxis.which);
  if (found == input_->pads.end()) return;
  Input::Pad& pad = found->second;
  const int t = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1;
  const std::string key = pad.key(SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(axis)));
  if (!pad.trigger[t] && ev.caxis.value >= kTriggerPress) {
    pad.trigger[t] = true;
    pad.held.insert(key);
    input.keyDown(key);
  } else if (pad.trigger[t] && ev.caxis.value < kTriggerRelease) {
    pad.trigger[t] = false;
    if (pad.held.erase(key)) input.keyUp(key);
  }
}

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

float Window::pixelRatio() const {
  // The display's dots per inch over the 160 of a unit-sized pixel, and the drawable's own
  // pixels per window coordinate where the two differ (a high-density screen).
  float ddpi = 0;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || !(ddpi > 0)) ddpi = 160;
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const float density = ww > 0 ? float(drawableWidth()) / float(ww) : 1.0f;
  const float ratio = ddpi / 160 * density;
  // A display that reports nonsense (some report 0 or thousands) is taken as a plain one.
  return ratio >= 0.5f && ratio <= 8 ? ratio : 1.0f;
}

void Window::rumble(int milliseconds, float strength) {
  const auto level = Uint16(std::clamp(strength, 0.0f, 1.0f) * 0xffff);
  for (auto& [id, pad] : input_->pads)
    if (pad.controller) SDL_GameControllerRumble(pad.controller, level, level, Uint32(std::max(0, milliseconds)));
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

Painter& Window::painter() { return *painter_; }

void Window::present() { SDL_RenderPresent(renderer_); }

uint64_t Window::trianglesDrawn() const { return painter_->trianglesDrawn(); }

uint64_t Window::drawCalls() const { return painter_->drawCalls(); }

bool Window::savePng(const std::string& path, std::string* error) {
  const int w = drawableWidth(), h = drawableHeight();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!shot) {
    if (error) *error = std::string("cannot make a surface for the screenshot: ") + SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0;
  if (!ok && error) *error = std::string("cannot read back the frame: ") + SDL_GetError();
  if (ok) ok = writePng(shot, path, error);
  SDL_FreeSurface(shot);
  return ok;
}

bool Window::isFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::setFullscreen(bool on) {
  if (on == isFullscreen()) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    std::fprintf(stderr, "knockabout: cannot switch full screen: %s\n", SDL_GetError());
}

int Window::controllerCount() const { return int(input_->pads.size()); }

double Window::now() {
  static const double period = 1.0 / double(SDL_GetPerformanceFrequency());
  return double(SDL_GetPerformanceCounter()) * period;
}

}  // namespace ka::sdl
