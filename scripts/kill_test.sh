#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments while it saves, ROUNDS times (default 50), and
# checks after each kill that store.txt is the complete old file or a complete new one: every line
# `key<TAB>value` with a 32-bit decimal value, sorted, ending in a newline, no key that was there
# lost and no counter lowered, and never a file the game then keeps aside as damaged.
#
# The runs are one-player headless matches with the blue fighter played by the bot, which save at
# every punch that lands and at the result; all rounds share one save folder, so each starts from
# what the kill before left. The kill moments are drawn over the length of an uninterrupted run
# (every tenth round is one, to follow the disk's pace); KILL_TEST_SEED repeats a sequence of them
# (the seed is printed).
#
#   scripts/kill_test.sh         50 rounds, as CI runs it
#   scripts/kill_test.sh 2000    a long run
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-50}
if ! [[ "$rounds" =~ ^[1-9][0-9]*$ ]]; then
  echo "kill_test.sh: ROUNDS must be a whole number of at least 1, not '$rounds'" >&2
  exit 2
fi
# The same configuration as scripts/test.sh's plain build, so after it this builds nothing.
./scripts/build.sh --werror >&2

exec python3 - "$rounds" "$(pwd)/build/knockabout" <<'PY'
import os, random, re, shutil, signal, subprocess, sys, tempfile, time

rounds, game = int(sys.argv[1]), sys.argv[2]
seed = int(os.environ.get("KILL_TEST_SEED") or time.time_ns() % 1_000_000_007)
rng = random.Random(seed)
folder = tempfile.mkdtemp(prefix="knockabout-kill.")
store = os.path.join(folder, "store.txt")
VALUE = re.compile(rb"-?[0-9]+")


def parse(data):
    """The entries of a complete store file, or why it is not one."""
    if data and not data.endswith(b"\n"):
        return None, "it does not end with a newline (torn)"
    entries, last = {}, None
    for number, line in enumerate(data.split(b"\n")[:-1], 1):
        key, tab, value = line.partition(b"\t")
        if not tab or not key or b"\t" in value or not VALUE.fullmatch(value):
            return None, f"line {number} is not key<TAB>value: {line!r}"
        if not -2**31 <= int(value) < 2**31:
            return None, f"line {number} has a value past 32 bits: {line!r}"
        if last is not None and key <= last:
            return None, f"line {number} is out of order: {line!r}"
        try:
            key.decode("utf-8")
        except UnicodeDecodeError:
            return None, f"line {number} has a key that is not UTF-8: {line!r}"
        entries[key], last = int(value), key
    return entries, None


def read(path):
    with open(path, "rb") as f:
        return f.read()


def start(round_no):
    mode = ("crazy", "kick", "real")[round_no % 3]
    return subprocess.Popen(
        [game, "--headless", "--mode", mode, "--players", "1", "--bot", "blue",
         "--seed", str(round_no + 1), "--save-dir", folder],
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def damaged():
    return [n for n in os.listdir(folder) if ".damaged-" in n]


# Keys of the game's own and keys it does not know, which it must keep all the same.
first = b"GamePlays\t5\nPunches\t100\nkill-test-kept\t7\nzz-negative\t-3\n"
with open(store, "wb") as f:
    f.write(first)

# How long a run takes when nothing stops it: the kills fall anywhere in that span.
spans = []
for r in range(3):
    t = time.monotonic()
    p = start(r)
    _, err = p.communicate()
    spans.append(time.monotonic() - t)
    if p.returncode != 0:
        sys.exit(f"kill test: an uninterrupted run failed (exit {p.returncode}): {err.decode(errors='replace')}")
span = sorted(spans)[1]
kept, why = parse(read(store))
if kept is None or any(k not in kept or kept[k] < v for k, v in parse(first)[0].items()):
    print(f"kill test: uninterrupted runs did not keep the store's keys: {why or read(store)!r}")
    sys.exit(f"kill test: the save folder is kept in {folder}")
print(f"kill test: {rounds} rounds, seed {seed}, an uninterrupted run takes {span * 1000:.0f} ms", flush=True)

counts = {"old": 0, "new": 0, "mid-save": 0, "exited first": 0, "uninterrupted": 0}
failures = []
for r in range(rounds):
    before = read(store)
    old, _ = parse(before)
    p = start(r)
    began = time.monotonic()
    if r % 10 == 9:
        # Every tenth run goes uninterrupted: its length keeps the span of the kill moments to
        # the runs as they are now (a busy disk makes saves, and so runs, slower).
        p.wait()
        spans = (spans + [time.monotonic() - began])[-9:]
        span = sorted(spans)[len(spans) // 2]
        counts["uninterrupted"] += 1
    else:
        try:
            p.wait(timeout=rng.uniform(0, span))
            counts["exited first"] += 1
        except subprocess.TimeoutExpired:
            p.send_signal(signal.SIGKILL)
    _, err = p.communicate()
    if os.path.exists(store + ".tmp"):
        counts["mid-save"] += 1  # killed after the temporary file was made, before its rename
    problems = []
    if not os.path.exists(store):
        problems.append("store.txt is gone")
    else:
        after = read(store)
        new, why = parse(after)
        if after == before:
            counts["old"] += 1
        elif new is None:
            problems.append(f"store.txt is neither the old file nor a complete new one: {why}")
        else:
            counts["new"] += 1
            lost = sorted(k.decode() for k in old if k not in new)
            lowered = sorted(k.decode() for k in old if k in new and new[k] < old[k])
            if lost:
                problems.append(f"keys lost: {', '.join(lost)}")
            if lowered:
                problems.append(f"values lowered: {', '.join(lowered)}")
    if damaged() or b"damaged" in err:
        problems.append(f"the game kept a file aside as damaged: {damaged()} {err.decode(errors='replace')}")
    if problems:
        failures.append(f"round {r + 1}: " + "; ".join(problems))
        break  # the next round would start from the broken file

# The game starts cleanly from whatever the last kill left.
p = start(rounds)
_, err = p.communicate()
if p.returncode != 0 or damaged():
    failures.append(f"the run after the last kill failed (exit {p.returncode}, damaged {damaged()}): "
                    + err.decode(errors="replace"))

print(f"kill test: {counts['old']} rounds left the old file, {counts['new']} a new one; "
      f"{counts['mid-save']} killed mid-save (temporary file left), {counts['exited first']} ended before the kill, "
      f"{counts['uninterrupted']} not killed (timing runs); "
      f"{len(failures)} failures")
for f in failures:
    print("kill test: " + f)
if failures:
    print(f"kill test: the save folder is kept in {folder}")
    sys.exit(1)
shutil.rmtree(folder)
print("kill test: store always complete, nothing lost")
PY
