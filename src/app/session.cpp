#include "app/session.h"

#include <filesystem>

#include "app/picture_files.h"
#include "app/runner.h"
#include "app/stop_signals.h"
#include "platform/audio/silent_audio.h"
#include "platform/files/log.h"
#include "platform/files/quoted.h"
#include "platform/files/random.h"
#include "platform/files/store.h"
#include "platform/web/browser.h"
#include "platform/web/web_page.h"

namespace ka::app {

namespace {

/// A game controller's rumble, through the window that has the controllers.
class ControllerHaptics : public Haptics {
 public:
  explicit ControllerHaptics(GameWindow& window) : window_(window) {}
  void pulse(int milliseconds, float strength) override { window_.rumble(milliseconds, strength); }

 private:
  GameWindow& window_;
};

/// 0 when the picture is written; 1 without the module that draws it, as a window without it.
int saveScreenshot(Engine& engine, const std::string& path) {
  std::string error;
  Media* m = media(&error);
  if (!m) {
    Log::diag("screenshot failed: " + error);
    return 1;
  }
  bool drew = false;
  if (m->renderToPng(
          engine.screenWidth(), engine.screenHeight(), [&](Painter& p) { engine.render(p); }, path, &error, &drew))
    return 0;
  Log::diag("screenshot failed: " + error);
  // Nothing to draw with (no font) is the machine's lack, as for a window; a drawn picture that
  // cannot be written is the file's.
  return drew ? kExitNotWritten : 1;
}

}  // namespace

EngineServices makeServices(const Options& opt, GameWindow* window, std::unique_ptr<Mixdown> soundFile,
                            AudioOut*& out) {
  EngineServices services;
  if (window) {
    if (page::inBrowser())
      services.haptics = std::make_unique<page::PhoneHaptics>();
    else
      services.haptics = std::make_unique<ControllerHaptics>(*window);
    std::string error;
    services.audio = media(&error)->openAudio(&error);
    if (!services.audio) Log::diag(error + "; playing without sound");
    if (page::inBrowser())
      services.browser = std::make_unique<page::TabBrowser>();
    else
      services.browser = std::make_unique<XdgOpenBrowser>();
  }
  out = nullptr;
  if (soundFile) {
    if (!services.audio) services.audio = std::make_unique<SilentAudio>();
    auto recorded = std::make_unique<AudioOut>(std::move(services.audio), std::move(soundFile));
    out = recorded.get();
    services.audio = std::move(recorded);
  }
  // A browser tab has no pictures folder to keep a replay in.
  if (!page::inBrowser()) services.pictures = std::make_unique<MediaPictureFiles>();
  services.store =
      std::make_unique<SavedStore>(opt.saveDir ? std::filesystem::path(*opt.saveDir) : SavedStore::defaultFolder());
  services.seed = opt.seed ? *opt.seed : Random::seedFromClock();
  // A window's frames must not wait for the disk; a headless run waits, to stay repeatable.
  services.saveInBackground = window && !(page::inBrowser() && opt.frames);
  services.screenWidth = window ? window->drawableWidth() : opt.width;
  services.screenHeight = window ? window->drawableHeight() : opt.height;
  services.pixelRatio = opt.pixelRatio ? *opt.pixelRatio : window ? window->pixelRatio() : 1.0f;
  return services;
}

int Session::finish() {
  bool written = finishSound();
  written = prepared.out.trace.close() && written;
  written = prepared.out.record.close() && written;
  const int picture = opt.screenshot ? saveScreenshot(*engine, *opt.screenshot) : 0;
  written = saveProgress() && written;
  if (opt.stats) printCosts(costs, window.get());
  if (page::inBrowser() && opt.frames) page::show("trace", hooks->lastTraceLine());
  if (picture) return picture;
  return written ? 0 : kExitNotWritten;
}

bool Session::saveProgress() {
  SavedStore& store = engine->store();
  if (store.save() || !store.persistent()) return true;
  const std::string why = store.problem();
  Log::diag("the progress of this run is not saved" + (why.empty() ? std::string() : " (" + why + ")") + "; " +
            plainOrQuoted(store.file().string()) + " holds what was saved before");
  return false;
}

int Session::end() {
  const int status = finish();
  if (gStopSignal && status == 0) {
    engine.reset();  // nothing is left to write
    endBySignal(gStopSignal);
  }
  return status;
}

bool Session::finishSound() {
  std::string error;
  if (!sound || sound->finish(&error)) return true;
  Log::diag("cannot write the sound file " + quoted(*opt.audioOut, 4096) + ": " + error);
  return false;
}

}  // namespace ka::app
