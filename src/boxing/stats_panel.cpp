// The match stats: a table of both sides' punches, hits, accuracy, longest run and time down, and
// in real mode a line a round, in the winner screen's place when STATS is pressed.

#include "boxing/screen.h"

#include "boxing/result_layout.h"
#include "match/match_stats.h"
#include "platform/engine/world.h"
#include "platform/ui/ui.h"

namespace ka::content {

GameObject& buildStatsPanel(World& e, GameObject& ui) {
  e.create("MatchStats").add<MatchStats>();
  GameObject& stats = darkPanel(e, &ui, "MatchStatsPanel", kResultPanelSize, {0, 0});
  StatsReadout& readout = stats.add<StatsReadout>();
  LabelStyle heading = big(48, palette::kHeading);
  heading.fit = true;
  label(e, &stats, "stats-title", "MATCH STATS", {400, 64}, {0.5f, 1}, {0, -56}, heading);
  LabelStyle name = big(24, palette::kText);
  name.fit = true;
  LabelStyle red = big(34, palette::kRedCorner.shade(0.35f)), blue = big(34, palette::kBlueCorner.shade(0.4f));
  label(e, &stats, "stats-red", "RED", {110, 34}, {0.5f, 1}, {40, -112}, red);
  label(e, &stats, "stats-blue", "BLUE", {110, 34}, {0.5f, 1}, {150, -112}, blue);
  static const char* const kRows[] = {"PUNCHES", "HITS", "ACCURACY", "BEST RUN", "TIME DOWN"};
  for (int i = 0; i < 5; ++i) {
    const float y = -160.0f - i * 46;
    label(e, &stats, std::string("stats-name-") + std::to_string(i), kRows[i], {170, 40}, {0.5f, 1}, {-115, y}, name);
    StatsReadout::Row row;
    row.red =
        ref(label(e, &stats, std::string("stats-red-") + std::to_string(i), "", {110, 40}, {0.5f, 1}, {40, y}, red));
    row.blue =
        ref(label(e, &stats, std::string("stats-blue-") + std::to_string(i), "", {110, 40}, {0.5f, 1}, {150, y}, blue));
    readout.rows.push_back(row);
  }
  LabelStyle round = big(24, palette::kText);
  round.fit = true;
  for (int r = 0; r < 3; ++r)
    readout.roundLines.push_back(ref(label(e, &stats, "stats-round-" + std::to_string(r + 1), "", {410, 34}, {0.5f, 1},
                                           {0, -396.0f - r * 36}, round)));
  GameObject& close = button(e, &stats, "stats-close", "OK", {200, kTouchMin}, {0.5f, 0}, {0, 54}, kGreenButton);
  Ref<GameObject> panel = ref(stats);
  close.get<Button>()->onClick([panel] {
    if (GameObject* p = panel.get()) p->setActive(false);
  });
  return stats;
}

}  // namespace ka::content
