#!/usr/bin/env python3
"""Figures of bot matches from --trace files: upright share, turnovers, fist and foot touches on the
other head, and hops. Usage: match_stats.py TRACE.jsonl [...]"""
import json
import math
import sys

HEAD_R, FIST_R, FOOT_R = 2.3, 1.1, 0.9


def touches(frames, side, other, part, reach):
    count, touching = 0, False
    for f in frames:
        fs = f.get("fighters", {})
        if side not in fs or other not in fs or part not in fs[side] or "head" not in fs[other]:
            touching = False
            continue
        d = math.dist(fs[side][part], fs[other]["head"])
        now = d < HEAD_R + reach + 0.15
        count += now and not touching
        touching = now
    return count


def stats(path):
    frames = [json.loads(l) for l in open(path) if l.strip()]
    out = [f"{path}: {len(frames)} frames"]
    for side, other in (("red", "blue"), ("blue", "red")):
        rots = [f["fighters"][side]["body"][2] for f in frames if side in f.get("fighters", {})]
        if not rots:
            continue
        up = sum(abs(r) <= 60 for r in rots) / len(rots)
        turn = 0
        prev = False
        for r in rots:
            over = abs(r) > 180
            turn += over and not prev
            prev = over
        fists = touches(frames, side, other, "fist", FIST_R) + touches(frames, side, other, "backFist", FIST_R)
        feet = touches(frames, side, other, "foot", FOOT_R)
        out.append(f"  {side}: upright {up:.1%}, turnovers {turn}, fist touches {fists}, foot touches {feet}")
    return "\n".join(out)


for p in sys.argv[1:]:
    print(stats(p))
