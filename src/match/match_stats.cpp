#include "match/match_stats.h"

#include <cmath>

#include "core/game_state.h"
#include "core/match_entry.h"
#include "platform/engine/world.h"
#include "platform/physics/physics.h"

namespace ka {

namespace {

// The count of the match under way: it outlives the scenes of one match.
MatchStats::Count match_;
std::vector<MatchStats::Count> rounds_;
Side lastScorer_ = Side::Red;
int run_ = 0;

/// What a side has scored so far in the scene: its points in a timed match; in real mode the
/// lives the other side has lost (a round's start gives them back, which is no hit).
int scoredBy(Side s) {
  if (state::ads::crazyMode) return state::kickScore(s);
  return 3 - (s == Side::Red ? state::RealMode::rightLifes : state::RealMode::leftLifes);
}

int roundIndex() { return state::ads::crazyMode ? 0 : state::RealModeTextBlue::score + state::RealModeTextRed::score; }

}  // namespace

const MatchStats::Count& MatchStats::match() { return match_; }
const std::vector<MatchStats::Count>& MatchStats::rounds() { return rounds_; }

void MatchStats::onStart() {
  // A new match (from the menu, or a rematch from the winner screen or the pause panel) starts the
  // count again; a scene loaded within a match (the next round, a position reset) carries on.
  if (matchEntry() == MatchEntry::NewMatch) {
    match_ = {};
    rounds_.clear();
    run_ = 0;
  }
  for (Side s : {Side::Red, Side::Blue}) {
    scored_[s == Side::Red ? 0 : 1] = scoredBy(s);
    thrown_[s == Side::Red ? 0 : 1] = state::punchesThrown(s);
  }
}

bool MatchStats::down(float rotation) {
  // A body that has gone once round stands upright again.
  const float turned = std::remainder(rotation, 360.0f);
  return std::fabs(turned) > kDownDegrees;
}

void MatchStats::countHits(Side side, size_t round, int hits) {
  for (int i = 0; i < hits; ++i) {
    run_ = lastScorer_ == side && run_ > 0 ? run_ + 1 : 1;
    lastScorer_ = side;
    Sided& m = match_.of(side);
    m.hits += 1;
    m.longestRun = std::max(m.longestRun, run_);
    Sided& r = rounds_[round].of(side);
    r.hits += 1;
    r.longestRun = std::max(r.longestRun, run_);
  }
}

void MatchStats::onFrame() {
  if (stopped_) return;
  // The round the frame began in: the hit that ends a round counts in it, though the round wins
  // already say the next one.
  if (round_ < 0) round_ = roundIndex();
  const size_t round = size_t(round_);
  if (rounds_.size() <= round) rounds_.resize(round + 1);
  for (Side s : {Side::Red, Side::Blue}) {
    const size_t i = s == Side::Red ? 0 : 1;
    // Every punch thrown since the last frame: a press and a release within one frame, or a press
    // while the last punch is still out, each threw one.
    const int thrown = state::punchesThrown(s) - thrown_[i];
    if (thrown > 0) {
      match_.of(s).punches += thrown;
      rounds_[round].of(s).punches += thrown;
    }
    thrown_[i] = state::punchesThrown(s);
    const int scored = scoredBy(s);
    if (scored > scored_[i]) countHits(s, round, scored - scored_[i]);
    scored_[i] = scored;
    const GameObject* body = bodies_.in(engine(), s);
    const RigidBody* rb = body ? body->get<RigidBody>() : nullptr;
    if (body && down(rb ? rb->rotation() : body->transform().rotation())) {
      match_.of(s).secondsDown += clock().deltaTime();
      rounds_[round].of(s).secondsDown += clock().deltaTime();
    }
  }
  round_ = roundIndex();
  // The deciding hit is in; from the result on nothing more counts.
  if (state::resultDue()) stopped_ = true;
}

}  // namespace ka
