/*
 * Keeps the latest way into the match scene in one process-wide value.
 */
#include "core/match_entry.h"

namespace ka {
namespace {
MatchEntry gEntry = MatchEntry::NewMatch;
}  // namespace

MatchEntry matchEntry() { return gEntry; }
void setMatchEntry(MatchEntry entry) { gEntry = entry; }

}  // namespace ka
