#!/usr/bin/env bash
# Sets up, builds and runs every test: once in a normal build, once under AddressSanitizer and
# UndefinedBehaviorSanitizer, with every warning an error; then short runs of the fuzz targets
# (30 seconds each), the soak (4 matches a mode, a 12-match rematch session) and the kill test
# (50 rounds); then the browser build in headless Chromium (scripts/web_test.sh), then the Debian
# package built, installed, run and removed (scripts/package_test.sh). Window tests run inside a
# virtual X display.
# --quick runs the normal build's tests only.
set -euo pipefail
cd "$(dirname "$0")/.."
run_tests() {
  local dir=$1
  (cd "$dir" && xvfb-run -a -s '-screen 0 1280x720x24' ctest --output-on-failure -j "$(nproc)" --timeout 600)
}
./scripts/build.sh --werror
run_tests build
if [ "${1:-}" != "--quick" ]; then
  ./scripts/build.sh --sanitize --werror
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_tests build-sanitize
  ./scripts/fuzz.sh 30
  ./scripts/soak.sh 4 12
  ./scripts/kill_test.sh 50
fi
if [ "${1:-}" != "--quick" ]; then
  ./scripts/web_test.sh
  ./scripts/package_test.sh
fi
