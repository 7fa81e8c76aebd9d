// The game window under a real X server (run the tests under xvfb-run); skipped without a
// display. Events are fed in through SDL's own queue, controllers as SDL virtual joysticks.
// Both reach the window within the next pump: SDL reads a virtual joystick's new state while
// pumping, on this thread, so one pump delivers all that a step of a test sent.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/files.h"
#include "platform/sdl/window.h"

namespace ka::sdl {
namespace {

namespace fs = std::filesystem;

/// Writes down every input it is given, one line each.
struct RecordingSink : InputSink {
  std::vector<std::string> log;
  static std::string at(Vec2 p) {
    return std::to_string(int(std::lround(p.x))) + "," + std::to_string(int(std::lround(p.y)));
  }
  void pointerDown(int64_t id, Vec2 p) override { log.push_back("down " + std::to_string(id) + " " + at(p)); }
  void pointerUp(int64_t id, Vec2 p) override { log.push_back("up " + std::to_string(id) + " " + at(p)); }
  void keyDown(std::string_view k) override { log.push_back("press " + std::string(k)); }
  void keyUp(std::string_view k) override { log.push_back("release " + std::string(k)); }
  std::vector<std::string> take() { return std::exchange(log, {}); }
};

using Lines = std::vector<std::string>;

/// Environment variables set or cleared for one test, put back afterwards.
class ScopedEnv {
 public:
  void set(const char* name, const char* value) {
    if (!saved_.count(name))
      saved_[name] = std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() {
    for (auto& [name, value] : saved_) value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

/// SDL unloads the X11, Wayland and GL client libraries when video stops, while those
/// libraries still hold memory they allocated; LeakSanitizer then reports it as lost, with
/// stacks through a library that is gone. Keeping them loaded keeps that memory reachable.
void keepDisplayLibrariesLoaded() {
  // SDL loads and unloads these within one failed start, so they are loaded ahead.
  static const bool preloaded = [] {
    for (const char* lib :
         {"libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXi.so.6", "libXrandr.so.2", "libXss.so.1",
          "libXfixes.so.3", "libxkbcommon.so.0", "libwayland-client.so.0", "libwayland-egl.so.1",
          "libwayland-cursor.so.0", "libdecor-0.so.0", "libdrm.so.2", "libgbm.so.1", "libGL.so.1", "libEGL.so.1"})
      dlopen(lib, RTLD_LAZY | RTLD_NODELETE);  // missing ones are simply not there to unload
    return true;
  }();
  (void)preloaded;
  // Whatever else got loaded since (a GL driver chosen by the X server) stays too.
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

TEST(WindowWithoutDisplay, OpenFailsWithAClearErrorThatSuggestsHeadless) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "video already running in this process";
  keepDisplayLibrariesLoaded();
  ScopedEnv env;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) env.set(name, nullptr);
  std::string error;
  EXPECT_EQ(Window::open({}, &error), nullptr);
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "nothing left running";
}

/// The tests run side by side on one display, each opening its window in the same place,
/// centred under the pointer. Whenever another one opens (or goes full screen), the pointer
/// is over that window instead and the X server moves the focus there: this window loses the
/// focus, and lets go of everything held, at whatever moment the server's word arrives. Only
/// the events a test feeds in itself may decide what the window hands on, so the focus and
/// pointer motion coming from the display are dropped; SDL has applied them to its own state
/// by then, and the window's answer to losing focus is tested with a focus event fed in.
class OnlyFedEvents {
 public:
  OnlyFedEvents() { SDL_SetEventFilter(&OnlyFedEvents::filter, nullptr); }
  ~OnlyFedEvents() { SDL_SetEventFilter(nullptr, nullptr); }
  OnlyFedEvents(const OnlyFedEvents&) = delete;
  OnlyFedEvents& operator=(const OnlyFedEvents&) = delete;

  /// SDL_PushEvent, let through whatever it is. SDL filters a pushed event on this thread,
  /// before the push returns, while the display's events are read in pump().
  static int push(SDL_Event& ev) {
    feeding_ = true;
    const int pushed = SDL_PushEvent(&ev);
    feeding_ = false;
    return pushed;
  }

 private:
  static int filter(void*, SDL_Event* ev) {
    if (feeding_) return 1;
    if (ev->type == SDL_MOUSEMOTION) return 0;
    if (ev->type != SDL_WINDOWEVENT) return 1;
    const Uint8 what = ev->window.event;
    return what != SDL_WINDOWEVENT_FOCUS_GAINED && what != SDL_WINDOWEVENT_FOCUS_LOST &&
           what != SDL_WINDOWEVENT_TAKE_FOCUS;
  }
  static inline bool feeding_ = false;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    keepDisplayLibrariesLoaded();
    std::string error;
    window_ = Window::open({640, 360, "Knockabout test"}, &error);
    ASSERT_TRUE(window_) << error;
    fedOnly_.emplace();
    pump();
    ASSERT_TRUE(sink_.take().empty()) << "nothing is held, so nothing is let go";
  }
  void TearDown() override {
    keepDisplayLibrariesLoaded();
    fedOnly_.reset();
    window_.reset();
  }
  bool pump() { return window_->pump(sink_); }
  void push(SDL_Event ev) { ASSERT_EQ(OnlyFedEvents::push(ev), 1) << SDL_GetError(); }
  void key(Uint32 type, SDL_Keycode code, int repeat = 0) {
    SDL_Event ev{};
    ev.type = type;
    ev.key.keysym.sym = code;
    ev.key.repeat = Uint8(repeat);
    ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    push(ev);
  }
  void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event ev{};
    ev.type = type;
    ev.button.button = button;
    ev.button.which = which;
    ev.button.x = x;
    ev.button.y = y;
    push(ev);
  }
  void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event ev{};
    ev.type = type;
    ev.tfinger.touchId = device;
    ev.tfinger.fingerId = id;
    ev.tfinger.x = x;
    ev.tfinger.y = y;
    push(ev);
  }
  void focusLost() {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ev.window.windowID = windowId();
    push(ev);
  }
  /// Our window is the only one SDL knows in this process.
  static Uint32 windowId() {
    for (Uint32 id = 1; id < 64; ++id)
      if (SDL_GetWindowFromID(id)) return id;
    return 0;
  }

  std::unique_ptr<Window> window_;
  std::optional<OnlyFedEvents> fedOnly_;
  RecordingSink sink_;
};

TEST_F(WindowTest, DrawsAFrameAndSavesWhatWasDrawn) {
  EXPECT_EQ(window_->drawableWidth(), 640);
  EXPECT_EQ(window_->drawableHeight(), 360);
  Painter& p = window_->painter();
  p.clear(Color::bytes(20, 20, 40));
  paint::rect(p, {100, 100, 200, 100}, Color::bytes(220, 30, 30));
  p.text("Round 1", {320, 300}, 40, Color(1, 1, 1), TextAlign::Center);

  const test::TempDir tmp;
  const fs::path file = tmp / "window.png";
  std::string error;
  ASSERT_TRUE(window_->savePng(file.string(), &error)) << error;
  window_->present();

  SDL_Surface* raw = IMG_Load(file.c_str());
  ASSERT_NE(raw, nullptr) << IMG_GetError();
  SDL_Surface* pic = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ASSERT_EQ(pic->w, 640);
  ASSERT_EQ(pic->h, 360);
  auto px = [&](int x, int y) { return static_cast<const Uint8*>(pic->pixels) + y * pic->pitch + x * 4; };
  EXPECT_EQ(px(200, 150)[0], 220);
  EXPECT_EQ(px(200, 150)[1], 30);
  EXPECT_EQ(px(10, 10)[0], 20);
  EXPECT_EQ(px(10, 10)[2], 40);
  int white = 0;
  for (int y = 280; y < 320; ++y)
    for (int x = 240; x < 400; ++x) white += px(x, y)[0] > 200 && px(x, y)[1] > 200;
  EXPECT_GT(white, 200) << "the label";
  SDL_FreeSurface(pic);
}

TEST_F(WindowTest, KeysArriveByNameOnceEachAndF11StaysInside) {
  key(SDL_KEYDOWN, SDLK_RETURN);
  key(SDL_KEYDOWN, SDLK_RETURN, 1);  // auto-repeat
  key(SDL_KEYDOWN, SDLK_RSHIFT);
  key(SDL_KEYUP, SDLK_RETURN);
  key(SDL_KEYUP, SDLK_l);  // never pressed
  key(SDL_KEYUP, SDLK_RSHIFT);
  EXPECT_TRUE(pump());
  EXPECT_EQ(sink_.take(), (Lines{"press Return", "press Right Shift", "release Return", "release Right Shift"}));

  const bool wasFull = window_->isFullscreen();
  key(SDL_KEYDOWN, SDLK_F11);
  key(SDL_KEYUP, SDLK_F11);
  EXPECT_TRUE(pump());
  EXPECT_TRUE(sink_.take().empty()) << "F11 is the window's own";
  EXPECT_NE(window_->isFullscreen(), wasFull);
  key(SDL_KEYDOWN, SDLK_F11);
  pump();
  EXPECT_EQ(window_->isFullscreen(), wasFull);
  sink_.take();
}

TEST_F(WindowTest, MouseIsPointerMinusOneAndTouchesAreFingers) {
  mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
  mouse(SDL_MOUSEBUTTONDOWN, 110, 50, SDL_BUTTON_RIGHT);                     // not the game's button
  mouse(SDL_MOUSEBUTTONDOWN, 300, 200, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);  // made up from a touch
  finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
  finger(SDL_FINGERDOWN, 8, 0.75f, 0.5f, SDL_MOUSE_TOUCHID);  // made up from the mouse
  finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f);
  finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
  finger(SDL_FINGERUP, 9, 0.1f, 0.1f);  // never went down
  mouse(SDL_MOUSEBUTTONUP, 120, 60);
  mouse(SDL_MOUSEBUTTONUP, 120, 60);
  EXPECT_TRUE(pump());
  EXPECT_EQ(sink_.take(), (Lines{"down -1 100,50", "down 7 320,90", "up 7 160,180", "up -1 120,60"}));
}

TEST_F(WindowTest, LosingFocusReleasesEverythingHeldAndOnlyOnce) {
  key(SDL_KEYDOWN, SDLK_a);
  mouse(SDL_MOUSEBUTTONDOWN, 40, 30);
  finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
  pump();
  sink_.take();
  focusLost();
  pump();
  Lines released = sink_.take();
  std::sort(released.begin(), released.end());
  EXPECT_EQ(released, (Lines{"release A", "up -1 40,30", "up 3 320,180"}));
  // The real releases that follow reach nobody: they were already given.
  key(SDL_KEYUP, SDLK_a);
  mouse(SDL_MOUSEBUTTONUP, 40, 30);
  finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
  pump();
  EXPECT_TRUE(sink_.take().empty());
}

TEST_F(WindowTest, ClosingTheWindowEndsThePump) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_FALSE(pump());
  EXPECT_FALSE(pump()) << "stays closed";
}

/// A virtual game controller, as SDL builds one: standard buttons and axes.
struct VirtualPad {
  int device = -1;
  SDL_Joystick* stick = nullptr;
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Knockabout test pad";
    device = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(device, 0) << SDL_GetError();
    stick = SDL_JoystickOpen(device);
    EXPECT_NE(stick, nullptr) << SDL_GetError();
    // Triggers rest released; a raw axis at 0 would read as half pressed.
    trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  }
  ~VirtualPad() { detach(); }
  void detach() {
    if (!stick) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(stick);
    SDL_JoystickClose(stick);
    stick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  }
  void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(stick, b, down); }
  /// Sets a trigger to a controller value 0..32767. SDL maps a joystick's whole raw range
  /// -32768..32767 onto that.
  void trigger(SDL_GameControllerAxis a, int value) {
    SDL_JoystickSetVirtualAxis(stick, a, Sint16(std::clamp(value * 2 - 32768, -32768, 32767)));
  }
};

TEST_F(WindowTest, ControllersTakeTheLowestFreeSlotAndSendNamedButtons) {
  // Tests run side by side on one virtual display, so this window may not have the focus; SDL
  // drops controller events of unfocused windows unless told otherwise.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  auto first = std::make_unique<VirtualPad>();
  pump();
  ASSERT_EQ(window_->controllerCount(), 1);
  auto second = std::make_unique<VirtualPad>();
  pump();
  ASSERT_EQ(window_->controllerCount(), 2);
  sink_.take();

  first->button(SDL_CONTROLLER_BUTTON_A, true);
  pump();
  second->button(SDL_CONTROLLER_BUTTON_A, true);
  pump();
  second->button(SDL_CONTROLLER_BUTTON_A, false);
  pump();
  EXPECT_EQ(sink_.take(), (Lines{"press pad0:a", "press pad1:a", "release pad1:a"}));

  // Triggers: pressed past half travel, released only well below it.
  const std::pair<Sint16, const char*> travel[] = {{10000, nullptr},
                                                   {20000, "press pad0:righttrigger"},
                                                   {12000, nullptr},
                                                   {30000, nullptr},
                                                   {9000, nullptr},
                                                   {4000, "release pad0:righttrigger"},
                                                   {17000, "press pad0:righttrigger"}};
  for (auto [value, expected] : travel) {
    SCOPED_TRACE(value);
    first->trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, value);
    pump();
    EXPECT_EQ(sink_.take(), expected ? Lines{expected} : Lines{});
  }

  // Unplugging lets go of what that controller held; the next one takes the freed slot.
  first->detach();
  pump();
  Lines released = sink_.take();
  std::sort(released.begin(), released.end());
  EXPECT_EQ(released, (Lines{"release pad0:a", "release pad0:righttrigger"}));
  EXPECT_EQ(window_->controllerCount(), 1);
  auto third = std::make_unique<VirtualPad>();
  pump();
  third->button(SDL_CONTROLLER_BUTTON_START, true);
  pump();
  EXPECT_EQ(sink_.take(), (Lines{"press pad0:start"}));
}

TEST_F(WindowTest, ClockIsMonotonic) {
  double last = Window::now();
  for (int i = 0; i < 1000; ++i) {
    const double t = Window::now();
    ASSERT_GE(t, last);
    last = t;
  }
}

}  // namespace
}  // namespace ka::sdl
