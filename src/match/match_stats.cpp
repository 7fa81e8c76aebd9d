#include "match/match_stats.h"

#include <cmath>

#include "core/game_state.h"
#include "core/match_entry.h"
#include "platform/world.h"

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

int roundIndex() {
  return state::ads::crazyMode ? 0 : state::RealModeTextBlue::score + state::RealModeTextRed::score;
}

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
  for (Side s : {Side::Red, Side::Blue}) scored_[s == Side::Red ? 0 : 1] = scoredBy(s);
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
    // A punch is under way from the press: each start of one is a punch thrown.
    const bool swinging = state::itIsKick(s);
    if (swinging && !swinging_[i]) {
      ++match_.of(s).punches;
      ++rounds_[round].of(s).punches;
    }
    swinging_[i] = swinging;
    const int scored = scoredBy(s);
    if (scored > scored_[i]) countHits(s, round, scored - scored_[i]);
    scored_[i] = scored;
    const GameObject* body = bodies_.in(engine(), s);
    if (body && std::fabs(body->transform().rotation()) > kDownDegrees) {
      match_.of(s).secondsDown += clock().deltaTime();
      rounds_[round].of(s).secondsDown += clock().deltaTime();
    }
  }
  round_ = roundIndex();
  // The deciding hit is in; from the result on nothing more counts.
  if (state::resultDue()) stopped_ = true;
}

}  // namespace ka
