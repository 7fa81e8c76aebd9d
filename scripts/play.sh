#!/usr/bin/env bash
# Sets up, builds the game alone (the tests and the benchmark only come with ./scripts/test.sh)
# and starts it. Quiet when everything is built already; a failed build shows its output. Extra
# arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh >&2
dir=build
[ -f "$dir/CMakeCache.txt" ] || cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$dir.configure.log" 2>&1 ||
  { cat "$dir.configure.log" >&2; exit 1; }
# Nothing newer than the game since it was built: no build to ask make about (a second start
# reaches the window at once).
stale=yes
if [ -x "$dir/knockabout" ] && [ -f "$dir/knockabout-media.so" ]; then
  stale=$(find src CMakeLists.txt cmake -newer "$dir/knockabout" -print -quit)
fi
if [ -n "$stale" ] && ! cmake --build "$dir" --target knockabout -j "${KA_JOBS:-$(nproc)}" >"$dir/play-build.log" 2>&1; then
  cat "$dir/play-build.log" >&2
  exit 1
fi
exec ./build/knockabout "$@"
