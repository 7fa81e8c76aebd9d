#pragma once
// Opening a web address in the player's browser.

#include <sys/types.h>
#include <string>
#include <string_view>
#include <vector>

namespace ka {

class Browser {
 public:
  virtual ~Browser() = default;
  /// Asks for `url` to be shown; true when the request went out (not that a page loaded).
  virtual bool open(const std::string& url) = 0;
};

/// Starts the desktop's opener (`xdg-open URL`) directly, never through a shell, with the address
/// as its one argument, and does not wait for it. Finished openers are reaped on the next open()
/// and at destruction, so they never pile up as zombies.
class XdgOpenBrowser : public Browser {
 public:
  /// `program` is looked up on PATH; the default is the desktop's opener.
  explicit XdgOpenBrowser(std::string program = "xdg-open");
  ~XdgOpenBrowser() override;
  XdgOpenBrowser(const XdgOpenBrowser&) = delete;
  XdgOpenBrowser& operator=(const XdgOpenBrowser&) = delete;

  /// Refuses (false, one diagnostic line, nothing started) an address that acceptable() rejects.
  bool open(const std::string& url) override;
  /// Collects the openers that have finished, without waiting for the others.
  void reap();
  /// Openers started and not yet reaped.
  size_t running() const { return children_.size(); }

  /// Why `url` is refused, or empty when it may be opened: it must be printable ASCII without
  /// spaces and start with http:// or https:// and a host (so it can never pass as an option).
  static std::string refusal(std::string_view url);

 private:
  std::string program_;
  std::vector<pid_t> children_;
};

/// Lists every address asked for and opens nothing: for tests and headless runs.
class RecordingBrowser : public Browser {
 public:
  bool open(const std::string& url) override {
    opened_.push_back(url);
    return true;
  }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

}  // namespace ka
