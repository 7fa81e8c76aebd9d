#!/usr/bin/env bash
# The layering check on small trees of its own: one laid out as its README's table says passes,
# and each way of breaking the table or the seam fails, naming the place.
set -euo pipefail
check=$(cd "$(dirname "$0")/../.." && pwd)/tools/check_layout.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A tree of three folders, lowest first: base, mid (on base), top (on mid, and so on base).
good() {
  rm -rf "$work/t"
  mkdir -p "$work/t/src/base" "$work/t/src/mid" "$work/t/src/top" "$work/t/src/platform/physics"
  cat >"$work/t/README.md" <<'TABLE'
| folder | may include |
|---|---|
| base | the standard library |
| platform/physics | base; Box2D only here |
| mid | base (and `base/b.h` only) |
| top | mid, platform/physics (and through them everything below) |
TABLE
  echo '#pragma once' >"$work/t/src/base/b.h"
  printf '#include <vector>\n#include "base/b.h"\n' >"$work/t/src/mid/m.h"
  printf '#include "mid/m.h"\n#include "base/b.h"\n#include "top/t.h"\n' >"$work/t/src/top/t.cpp"
  echo '#pragma once' >"$work/t/src/top/t.h"
  printf '#include <box2d/box2d.h>\n#include "base/b.h"\n' >"$work/t/src/platform/physics/physics.cpp"
}
expect_pass() {
  if ! python3 "$check" "$work/t/src" >"$work/out" 2>&1; then fail "$1: refused: $(cat "$work/out")"; fi
}
# expect_fail WHAT PATTERN: the check fails, and says PATTERN.
expect_fail() {
  if python3 "$check" "$work/t/src" >"$work/out" 2>&1; then fail "$1: passed"; return; fi
  grep -q -- "$2" "$work/out" || fail "$1: did not say '$2': $(cat "$work/out")"
}

good
expect_pass "the tree as its table says"

good; printf '#include "../top/t.h"\n' >>"$work/t/src/base/b.h"
expect_fail "an include up through .." 'base/b.h:2: "../top/t.h" names its header from src/'
good; printf '#include "../top/t.h"\n' >>"$work/t/src/base/b.h"
expect_fail "the edge that .. hides" "base includes top"

good; printf '#include "top/t.h"\n' >>"$work/t/src/mid/m.h"
expect_fail "an include up the table" "mid includes top, which the README's table does not let it: mid/m.h:3"

good; printf '#include "mid/m.h"\n' >>"$work/t/src/base/b.h"
expect_fail "a cycle" "include cycle between folders: base mid"

good; printf '#include "platform/physics/p.h"\n' >>"$work/t/src/mid/m.h"
expect_fail "a folder beside its row's" "mid includes platform/physics"

good; mkdir "$work/t/src/extra"; echo '#pragma once' >"$work/t/src/extra/x.h"
expect_fail "a folder with no row" "extra: a folder of src/ with no row"

good; printf '| gone | base |\n' >>"$work/t/README.md"
expect_fail "a row with no folder" "gone: a row of the README's layout table with no folder"

good; sed -i 's/^| base | the standard library |$/| base | mid |/' "$work/t/README.md"
expect_fail "a row on one below it" "base may include mid, which comes after it"

good; printf '#include <box2d/box2d.h>\n' >>"$work/t/src/top/t.cpp"
expect_fail "Box2D outside the bridge" "top/t.cpp:4: only the physics bridge"

good; printf '#include <SDL.h>\n' >>"$work/t/src/top/t.cpp"
expect_fail "SDL outside platform/sdl" "top/t.cpp:4: only platform/sdl/"

good; sed -i '/folder | may include/,$d' "$work/t/README.md"
expect_fail "no table" "no \"| folder | may include |\" table"

# And the game's own tree passes.
root=$(dirname "$(dirname "$check")")
python3 "$check" "$root/src" >"$work/out" 2>&1 || fail "the game's src/ is refused: $(cat "$work/out")"

if [ "$failures" != 0 ]; then exit 1; fi
echo "check_layout_test: all cases held"
