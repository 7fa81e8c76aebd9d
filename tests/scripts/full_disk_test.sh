#!/usr/bin/env bash
# The save folder on a full disk: a 300 KB tmpfs filled to its last byte. A run that never gets
# room shows "PROGRESS NOT SAVED: disk full" and ends with status 3; a session of matches whose
# disk is freed while it plays ends with every match on disk. Needs root for the mount; without
# it (or where mounting is not allowed) it says so and passes.
set -euo pipefail
game=${KA_GAME:-$PWD/knockabout}  # CTest runs it in the build folder
if [ ! -x "$game" ]; then echo "full_disk_test: skipped, no game at $game"; exit 0; fi
if [ "$(id -u)" != 0 ]; then echo "full_disk_test: skipped, mounting a tmpfs needs root"; exit 0; fi
work=$(mktemp -d)
disk=$work/disk
mkdir "$disk"
if ! mount -t tmpfs -o size=300k knockabout-full-disk "$disk" 2>/dev/null; then
  rmdir "$disk"; rm -rf "$work"
  echo "full_disk_test: skipped, no tmpfs can be mounted here"
  exit 0
fi
trap 'umount "$disk"; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
fill() { dd if=/dev/zero of="$disk/fill" bs=4k 2>/dev/null || true; }

# 1. No room at all: the note is up in the last frame, the run says why and ends with status 3.
fill
status=0
"$game" --headless --mode crazy --players 1 --bot blue --seed 1 --frames 600 --save-dir "$disk/save" \
  --trace "$work/t.jsonl" >/dev/null 2>"$work/err1" || status=$?
[ "$status" = 3 ] || fail "a run that could not save ended with status $status, not 3"
grep -q "not saved (disk full)" "$work/err1" || fail "the run's end did not say why: $(cat "$work/err1")"
note=$(tail -n 1 "$work/t.jsonl" | python3 -c 'import json,sys; print(json.load(sys.stdin)["labels"].get("save-note", ""))')
[ "$note" = "PROGRESS NOT SAVED: disk full" ] || fail "the last frame's save-note is '$note'"

# 2. A session of five matches (rematch clicked every half second) whose disk is freed once its
#    first save has failed: the retries get through and every match is on disk.
rm -rf "$disk/save" "$disk/save.lock" "$disk/fill"
fill
for f in $(seq 60 30 9000); do echo "$f click rematch"; done >"$work/input"
"$game" --headless --mode crazy --players 1 --bot both --seed 2 --frames 9000 --input "$work/input" \
  --save-dir "$disk/save" >"$work/out2" 2>"$work/err2" &
pid=$!
for _ in $(seq 300); do grep -q "cannot save" "$work/err2" && break; sleep 0.1; done
grep -q "cannot save" "$work/err2" || fail "the first save on the full disk did not fail"
rm -f "$disk/fill"
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "the session ended with status $status: $(cat "$work/err2")"
played=$(grep -c "^GamePlays = " "$work/out2" || true)
stored=$(sed -n 's/^GamePlays\t//p' "$disk/save/store.txt" 2>/dev/null || true)
[ "$played" -ge 2 ] || fail "only $played matches were played"
[ "$stored" = "$played" ] || fail "store.txt holds GamePlays '$stored' after $played matches"
grep -q "again" "$work/err2" || fail "the run did not say that saving works again: $(cat "$work/err2")"

if [ "$failures" -gt 0 ]; then exit 1; fi
echo "full_disk_test: the note showed, status 3 without room, $played of $played matches kept once freed"
