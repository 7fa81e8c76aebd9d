#pragma once
// The bare engine, headless and with no scene: a journal that behaviours write their hooks into,
// a behaviour that writes every hook it gets (and can be told to do more at each), and an engine
// fixture that owns both in the right order.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/frame.h"
#include "platform/engine/camera.h"
#include "platform/frame/engine.h"

namespace ka::test {

/// What happened, in the order it happened. Lines read "who.what", e.g. "ball.contact(ground)".
struct Journal {
  std::vector<std::string> lines;

  void add(std::string line) { lines.push_back(std::move(line)); }
  void clear() { lines.clear(); }
  /// The lines whose hook part (after the dot) starts with `what`, e.g. "start" or "contact".
  std::vector<std::string> only(std::string_view what) const {
    std::vector<std::string> out;
    for (const auto& l : lines) {
      const auto dot = l.find('.');
      if (dot != std::string::npos && std::string_view(l).substr(dot + 1).starts_with(what)) out.push_back(l);
    }
    return out;
  }
  /// The lines without those of one hook (step hooks come and go with the frame time).
  std::vector<std::string> without(std::string_view what) const {
    std::vector<std::string> out;
    for (const auto& l : lines) {
      const auto dot = l.find('.');
      if (dot == std::string::npos || !std::string_view(l).substr(dot + 1).starts_with(what)) out.push_back(l);
    }
    return out;
  }
  /// The lines written by one behaviour.
  std::vector<std::string> of(std::string_view who) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.size() > who.size() && l.starts_with(who) && l[who.size()] == '.') out.push_back(l);
    return out;
  }
  bool has(std::string_view line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }
  /// Position of the first line equal to `line`, or -1.
  int indexOf(std::string_view line) const {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == line) return int(i);
    return -1;
  }
};

class Probe;
/// Extra work a probe does at a hook, after writing it down.
struct ProbeActions {
  std::function<void(Probe&)> create{}, start{}, frame{}, step{}, leave{}, destroy{};
  std::function<void(Probe&, GameObject&)> contact{};
};

/// Writes every hook it gets into the journal as "label.hook".
class Probe : public Behaviour {
 public:
  Probe(Journal& journal, std::string label, ProbeActions actions = {})
      : journal_(journal), label_(std::move(label)), actions_(std::move(actions)) {}

  void onCreate() override { run("create", actions_.create); }
  void onStart() override { run("start", actions_.start); }
  void onFrame() override {
    ++frames;
    run("frame", actions_.frame);
  }
  void onStep() override {
    ++steps;
    run("step", actions_.step);
  }
  void onContactBegin(GameObject& other) override {
    journal_.add(label_ + ".contact(" + other.name() + ")");
    if (actions_.contact) actions_.contact(*this, other);
  }
  void onLeaveView() override { run("leave", actions_.leave); }
  void onDestroy() override { run("destroy", actions_.destroy); }

  void note(std::string_view what) { journal_.add(label_ + "." + std::string(what)); }
  const std::string& label() const { return label_; }
  ProbeActions& actions() { return actions_; }
  Journal& journal() { return journal_; }

  int frames = 0;
  int steps = 0;
  int value = 0;  // state for tests that check it is kept

 private:
  void run(const char* what, const std::function<void(Probe&)>& fn) {
    note(what);
    if (fn) fn(*this);
  }
  Journal& journal_;
  std::string label_;
  ProbeActions actions_;
};

/// The same probe at another class priority.
template <int P>
class PriorityProbe : public Probe {
 public:
  static constexpr int kPriority = P;
  using Probe::Probe;
};

/// A second probe type, for look-ups by type.
class OtherProbe : public Probe {
 public:
  using Probe::Probe;
};

/// An engine with a journal that outlives it (destroyed hooks still write at teardown).
class EngineTest : public ::testing::Test {
 protected:
  explicit EngineTest(EngineServices services = {}) : engine(std::move(services)) {}

  void frame(int n = 1, double dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.frame(dt);
  }
  /// An object with a probe of the same label on it.
  template <class P = Probe>
  P& probe(const std::string& name, ProbeActions actions = {}, GameObject* parent = nullptr) {
    return engine.create(name, parent).add<P>(journal, name, std::move(actions));
  }

  Journal journal;
  Engine engine;
};

}  // namespace ka::test
