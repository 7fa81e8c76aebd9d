#!/usr/bin/env python3
"""A summary of one or more --trace files: frames, the final points and rounds, when a result was
first shown and what it said, and the log lines by how often they came.

Usage: tools/trace_stats.py TRACE.jsonl... ('-' reads standard input)
"""
import collections
import json
import sys


def summary(name, lines):
    frames = 0
    last = None
    result = None
    logs = collections.Counter()
    for raw in lines:
        if not raw.strip():
            continue
        o = json.loads(raw)
        frames += 1
        last = o
        for line in o.get("log", []):
            logs[line] += 1
        winner = o.get("labels", {}).get("winner")
        if winner and result is None:
            result = (o["frame"], o.get("gameTime", 0), winner)
    if last is None:
        return f"{name}: no frames"
    s = last.get("state", {})
    out = [f"{name}: {frames} frames, last frame {last['frame']}, game time {last.get('gameTime', 0):.2f} s"]
    out.append(f"  points blue {s.get('BlueKickScore.score')} red {s.get('RedKickScore.score')}; "
               f"rounds blue {s.get('RealModeTextBlue.score')} red {s.get('RealModeTextRed.score')}")
    out.append("  result: " + (f"'{result[2]}' first shown at frame {result[0]} ({result[1]:.2f} s)" if result else "none shown"))
    out.append(f"  log lines: {sum(logs.values())}, {len(logs)} different")
    for line, n in logs.most_common(10):
        out.append(f"    {n:>5}  {line}")
    return "\n".join(out)


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    for path in sys.argv[1:]:
        if path == "-":
            print(summary("stdin", sys.stdin))
        else:
            with open(path) as f:
                print(summary(path, f))
    return 0


if __name__ == "__main__":
    sys.exit(main())
