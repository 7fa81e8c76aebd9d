#!/usr/bin/env bash
# Configures and builds into build/ (or build-sanitize/ with --sanitize). Installs what is missing first.
# --werror makes every warning an error, as CI builds.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
dir=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
for arg in "$@"; do
  case "$arg" in
    --sanitize)
      dir=build-sanitize
      flags=(-DCMAKE_BUILD_TYPE=Debug -DKA_SANITIZE=ON -DKA_BENCH=OFF "${flags[@]:1}")
      ;;
    --werror) flags+=(-DKA_WERROR=ON) ;;
    *) echo "build.sh: unknown option '$arg'" >&2; exit 2 ;;
  esac
done
cmake -S . -B "$dir" "${flags[@]}" >/dev/null
cmake --build "$dir" -j "${KA_JOBS:-$(nproc)}"
