#!/usr/bin/env bash
# Sets up, builds and runs every test, in stages: the C++ files' layout against .clang-format
# (format, scripts/format_check.sh); the normal build's tests (plain); the speed
# gate, ratios of costs measured in one process on a Release build (speed, bench/perf.py --check);
# the same tests under AddressSanitizer and UndefinedBehaviorSanitizer (sanitizers); short runs of
# the fuzz targets, 30 seconds each (fuzz); the soak, 4 matches a mode and a 12-match rematch session (soak); the kill
# test, 50 rounds (kill); the browser build in headless Chromium (browser, scripts/web_test.sh);
# the Debian package built, installed, run and removed (package, scripts/package_test.sh); and the
# README's two commands on a new Debian 12 machine (new-machine, scripts/new_machine_test.sh).
# Every warning is an error; window tests run inside a virtual X display.
#
# It ends with one line a stage: ran, failed, or skipped and why. It stops at the first stage
# that fails. KA_SKIP="STAGE ..." leaves the named stages out. Under CI (CI set), a stage that
# skips itself (a browser that cannot be installed, no root for the package) fails the run unless
# KA_SKIP names it.
#
#   ./scripts/test.sh          every stage
#   ./scripts/test.sh --quick  the plain stage only
set -euo pipefail
cd "$(dirname "$0")/.."

quick=no
case "${1:-}" in
  "") ;;
  --quick) quick=yes ;;
  *) echo "test.sh: unknown option '$1' (--quick runs the plain build's tests only)" >&2; exit 2 ;;
esac

# One virtual display for all the tests, which open windows side by side. -noreset keeps it up
# between them: without, it restarts whenever its last window closes, and a test that opens one
# in that moment finds no display.
run_tests() {
  local dir=$1
  (cd "$dir" && xvfb-run -a -s '-screen 0 1280x720x24 -noreset' ctest --output-on-failure -j "${KA_JOBS:-$(nproc)}" --timeout 600)
}
plain() {
  ./scripts/build.sh --werror
  run_tests build
}
sanitizers() {
  ./scripts/build.sh --sanitize --werror
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_tests build-sanitize
}

# Every stage's build folder is kept for the next run; together they take about 5 GiB, and the
# new machine's root (unpacked for its stage, removed after) about 3 more.
. scripts/lib.sh
if [ "$quick" = yes ]; then need_space test 2; else need_space test 8; fi

# The table, one line a stage, printed however the run ends.
table=()
unaccepted=()
note=$(mktemp)
print_table() {
  rm -f "$note"
  [ ${#table[@]} -gt 0 ] || return 0
  echo "test: ---- stages ----"
  printf 'test: %s\n' "${table[@]}"
}
trap print_table EXIT
is_named_in_skip() { [[ " ${KA_SKIP:-} " == *" $1 "* ]]; }

# stage NAME COMMAND...: runs one stage (with errexit of its own) and adds its line to the table.
stage() {
  local name=$1
  shift
  if [ "$quick" = yes ] && [ "$name" != plain ]; then
    table+=("$(printf '%-12s skipped (--quick)' "$name")")
    return 0
  fi
  if is_named_in_skip "$name"; then
    table+=("$(printf '%-12s skipped (KA_SKIP)' "$name")")
    return 0
  fi
  : >"$note"
  local started=$SECONDS rc=0
  set +e
  (set -e; KA_STAGE_NOTE=$note "$@")
  rc=$?
  set -e
  local took=$((SECONDS - started))
  if [ "$rc" -ne 0 ]; then
    table+=("$(printf '%-12s FAILED (exit %d after %d s)' "$name" "$rc" "$took")")
    exit "$rc"
  elif [ -s "$note" ]; then
    table+=("$(printf '%-12s skipped: %s' "$name" "$(head -1 "$note")")")
    [ -z "${CI:-}" ] || unaccepted+=("$name")
  else
    table+=("$(printf '%-12s ran (%d s)' "$name" "$took")")
  fi
}

stage format ./scripts/format_check.sh
stage plain plain
stage speed python3 bench/perf.py --check
stage sanitizers sanitizers
stage fuzz ./scripts/fuzz.sh 30
stage soak ./scripts/soak.sh 4 12
stage kill ./scripts/kill_test.sh 50
stage browser ./scripts/web_test.sh
stage package ./scripts/package_test.sh
stage new-machine ./scripts/new_machine_test.sh

if [ ${#unaccepted[@]} -gt 0 ]; then
  table+=("under CI a stage may be skipped only when KA_SKIP names it: ${unaccepted[*]} skipped")
  exit 1
fi
