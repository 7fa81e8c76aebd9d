#pragma once
// A scripted player for soak tests, demos and measurements: presses one punch control.
//
// In the rhythm style (the default) it plays as the computer opponent would at the game's level.
// At Normal that is its rhythm alone, a wind-up of 0.3 to 0.7 s and a hold of 0.3 (0.4 in the
// timed modes) to 0.8 s of real time; at Easy the Easy computer's longer wind-ups and hesitations;
// at Hard the Hard computer's decisions, seen from the bot's side.
//
// In the patient style it plays as a person who reads the fight, whatever the level: it sees the
// fight a reaction time late, punches only into an opening with the other head in reach (the other
// fighter swinging, just back from a swing, leaning off its guard, or spent), hops closer when out
// of reach, and taps: it lets go after a moment, as a thumb does, or sooner once it sees its punch
// land or go past.

#include <deque>
#include <string>

#include "control/hard_computer.h"
#include "core/computer_level.h"
#include "core/fighter_tags.h"
#include "platform/files/random.h"

namespace ka {
class Engine;
}

namespace ka::app {

struct BotStyle {
  bool patient = false;
  /// How late the patient player sees the fight, in milliseconds of real time.
  int reactionMs = 200;
};

class PunchBot {
 public:
  /// Its own generator, so a bot never changes the match's random draws.
  PunchBot(std::string control, uint64_t seed, BotStyle style = {})
      : control_(std::move(control)),
        side_(control_ == "blue-punch" ? Side::Blue : Side::Red),
        rng_(seed),
        style_(style) {}
  /// Called before each frame: queues a press or a release when one is due.
  void tick(Engine& engine);

  /// What the patient player sees of the fight in one frame.
  struct Sight {
    HardComputer::View view;  ///< its own side's view, as the Hard computer reads it
    float otherLean = 0;      ///< the other body's rotation, degrees
    int points = 0;           ///< what its hits have scored so far: points, or the other's lives lost
    bool pastHead = false;    ///< one of its fists is beyond the other head
  };

  /// It still takes the other fighter's release for an opening this long after it sees it. The guard
  /// is back 0.15 s after a release, before any reaction sees it, so a punish is worth a press only
  /// at once; given 0.3 s, half its punishes came in on a raised guard and its own swing was still
  /// out when the other's next one came.
  static constexpr double kAfterSwing = 0.1;
  /// Leaning further than this, either way, the other fighter has no guard to speak of.
  static constexpr float kOffGuard = 35;
  /// A hop is a press this short.
  static constexpr double kHopHold = 0.1;
  /// A punch is a tap this long, unless it is seen to land or go past sooner. Long enough for the
  /// glove to reach a head in reach, and no longer: a swing leaves its thrower open until it is
  /// over, and holding on until it saw the punch land (a reaction late, up to 0.6 s) let the Hard
  /// computer answer most of its swings.
  static constexpr double kTap = 0.2;

 private:
  void rhythm(Engine& engine, double now, ComputerLevel level);
  void fight(Engine& engine);
  void patient(Engine& engine);
  bool see(Engine& engine, Sight& out);
  const Sight* seenLate(double now);
  void act(Engine& engine, double now, const Sight& seen);
  void queue(Engine& engine, bool press);

  std::string control_;
  Side side_;
  Random rng_;
  BotStyle style_;
  std::string scene_;
  bool holding_ = false;
  double nextAt_ = -1;
  HardComputer hard_;

  /// The patient player's own memory, afresh with each scene.
  struct Memory {
    std::deque<Sight> sights;  ///< what it saw each frame, oldest first, back to a reaction ago
    bool hop = false;          ///< the press it holds is a hop, not a punch
    double pressedAt = -1e9;
    int pointsAtPress = 0;
    double restUntil = -1e9;   ///< no new press before this
    bool sawSwinging = false;  ///< in the last frame it took in
    double sawLetGo = -1e9;    ///< when, as seen, the other fighter's last punch ended
  } memory_;
  FighterLookup bodies_{bodyTag}, heads_{headTag};
};

}  // namespace ka::app
