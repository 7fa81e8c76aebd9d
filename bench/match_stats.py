#!/usr/bin/env python3
"""Figures of bot matches from --trace files: upright share, turnovers, fist and foot touches on the
other head, time in the air, time in view, position resets, the result and the longest real-mode
round. Usage: match_stats.py TRACE.jsonl [...]  ("-" reads a trace from standard input, so a long
run need not be written out: knockabout ... --trace >(match_stats.py -))"""
import json
import math
import sys

HEAD_R, FIST_R, FOOT_R = 2.3, 1.1, 0.9
# The round bottom's radius (its centre, in the body's frame, is found from the height the body
# stands at in the first frame), and the top of the match camera's view (camera at y 9,
# orthographic half-height 17 on a 720-line screen).
BASE_R = 3.4
VIEW_TOP = 26.0
SIDES = (("red", "blue"), ("blue", "red"))


class Side:
    def __init__(self):
        self.frames = self.upright = self.airborne = self.in_view = 0
        self.turnovers = 0
        self.over = False
        self.peak = -math.inf
        self.stand = None
        self.touching = {"fist": False, "backFist": False, "foot": False}
        self.touches = {"fist": 0, "backFist": 0, "foot": 0}

    def add(self, me, other):
        x, y, rot = me["body"]
        if self.stand is None:
            self.stand = y
        self.frames += 1
        self.upright += abs(rot) <= 60
        over = abs(rot) > 180
        self.turnovers += over and not self.over
        self.over = over
        # Airborne: the lowest point of the round bottom clear of the floor.
        bottom = y + (BASE_R - self.stand) * math.cos(math.radians(rot)) - BASE_R
        self.airborne += bottom > 0.25
        self.in_view += me["head"][1] + HEAD_R <= VIEW_TOP
        self.peak = max(self.peak, y)
        for part, reach in (("fist", FIST_R), ("backFist", FIST_R), ("foot", FOOT_R)):
            now = part in me and "head" in other and math.dist(me[part], other["head"]) < HEAD_R + reach + 0.15
            self.touches[part] += now and not self.touching[part]
            self.touching[part] = now

    def figures(self):
        n = max(self.frames, 1)
        return {
            "upright": self.upright / n,
            "airborne": self.airborne / n,
            "inView": self.in_view / n,
            "peakLift": self.peak - (self.stand or 0),
            "turnovers": self.turnovers,
            "fistTouches": self.touches["fist"] + self.touches["backFist"],
            "footTouches": self.touches["foot"],
        }


def summarise(lines, watch=None):
    """The figures of one trace, from its lines; `watch`, if given, sees each parsed frame too."""
    sides = {"red": Side(), "blue": Side()}
    frames = reloads = 0
    reloaded = False
    winner = None
    last = {}
    real = False
    # A real-mode round ends when either side's round count goes up; its length is in real time, so
    # the referee's count and the round's caption are part of it.
    rounds, decided, round_start, time = [], 0, 0.0, 0.0
    for line in lines:
        if not line.strip():
            continue
        f = json.loads(line)
        if watch:
            watch(f)
        frames += 1
        time = f.get("realTime", time)
        fs = f.get("fighters", {})
        for side, other in SIDES:
            if side in fs and other in fs:
                sides[side].add(fs[side], fs[other])
        st = f.get("state", {})
        now = st.get("HUDController.reloaded") is True
        reloads += now and not reloaded
        reloaded = now
        real = st.get("ads.crazyMode") is False and st.get("ads.kickBoxing") is False
        total = st.get("RealModeTextBlue.score", 0) + st.get("RealModeTextRed.score", 0)
        if real and total > decided:
            rounds.append(time - round_start)
            decided, round_start = total, time
        labels = f.get("labels", {})
        if winner is None and "rematch-caption" in labels:
            titles = [v for k, v in labels.items() if k.startswith("TimeModeWhoIsWin") and k.endswith("-title")]
            winner = labels.get("winner") or (titles[0] if titles else "?")
        last = st
    if real and winner is None:
        rounds.append(time - round_start)  # the round still going when the run stopped
    return {
        "frames": frames,
        "winner": winner,
        "reloads": reloads,
        "points": {"blue": last.get("BlueKickScore.score", 0), "red": last.get("RedKickScore.score", 0)},
        "rounds": {"blue": last.get("RealModeTextBlue.score", 0), "red": last.get("RealModeTextRed.score", 0)},
        "longestRound": max(rounds, default=0.0),
        "roundLengths": rounds,
        "red": sides["red"].figures(),
        "blue": sides["blue"].figures(),
    }


def stats(path):
    if path == "-":
        s = summarise(sys.stdin)
    else:
        with open(path) as f:
            s = summarise(f)
    out = [f"{path}: {s['frames']} frames, result {s['winner']}, points blue {s['points']['blue']} red "
           f"{s['points']['red']}, rounds blue {s['rounds']['blue']} red {s['rounds']['red']}, longest round "
           f"{s['longestRound']:.1f} s, position resets {s['reloads']}"]
    for side in ("red", "blue"):
        g = s[side]
        out.append(f"  {side}: upright {g['upright']:.1%}, in the air {g['airborne']:.1%}, in view {g['inView']:.1%}, "
                   f"highest {g['peakLift']:.1f} above standing, turnovers {g['turnovers']}, fist touches {g['fistTouches']}, "
                   f"foot touches {g['footTouches']}")
    return "\n".join(out)


if __name__ == "__main__":
    for p in sys.argv[1:]:
        print(stats(p))
