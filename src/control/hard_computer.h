#pragma once
// The decisions of the computer at the Hard level, apart from the behaviour that acts on them so
// that a test can put it in any situation. It uses the red fighter's one button as a player would,
// press and release, and sees what a player sees: where the other head is, whether its own guard is
// back up, whether the other fighter is swinging or has just stopped, how tired its own fighter is.

#include <array>
#include <cstddef>

#include "core/fighter_tags.h"
#include "core/side.h"
#include "fighter/limb_tables.h"
#include "platform/files/random.h"

namespace ka {

class World;

class HardComputer {
 public:
  /// What the computer sees in one frame.
  struct View {
    double now = 0;               ///< seconds of real time
    float headDistance = 0;       ///< the blue head's horizontal distance right of the red body
    float lean = 0;               ///< its own body's rotation, degrees
    bool grounded = true;         ///< its own body stands on the ground (a press also hops)
    bool canPunch = true;         ///< its fighter is not exhausted
    bool realMode = false;        ///< tiredness counts
    float tiredness = 0;          ///< its own stamina bar, 0 fresh to 100 exhausted
    bool otherExhausted = false;  ///< the other fighter cannot punch until its rest is over
    bool otherSwinging = false;   ///< the other fighter's punch is under way
    float headRise = 0;           ///< how far the other head is above its own
    bool kicks = false;           ///< kick mode: a press swings a leg too
    float otherLean = 0;          ///< the other body's rotation, degrees, mirrored as `lean`
  };
  enum class Act { Wait, Press, Release };

  /// The other head closer than this is within a punch (scoring hits land from about 6.5 to 11.5
  /// units; reaching a little beyond gets the fist there first).
  static constexpr float kPunchReach = 12.0f;
  /// Seconds after a release before the fists are back in guard.
  static constexpr double kGuardBack = 0.05;
  /// A lean past this many degrees either way: no guard to speak of.
  static constexpr float kUpright = 35;
  /// In real mode it stops punching past this much tiredness (one punch costs 15), so that it is
  /// not exhausted when the other fighter comes at it; against an exhausted fighter it goes all out.
  static constexpr float kTiredLimit = 70;
  /// Seconds after the other fighter's punch ends in which it follows up at once: the other's
  /// guard is not back yet (a swing leaves a fighter open this long).
  static constexpr double kFollowUp = limbs::kGuardRecovery;
  /// In kick mode a foot does not reach a head higher than its own by more than this, so it waits
  /// for a hopping fighter to come down...
  static constexpr float kKickRise = 0.2f;
  /// ...but never this many seconds longer than it meant to wait: a fighter standing a shade
  /// taller, or one that keeps hopping, is kicked all the same.
  static constexpr double kHeadWait = 0.6;
  /// Seconds late it sees the other's swing begin and end, drawn afresh at each of its releases:
  /// quick, not instant and not always as quick, so a player who reads it can beat it to the punch.
  static constexpr float kReactionMin = 0.15f, kReactionMax = 0.35f;
  /// In reach with nothing to answer, it leads after this many seconds, so that two raised guards
  /// do not stand and stare. Not sooner: a lead is a swing into a raised guard, which a player who
  /// reads the fight is waiting for (leading every 0.5 to 1.3 s, it was beaten by a fluttering
  /// press and by a jittered 0.2/0.4 more often than by a player who waits for its swing).
  static constexpr float kLeadMin = 0.8f, kLeadMax = 1.8f;
  /// Out of reach, it hops in only once the other fighter has not come nearer for this long.
  static constexpr double kComingWait = 0.3;
  /// A steady rhythm is one whose last kRhythmCount gaps between swings differ by at most this share
  /// of their mean, with the mean below kRhythmSlowest seconds: against one that quick it cannot
  /// answer what it sees in time, so it reads the pace and meets the swing it expects. A flurry
  /// quicker than kRhythmQuickest leaves no time between its swings for a punch of its own to come
  /// and go, so that is answered as it is seen.
  static constexpr int kRhythmCount = 3;
  static constexpr double kRhythmSpread = 0.15, kRhythmSlowest = 0.9, kRhythmQuickest = 0.2;
  /// It presses this long after the swing it expects begins: the other's fist has met its guard
  /// by then, and its own comes in while the other is still open.
  static constexpr double kMeetDelay = 0.06, kMeetWindow = 0.08;
  /// How long a punch is held: short, since a swing leaves its thrower open, but long enough to
  /// carry through a quick flurry (held 0.12 to 0.25 s, a 6-frame flutter and a hold of 0.6 s
  /// every 0.4 s each beat it about half the time). In kick mode shorter: a longer kick is held
  /// off by a hold of 0.6 s every 0.4 s, and held 0.2 to 0.35 s a kick was beaten 46 times in 100
  /// by presses jittered about 0.2 s every 0.4 s.
  static constexpr float kHoldMin = 0.25f, kHoldMax = 0.4f;
  static constexpr float kKickHoldMin = 0.15f, kKickHoldMax = 0.25f;
  /// In real mode, against an exhausted fighter, it goes all out: a flurry of short punches, as
  /// many as its guard allows. That is the moment to win a round, and the moment it may tire
  /// itself out in turn (held as long as usual it hardly ever did, 0.1 times a match against a
  /// masher), which leaves the fighter it was beating a way back into the round.
  static constexpr float kFlurryHoldMin = 0.1f, kFlurryHoldMax = 0.15f;

  /// What the fighter of `side` sees now: the red computer and a bot on either side look alike.
  /// nullptr-safe: false when the fighters are not in the scene.
  bool look(World& e, Side side, View& out);

  Act decide(const View& v);
  /// It can spend a punch: tiredness does not count, the other fighter is exhausted, or its own
  /// tiredness is within kTiredLimit.
  static bool spare(const View& v) { return !v.realMode || v.otherExhausted || v.tiredness <= kTiredLimit; }
  /// A press decided in this view is a tap that hops closer, not a punch: the head is out of reach.
  static bool hops(const View& v) { return v.headDistance >= kPunchReach; }
  /// A punch decided in this view is part of a flurry: real mode, the other fighter exhausted.
  static bool flurries(const View& v) { return v.realMode && v.otherExhausted && !hops(v); }
  /// What it holds after the act it just took; the behaviour tells it whether the act was done.
  /// A press is the one decided in `v`: a hop out of reach, a punch of a flurry, else a punch held
  /// as the mode wants.
  void pressed(const View& v, Random& random);
  void released(double now, Random& random);

  double lastRelease() const { return lastRelease_; }
  /// How late it sees the fight now (drawn at each release).
  double reaction() const { return reaction_; }
  /// When it next leads if nothing happens before (drawn at each release).
  double leadAt() const { return leadAt_; }
  /// Its button is down (a punch or a hop it has not let go of yet).
  bool held() const { return held_; }

 private:
  /// The other fighter's rhythm, read from the swings it saw begin up to `seen`: when its next
  /// swing should begin after `now` (or the one under way), if the last few came at a steady pace
  /// quicker than kRhythmSlowest.
  bool rhythm(double seen, double now, double& nextStart) const;
  /// The other fighter is open to a punch, as seen `reaction` late: swinging, its guard not back
  /// from a swing, leaning far over or exhausted.
  bool otherOpen(const View& v) const;

  bool held_ = false;
  /// The other fighter's latest swings, beginnings and ends, as it saw them: what it reacts to
  /// lags behind them.
  struct Edge {
    double at;
    bool swinging;
  };
  static constexpr size_t kEdges = 16;
  std::array<Edge, kEdges> edges_{};
  size_t edgeNext_ = 0, edgeCount_ = 0;
  double leadAt_ = 0;               // when it next leads, if nothing happens before
  double reaction_ = kReactionMin;  // how late it sees the fight until its next release
  float lastDistance_ = 0;          // the other head's distance in the last view
  double lastCame_ = -1e9;          // when the other fighter last came nearer
  double pressedAt_ = -1e9, lastRelease_ = -1e9;
  double hold_ = 0.3;  // how long the current press is held
  double pause_ = 0;   // how long it waits after a release before it may press again
  bool otherWasSwinging_ = false;
  /// The fighters' bodies and heads, looked at every frame.
  FighterLookup bodies_{bodyTag}, heads_{headTag};
};

}  // namespace ka
