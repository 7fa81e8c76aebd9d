#!/usr/bin/env bash
# Plays many headless two-bot matches under AddressSanitizer and UndefinedBehaviorSanitizer (the
# build-sanitize/ build that scripts/test.sh makes): MATCHES_PER_MODE matches of each mode
# (default 20), seeds 1, 2, ... with the characters and the bots' level drawn from the seed, run
# side by side; then one long session that clicks `rematch` on every winner screen, REMATCHES
# matches long (default 100), its resident memory sampled from /proc while it plays.
# Prints crashes, sanitizer reports, timeouts and matches that never showed a result, each mode's
# figures and the session's memory at its start and end; fails on any of them.
#
#   scripts/soak.sh            20 matches a mode and a 100-match session
#   scripts/soak.sh 4 12       CI's short run
#   scripts/soak.sh 200 1000   a long soak
# SOAK_TIMEOUT (seconds, default 120 a match) bounds each run; the session gets that per match.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

per_mode=${1:-20}
rematches=${2:-100}
timeout_s=${SOAK_TIMEOUT:-120}
for n in "$per_mode" "$rematches" "$timeout_s"; do
  if ! [[ "$n" =~ ^[1-9][0-9]*$ ]]; then
    echo "soak.sh: usage: soak.sh [MATCHES_PER_MODE] [REMATCHES], whole numbers of at least 1 ('$n')" >&2
    exit 2
  fi
done

# The same configuration as scripts/test.sh's, so after it this builds nothing.
./scripts/build.sh --sanitize --werror >&2
game=$root/build-sanitize/knockabout

work=$(mktemp -d "${TMPDIR:-/tmp}/knockabout-soak.XXXXXX")
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# One match: its own save folder, output and status in work/NAME/. The status is the game's, 124
# for a run stopped at its time limit.
play_one() {
  local name=$1
  shift
  local dir=$work/$name
  mkdir -p "$dir/save"
  local rc=0
  timeout -k 5 "$timeout_s" "$game" --headless --bot both --players 2 --save-dir "$dir/save" --stats "$@" \
    >"$dir/out" 2>"$dir/err" </dev/null || rc=$?
  echo "$rc" >"$dir/rc"
}
export -f play_one
export work game timeout_s

levels=(easy normal hard)
modes=(crazy kick real)
jobs=()
for mode in "${modes[@]}"; do
  for seed in $(seq 1 "$per_mode"); do
    red=$(( seed % 6 + 1 ))
    blue=$(( (seed / 6) % 6 + 1 ))
    jobs+=("$mode-$seed --mode $mode --seed $seed --red $red --blue $blue --difficulty ${levels[seed % 3]}")
  done
done

ms_since() { echo $(( ($(date +%s%N) - $1) / 1000000 )); }
seconds_of() { printf '%d.%d' $(( $1 / 1000 )) $(( $1 % 1000 / 100 )); }
start=$(date +%s%N)
printf '%s\n' "${jobs[@]}" | xargs -d '\n' -P "${KA_JOBS:-$(nproc)}" -I{} bash -c 'play_one {}'
wall=$(ms_since "$start")

is_report() { grep -lE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|Undefined|Leak)' "$1" >/dev/null 2>&1; }

problems=0
report_run() {
  local name=$1 what=$2
  problems=$((problems + 1))
  echo "soak: $name: $what (seed and options in its name); standard error ends:"
  tail -25 "$work/$name/err" | sed 's/^/    /'
}
for mode in "${modes[@]}"; do
  crashes=0 reports=0 timeouts=0 unfinished=0 frames=0 peak=0
  for seed in $(seq 1 "$per_mode"); do
    name=$mode-$seed
    rc=$(cat "$work/$name/rc")
    if is_report "$work/$name/err"; then
      reports=$((reports + 1)); report_run "$name" "sanitizer report (exit $rc)"
    elif [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
      timeouts=$((timeouts + 1)); report_run "$name" "still running after $timeout_s s"
    elif [ "$rc" -ne 0 ]; then
      crashes=$((crashes + 1)); report_run "$name" "exit status $rc"
    elif ! grep -q $'^GamePlays\t1$' "$work/$name/save/store.txt" 2>/dev/null; then
      unfinished=$((unfinished + 1)); report_run "$name" "the match ended without its result being counted"
    fi
    stats=$(grep "^stats:" "$work/$name/out" | tail -1 || true)
    f=$(sed -n 's/.*frames=\([0-9]*\).*/\1/p' <<<"$stats")
    p=$(sed -n 's/.*peakRssKiB=\([0-9]*\).*/\1/p' <<<"$stats")
    frames=$((frames + ${f:-0}))
    if [ "${p:-0}" -gt "$peak" ]; then peak=$p; fi
  done
  printf 'soak: %-5s %4d matches, %d crashes, %d sanitizer reports, %d timeouts, %d unfinished; %d frames, peak RSS %d MiB\n' \
    "$mode" "$per_mode" "$crashes" "$reports" "$timeouts" "$unfinished" "$frames" "$((peak / 1024))"
done
echo "soak: the matches took $(seconds_of "$wall") s on $(nproc) cores"

# The long session: crazy matches of a fixed length, `rematch` clicked every half second (a click
# reaches a control only while it is shown, so only the winner screen's takes). ASan's quarantine
# of freed memory is kept small here, so the resident memory it samples is the game's own.
session=$work/session
mkdir -p "$session/save"
frames=$(( rematches * 1850 ))
for f in $(seq 60 30 "$frames"); do echo "$f click rematch"; done >"$session/input"
start=$(date +%s%N)
rc=0
ASAN_OPTIONS=$ASAN_OPTIONS:quarantine_size_mb=16 \
  timeout -k 5 $(( timeout_s * rematches )) "$game" --headless --bot both --players 2 --mode crazy --seed 1 \
  --save-dir "$session/save" --input "$session/input" --frames "$frames" --stats \
  >"$session/out" 2>"$session/err" </dev/null &
pid=$!
# The game is timeout's child. VmRSS every half second; the first sample after the first second
# is the start's.
game_pid=
samples=()
while kill -0 "$pid" 2>/dev/null; do
  [ -n "$game_pid" ] || game_pid=$(cut -d" " -f1 "/proc/$pid/task/$pid/children" 2>/dev/null || true)
  if [ -n "$game_pid" ]; then
    rss=$(sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$game_pid/status" 2>/dev/null || true)
    [ -n "$rss" ] && samples+=("$rss")
  fi
  sleep 0.5
done
wait "$pid" || rc=$?
wall=$(ms_since "$start")
played=$(sed -n 's/^GamePlays\t//p' "$session/save/store.txt" 2>/dev/null || true)
played=${played:-0}
first=0 last=0
if [ ${#samples[@]} -gt 0 ]; then
  first=${samples[2]:-${samples[0]}}
  last=${samples[-1]}
fi
peak=$(sed -n 's/.*peakRssKiB=\([0-9]*\).*/\1/p' "$session/out" | tail -1)
name=session
if is_report "$session/err"; then
  report_run "$name" "sanitizer report (exit $rc)"
elif [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
  report_run "$name" "still running after $(( timeout_s * rematches )) s"
elif [ "$rc" -ne 0 ]; then
  report_run "$name" "exit status $rc"
elif [ "$played" -lt $(( (rematches + 1) / 2 )) ]; then
  report_run "$name" "only $played matches played of about $rematches: rematch does not start the next one"
fi
echo "soak: rematch session: $played matches in $frames frames, $(seconds_of "$wall") s; RSS $((first / 1024)) MiB" \
  "at the start, $((last / 1024)) MiB at the end, peak $(( ${peak:-0} / 1024 )) MiB (${#samples[@]} samples)"

if [ "$problems" -gt 0 ]; then
  echo "soak: $problems runs failed"
  exit 1
fi
echo "soak: no crash, sanitizer report or timeout"
