#!/usr/bin/env python3
"""How the computer's levels fare against scripted and watching players, how the characters fare
against each other, and what a match is like to play. Headless matches, many processes at once.

Usage:
  bench/levels.py [--build DIR] [--seeds N] [--modes crazy,kick,real] [--levels easy,normal,hard]
                  [--first-seed N] [--jobs N] [--strategies REGEX] [--reactions 0,150,250,350]
                  [--mirror] [--fun] [--characters] [--character-bots] [--fairness] [--traits]

The level tables (the default): blue is the player, red the computer at each level. Blue plays
  - a fixed rhythm from the grid hold {0.1, 0.2, 0.4, 0.6} s x rest {0.2, 0.4, 0.8, 1.2} s;
  - mashing (about 7.5 presses a second), idle, or random holds and rests;
  - the flutter: holds of 6, 12 or 18 frames with rests of 0 to 3 frames. A rest of 0 is a
    release and a press in the same frame: the input script keeps the order of the lines, so the
    release runs first (the limbs go back to guard, the punch ends) and the press starts a new
    punch with the other fist and a new hop, with no physics step between;
  - jittered rhythms: each hold and rest drawn afresh, +-50% around a rhythm of the grid;
  - bursts: 3 to 5 mashing presses, then a pause;
  - the patient player (--bot-style patient) at each of --reactions milliseconds.
The table gives the computer's (red) and the player's (blue) wins and the draws over N seeds a
cell, and the Targets row the figures the levels are held to. --mirror adds the computer against
itself (blue driven by --bot at the same level). --strategies keeps the rows whose name matches.

--fun adds, for every cell, what the matches were like: points per 30 s of real time, lead changes,
comebacks (the winner behind by 2 points, or a round, at some moment), the share of time a fighter
is tilted past 45 degrees, the match's length and in real mode the rounds' length, the share of time
and how often each side is exhausted, fist and foot touches on the other head, in kick mode the share
of points a foot scored (and each side's foot points and points a match); for each side how
often its presses with the other head in reach land, by what the other was doing (guard up,
swinging, back from a swing within READ_WINDOW), with the presses a match; and the share of landed
punches that tip their target past 45 degrees, with the time it takes to be back under 30 (its
mean, its longest, and the share that takes over 1.5 s).

--characters plays every pair of characters with the same fixed rhythm on both sides (two players,
both scripted, red's rhythm starting at a point of its cycle drawn from the seed); --character-bots
the same pairs with both sides the computer's bot at each of --levels. Characters are counted by
who they are: the ids name different characters on the two sides. Each prints the pairings, each
character's share of its matches and its worst pairing.
--fairness plays each character against itself, both sides the bot at each of --levels: blue's
share of the decided matches with a 95% interval (Wilson), per mode. Each character has seeds of its
own (the bots' presses follow the seed), so the "all" row's matches are all different fights.
--traits plays the pairings of --character-bots and gives each character's own figures: the peak
tilt its landed punches give (HARD PUNCHER), the peak tilt it takes from one (HEAVY, STEADY), the
time a knocked fighter takes to be back under 30 degrees (FAST RECOVERY), its hops' height (HIGH
HOP) and their closing speed (QUICK HOP).
"""
import argparse
import concurrent.futures
import itertools
import json
import math
import os
import random
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import match_stats  # noqa: E402

HOLDS = (0.1, 0.2, 0.4, 0.6)
RESTS = (0.2, 0.4, 0.8, 1.2)
FLUTTER_HOLDS = (6, 12, 18)  # frames
FLUTTER_RESTS = (0, 1, 2, 3)  # frames
JITTERED = ((0.1, 0.2), (0.2, 0.4), (0.4, 0.4), (0.6, 0.8))
BURST_PAUSES = (0.5, 1.0)
MASH = 4  # frames a mashing press is held, and rested
FPS = 60
SCRIPT_FRAMES = 40000  # long enough for a real-mode match
TILT = 45
READS = ("guard", "counter", "punish")
READ_WINDOW = 0.3  # s: a press this soon after the other fighter let go punishes the release
REACH = 10.0  # body to the other head, across: a press further off is a hop, not a punch thrown

# Which character each id names on each side, as the match scene spawns them
# (HUDController::redTemplate and blueTemplate).
RED_IDS = {1: "Santa", 2: "Girl", 3: "Footballer", 4: "Latina Girl", 5: "Street Boxer", 6: "Brazilian"}
BLUE_IDS = {1: "Girl", 2: "Street Boxer", 3: "Footballer", 4: "Latina Girl", 5: "Santa", 6: "Brazilian"}
NAMES = sorted(RED_IDS.values())
RED_ID_OF = {n: i for i, n in RED_IDS.items()}
BLUE_ID_OF = {n: i for i, n in BLUE_IDS.items()}


def presses(control, steps, start=30):
    """Press-release lines for a control from (hold, rest) pairs in frames. A rest of 0 puts the
    next press in the release's frame, after it."""
    lines, frame = [], start
    for hold, rest in steps:
        if frame >= SCRIPT_FRAMES:
            break
        lines.append(f"{frame} press {control}")
        frame += max(1, hold)
        lines.append(f"{frame} release {control}")
        frame += max(0, rest)
    return lines


def forever(pair):
    while True:
        yield pair


def seconds(steps):
    """(hold, rest) pairs in seconds to frames; every hold and rest at least a frame."""
    for h, r in steps:
        yield max(1, round(h * FPS)), max(1, round(r * FPS))


def rhythm(control, hold, rest, start=30, jitter=None):
    """Press-release lines for a control: hold and rest in seconds (or drawn by `jitter`)."""
    steps = (jitter() for _ in itertools.count()) if jitter else forever((hold, rest))
    return presses(control, seconds(steps), start)


def bursts(rng, pause):
    """3 to 5 mashing presses, then `pause` seconds, over and over."""
    while True:
        n = rng.randint(3, 5)
        for i in range(n):
            yield MASH, MASH if i < n - 1 else round(pause * FPS)


class Strategy:
    """How blue plays: a script of its presses for a seed, or options that drive it."""

    def __init__(self, name, script=None, extra=()):
        self.name, self.script, self.extra = name, script, list(extra)

    def lines(self, seed):
        return self.script(seed) if self.script else []


def drawn(name, seed):
    """The generator of a strategy's own draws for a seed."""
    return random.Random(f"{name}/{seed}")


def jittered(name, h, r):
    def script(seed):
        rng = drawn(name, seed)
        return rhythm("blue-punch", 0, 0, jitter=lambda: (rng.uniform(0.5 * h, 1.5 * h), rng.uniform(0.5 * r, 1.5 * r)))
    return Strategy(name, script)


def random_script(seed):
    # Seeded as it always was, so the row keeps its figures.
    rng = random.Random(seed * 7919)
    return rhythm("blue-punch", 0, 0, jitter=lambda: (rng.uniform(0.05, 0.6), rng.uniform(0.05, 1.0)))


def strategies(reactions):
    out = [Strategy(f"hold {h} rest {r}", lambda seed, h=h, r=r: rhythm("blue-punch", h, r))
           for h, r in itertools.product(HOLDS, RESTS)]
    out.append(Strategy("mashing", lambda seed: presses("blue-punch", forever((MASH, MASH)))))
    out.append(Strategy("idle"))
    out.append(Strategy("random", random_script))
    for h, r in itertools.product(FLUTTER_HOLDS, FLUTTER_RESTS):
        out.append(Strategy(f"flutter {h}f rest {r}f", lambda seed, h=h, r=r: presses("blue-punch", forever((h, r)))))
    for h, r in JITTERED:
        out.append(jittered(f"jitter {h} rest {r}", h, r))
    for p in BURST_PAUSES:
        name = f"bursts pause {p}"
        out.append(Strategy(name, lambda seed, p=p, name=name: presses("blue-punch", bursts(drawn(name, seed), p))))
    for ms in reactions:
        out.append(Strategy(f"patient {ms} ms", extra=["--bot", "blue", "--bot-style", "patient", "--reaction-ms", str(ms)]))
    return out


def winner(last):
    """'blue', 'red', 'draw' or 'none', from the last trace line's labels."""
    texts = " ".join(str(v) for v in last.get("labels", {}).values())
    if "BLUE WINS" in texts:
        return "blue"
    if "RED WINS" in texts:
        return "red"
    if "DRAW" in texts or "Nicya" in texts:
        return "draw"
    return "none"


class Watch:
    """What match_stats does not count: tilt, exhaustion, the lead, up to the result."""

    def __init__(self):
        self.frames = 0
        self.tilted = {"red": 0, "blue": 0}
        self.spent = {"red": 0, "blue": 0}
        self.spells = {"red": 0, "blue": 0}
        self.was_spent = {"red": False, "blue": False}
        self.leader = 0
        self.lead_changes = 0
        self.worst = {"red": 0, "blue": 0}  # each side's deepest deficit
        self.ended = None  # real time when the result was first shown
        self.last = {}
        # Reading: each press with the other head in reach, by what the other fighter was doing
        # (guard up, swinging, back from a swing within READ_WINDOW s) and whether it landed.
        self.thrown = {(side, k): 0 for side in ("red", "blue") for k in READS}
        self.landed = {(side, k): 0 for side in ("red", "blue") for k in READS}
        self.pending = {"red": None, "blue": None}
        self.kick = {"red": False, "blue": False}
        self.released = {"red": -9.0, "blue": -9.0}
        self.hits = {"red": 0, "blue": 0}
        self.lives = None
        # Knock-downs: scoring hits after which the hit fighter tilts past TILT within 1 s, and
        # how long it then takes to be back under 30 degrees.
        self.watching = []  # (side hit, time of the hit, time it went past TILT or None)
        self.knocks = 0
        self.scored = 0
        self.by_foot = 0
        self.scored_by = {"red": 0, "blue": 0}
        self.by_foot_of = {"red": 0, "blue": 0}
        self.hits_seen = {"red": 0, "blue": 0}  # the hits already looked at
        self.rise_times = []
        # What each side's trait shows in: the tilt it took from each landed punch (its peak within
        # a second) and the tilt it gave, how long a knocked fighter took to be back under 30
        # degrees, each hop's height and its speed towards the other.
        self.took = {"red": [], "blue": []}
        self.gave = {"red": [], "blue": []}
        self.rose = {"red": [], "blue": []}
        self.hop = {"red": None, "blue": None}  # [peak y, x at take-off, time at take-off]
        self.stand = {}
        self.hops = {"red": [], "blue": []}
        self.closing = {"red": [], "blue": []}
        self.pressed = {"red": -9.0, "blue": -9.0}

    def __call__(self, f):
        self.last = f
        if self.ended is not None:
            return
        if "rematch-caption" in f.get("labels", {}):
            self.ended = f.get("realTime", 0.0)
            return
        st = f.get("state", {})
        self.frames += 1
        for side, button in (("red", "RedButton"), ("blue", "BlueButton")):
            body = f.get("fighters", {}).get(side, {}).get("body")
            self.tilted[side] += bool(body) and abs(body[2]) > TILT
            spent = st.get(f"{button}.canPunch") is False
            self.spent[side] += spent
            self.spells[side] += spent and not self.was_spent[side]
            self.was_spent[side] = spent
        real = st.get("ads.crazyMode") is False and st.get("ads.kickBoxing") is False
        if real:
            blue, red = st.get("RealModeTextBlue.score", 0), st.get("RealModeTextRed.score", 0)
        else:
            blue, red = st.get("BlueKickScore.score", 0), st.get("RedKickScore.score", 0)
        self.read(f, st, real, blue, red)
        lead = (blue > red) - (blue < red)
        if lead and lead != self.leader:
            self.lead_changes += self.leader != 0
            self.leader = lead
        self.worst["blue"] = max(self.worst["blue"], red - blue)
        self.worst["red"] = max(self.worst["red"], blue - red)


    def read(self, f, st, real, blue, red):
        t = f.get("realTime", 0.0)
        fs = f.get("fighters", {})
        if real:  # a hit takes a life of the other side: red's are leftLifes
            lives = {"red": st.get("RealMode.leftLifes", 0), "blue": st.get("RealMode.rightLifes", 0)}
            if self.lives:
                for side, o in (("red", "blue"), ("blue", "red")):
                    self.hits[side] += max(0, self.lives[o] - lives[o])
            self.lives = lives
        else:
            self.hits = {"red": red, "blue": blue}
        hits_now = dict(self.hits)
        for side, o in (("red", "blue"), ("blue", "red")):
            kick = bool(st.get(f"{'RedButton' if side == 'red' else 'BlueButton'}.itIsKick"))
            p = self.pending[side]
            if p and (not kick or hits_now[side] > p[1]):
                self.landed[(side, p[0])] += hits_now[side] > p[1]
                self.pending[side] = None
            if kick and not self.kick[side]:
                self.pressed[side] = t
                me, him = fs.get(side, {}), fs.get(o, {})
                if me.get("body") and him.get("head") and abs(me["body"][0] - him["head"][0]) <= REACH:
                    okick = bool(st.get(f"{'RedButton' if o == 'red' else 'BlueButton'}.itIsKick"))
                    kind = "counter" if okick else "punish" if t - self.released[o] <= READ_WINDOW else "guard"
                    self.thrown[(side, kind)] += 1
                    self.pending[side] = (kind, hits_now[side])
            if self.kick[side] and not kick:
                self.released[side] = t
            self.kick[side] = kick
        # Knock-downs, and which limb scored: the one nearest the other head.
        for side, o in (("red", "blue"), ("blue", "red")):
            if hits_now[side] > self.hits_seen[side]:
                self.scored += hits_now[side] - self.hits_seen[side]
                self.scored_by[side] += hits_now[side] - self.hits_seen[side]
                self.watching.append([o, t, None, 0.0, side])
                me, head = fs.get(side, {}), fs.get(o, {}).get("head")
                if head and "foot" in me:
                    near = lambda part: math.dist(me[part], head) if part in me else 1e9
                    foot = near("foot") < min(near("fist"), near("backFist"))
                    self.by_foot += foot
                    self.by_foot_of[side] += foot
            self.hits_seen[side] = hits_now[side]
        still = []
        for w in self.watching:
            body = fs.get(w[0], {}).get("body")
            tilt = abs(body[2]) if body else 0
            w[3] = max(w[3], tilt)
            if t - w[1] > 1.0 and w[1] >= 0:
                self.took[w[0]].append(w[3])
                self.gave[w[4]].append(w[3])
                w[1] = -1  # its peak is counted; it may still be waiting to rise
            if w[2] is None:
                if tilt > TILT:
                    w[2] = t
                    self.knocks += 1
                elif w[1] < 0:
                    continue
            elif tilt < 30:
                self.rise_times.append(t - w[2])
                self.rose[w[0]].append(t - w[2])
                if w[1] >= 0:
                    self.took[w[0]].append(w[3])
                    self.gave[w[4]].append(w[3])
                continue
            still.append(w)
        self.watching = still
        # Hops: from leaving the floor to landing, upright.
        for side, o in (("red", "blue"), ("blue", "red")):
            body, other = fs.get(side, {}).get("body"), fs.get(o, {}).get("body")
            if not body or not other:
                continue
            self.stand.setdefault(side, body[1])
            h = self.hop[side]
            up = body[1] > self.stand[side] + 0.3 and abs(body[2]) < 30
            if up and h is None:
                # A hop of a press (a knock lifts a fighter too).
                self.hop[side] = [body[1], body[0], t] if t - self.pressed[side] < 0.15 else False
            elif h is False:
                if not up:
                    self.hop[side] = None
            elif up:
                h[0] = max(h[0], body[1])
                if len(h) == 3 and t - h[2] >= 0.1:  # its speed off the floor, before it meets anything
                    h.append((1 if side == "red" else -1) * (body[0] - h[1]) / (t - h[2]))
            elif h:
                self.hop[side] = None
                if len(h) == 4:
                    self.hops[side].append(h[0] - self.stand[side])
                    self.closing[side].append(h[3])


def figures(lines):
    watch = Watch()
    s = match_stats.summarise(lines, watch)
    won = winner(watch.last)
    real = s["rounds"]["blue"] + s["rounds"]["red"] > 0
    length = watch.ended if watch.ended is not None else watch.last.get("realTime", 0.0)
    n = max(1, watch.frames)
    return {
        "winner": won,
        "length": length,
        "points": s["points"]["blue"] + s["points"]["red"],
        "leadChanges": watch.lead_changes,
        "comeback": won in ("red", "blue") and watch.worst[won] >= (1 if real else 2),
        "tilted": {side: watch.tilted[side] / n for side in ("red", "blue")},
        "spent": {side: watch.spent[side] / n for side in ("red", "blue")},
        "spells": dict(watch.spells),
        "rounds": s["roundLengths"] if real else [],
        "fist": {side: s[side]["fistTouches"] for side in ("red", "blue")},
        "foot": {side: s[side]["footTouches"] for side in ("red", "blue")},
        "thrown": watch.thrown, "landed": watch.landed,
        "knocks": watch.knocks, "scored": watch.scored, "rise": watch.rise_times, "byFoot": watch.by_foot,
        "scoredBy": watch.scored_by, "byFootOf": watch.by_foot_of,
        "took": watch.took, "gave": watch.gave, "rose": watch.rose, "hops": watch.hops, "closing": watch.closing,
    }


def script_lines(script, seed):
    """The input lines a job names: made where the match runs, so that thousands of queued jobs
    hold a name each rather than their scripts."""
    if script == "same rhythm":
        return same_rhythm(seed)
    if script:
        return strategy_named(script).lines(seed)
    return []


_strategies = {}


def strategy_named(name):
    if not _strategies:
        _strategies.update((s.name, s) for s in strategies([]))
    return _strategies[name]


def play(game, mode, seed, script, extra):
    """One headless match: its figures (see `figures`)."""
    script_lines_ = script_lines(script, seed)
    with tempfile.TemporaryDirectory(dir="/dev/shm" if os.path.isdir("/dev/shm") else None) as d:
        script = os.path.join(d, "in.txt")
        with open(script, "w") as f:
            f.write("\n".join(script_lines_) + "\n")
        trace = os.path.join(d, "t.jsonl")
        cmd = [game, "--headless", "--mode", mode, "--seed", str(seed), "--save-dir", os.path.join(d, "s"),
               "--trace", trace] + extra
        if script_lines_:
            cmd += ["--input", script]
        subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        with open(trace) as f:
            return figures(f)


def run(pool, jobs):
    """jobs: {key: [(game, mode, seed, lines, extra), ...]} -> {key: [figures, ...]}"""
    futures = {pool.submit(play, *job): key for key, js in jobs.items() for job in js}
    results = {key: [] for key in jobs}
    for fut in concurrent.futures.as_completed(futures):
        results[futures[fut]].append(fut.result())
    return results


def seeds(args):
    return range(args.first_seed, args.first_seed + args.seeds)


def count(rs, who):
    if who == "draw":
        return sum(r["winner"] in ("draw", "none") for r in rs)
    return sum(r["winner"] == who for r in rs)


def wilson(k, n, z=1.96):
    """The 95% interval of a share k/n."""
    if n == 0:
        return 0.0, 1.0
    p = k / n
    mid = (p + z * z / (2 * n)) / (1 + z * z / n)
    half = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n)
    return max(0.0, mid - half), min(1.0, mid + half)


def mean(xs):
    xs = list(xs)
    return sum(xs) / len(xs) if xs else 0.0


def fun_line(rs):
    """A cell's matches as a player meets them, in one line."""
    length = mean(r["length"] for r in rs)
    rate = mean(30 * r["points"] / r["length"] for r in rs if r["length"] > 0)
    rounds = [x for r in rs for x in r["rounds"]]
    parts = [f"{mean(r['points'] for r in rs):5.1f} pts ({rate:4.1f}/30s)" if not rounds else
             f"{mean(len(r['rounds']) for r in rs):3.1f} rounds",
             f"lead changes {mean(r['leadChanges'] for r in rs):4.1f}",
             f"comebacks {mean(r['comeback'] for r in rs):4.0%}",
             f"tilted>{TILT} r {mean(r['tilted']['red'] for r in rs):4.0%} b {mean(r['tilted']['blue'] for r in rs):4.0%}",
             f"match {length:5.1f} s"]
    if rounds:
        parts.append(f"round {mean(rounds):4.1f} s (max {max(rounds):4.1f})")
        parts.append(f"exhausted r {mean(r['spent']['red'] for r in rs):4.0%} x{mean(r['spells']['red'] for r in rs):.1f}"
                     f" b {mean(r['spent']['blue'] for r in rs):4.0%} x{mean(r['spells']['blue'] for r in rs):.1f}")
    parts.append(f"fist r {mean(r['fist']['red'] for r in rs):4.1f} b {mean(r['fist']['blue'] for r in rs):4.1f}")
    for side in ("blue", "red"):
        lands = []
        for k in READS:
            n = sum(r["thrown"][(side, k)] for r in rs)
            lands.append(f"{k} {sum(r['landed'][(side, k)] for r in rs) / n:3.0%} of {n / len(rs):.0f}" if n else f"{k} -")
        parts.append(f"{side[0]} lands " + " ".join(lands))
    scored = sum(r["scored"] for r in rs)
    rise = [x for r in rs for x in r["rise"]]
    if any(r["byFoot"] for r in rs):
        parts.append(f"points by foot {sum(r['byFoot'] for r in rs) / max(1, scored):3.0%}")
        of = {side: (sum(r["byFootOf"][side] for r in rs), sum(r["scoredBy"][side] for r in rs)) for side in ("red", "blue")}
        parts.append(f"(r {of['red'][0] / len(rs):.1f} of {of['red'][1] / len(rs):.1f}, "
                     f"b {of['blue'][0] / len(rs):.1f} of {of['blue'][1] / len(rs):.1f} a match)")
    parts.append(f"knocked past {TILT} {sum(r['knocks'] for r in rs) / max(1, scored):3.0%} of {scored} hits"
                 + (f", up in {mean(rise):.2f} s (max {max(rise):.2f}, {sum(x > 1.5 for x in rise) / len(rise):.1%} over 1.5)"
                    if rise else ""))
    if any(r["foot"]["red"] or r["foot"]["blue"] for r in rs):
        parts.append(f"foot r {mean(r['foot']['red'] for r in rs):4.1f} b {mean(r['foot']['blue'] for r in rs):4.1f}")
    return ", ".join(parts)


def level_tables(args, pool):
    strats = [s for s in strategies(args.reactions) if re.search(args.strategies, s.name)]
    names = [s.name for s in strats] + (["mirror (blue: --bot)"] if args.mirror else [])
    jobs = {}
    for mode, level in itertools.product(args.modes, args.levels):
        base = ["--players", "1", "--difficulty", level]
        for s in strats:
            name = s.name if s.script else ""
            jobs[(mode, level, s.name)] = [(args.game, mode, seed, name, base + s.extra) for seed in seeds(args)]
        if args.mirror:
            jobs[(mode, level, names[-1])] = [(args.game, mode, seed, "", base + ["--bot", "blue"]) for seed in seeds(args)]
    results = run(pool, jobs)
    for mode in args.modes:
        print(f"\n{mode}: the computer's wins (red) of {args.seeds} a cell, blue's wins, draws; blue's share of wins")
        width = max(len(n) for n in names)
        print(" " * width + "".join(f"  {lv:>24}" for lv in args.levels))
        for name in names:
            row = ""
            for level in args.levels:
                r = results[(mode, level, name)]
                row += f"  {count(r, 'red'):>4} red {count(r, 'blue'):>3} bl {count(r, 'draw'):>2} {count(r, 'blue') / len(r):4.0%}"
            print(name.ljust(width) + row)
        targets(args, mode, results, [s.name for s in strats])
        if args.fun:
            for level in args.levels:
                print(f"  {mode} at {level}, what the matches were like:")
                for name in names:
                    print(f"    {name.ljust(width)}  {fun_line(results[(mode, level, name)])}")


def targets(args, mode, results, names):
    grid = [n for n in names if n.startswith("hold")]
    if not grid or "idle" not in names or "mashing" not in names:
        return
    print("targets:")
    for level in args.levels:
        share = lambda n: count(results[(mode, level, n)], "red") / len(results[(mode, level, n)])
        best = min(grid, key=share)
        rest = [share(n) for n in grid if n != best]
        line = (f"  {level:>6}: vs idle {share('idle'):.0%}, vs mashing {share('mashing'):.0%}, "
                f"vs the best rhythm ({best}) {share(best):.0%}, vs the rest of the grid {mean(rest):.0%}")
        others = [n for n in names if not n.startswith("hold") and n not in ("idle", "mashing")]
        if others:
            worst = min(others, key=share)
            line += f", vs the best other pattern ({worst}) {share(worst):.0%}"
        print(line)


def pairing_jobs(args, script, extra):
    """Every pair of characters by name, in each mode, with this script and these options."""
    jobs = {}
    for mode, red, blue in itertools.product(args.modes, NAMES, NAMES):
        ids = ["--players", "2", "--red", str(RED_ID_OF[red]), "--blue", str(BLUE_ID_OF[blue])]
        jobs[(mode, red, blue)] = [(args.game, mode, seed, script, ids + extra) for seed in seeds(args)]
    return jobs


def same_rhythm(seed):
    # The same rhythm, each side starting at its own point of it (drawn from the seed): pressed in
    # the very same frames, the two sides' fixed order would decide matches.
    phase = random.Random(seed).randrange(0, round(0.8 * FPS))
    lines = rhythm("blue-punch", 0.4, 0.4) + rhythm("red-punch", 0.4, 0.4, start=30 + phase)
    lines.sort(key=lambda l: int(l.split()[0]))
    return lines


def print_pairings(args, mode, results, what):
    n = args.seeds
    print(f"\n{mode}: {what}; blue's wins / red's wins of {n}, rows red, columns blue")
    width = max(len(c) for c in NAMES)
    print(" " * (width + 2) + " ".join(f"{c[:9]:>9}" for c in NAMES))
    for red in NAMES:
        cells = [f"{count(results[(mode, red, blue)], 'blue'):>4}/{count(results[(mode, red, blue)], 'red'):<4}" for blue in NAMES]
        print(f"  {red.ljust(width)} " + " ".join(cells))
    # Each character over all its matches, as either side: what a player choosing it gets.
    for c in NAMES:
        won = played = 0
        worst = None
        for other in NAMES:
            as_red, as_blue = results[(mode, c, other)], results[(mode, other, c)]
            if other == c:  # both sides are c: every decided match is one of its wins
                won, played = won + count(as_red, "red") + count(as_red, "blue"), played + 2 * len(as_red)
                continue
            w, p = count(as_red, "red") + count(as_blue, "blue"), len(as_red) + len(as_blue)
            won, played = won + w, played + p
            if worst is None or w / p < worst[1]:
                worst = (other, w / p, w, p)
        print(f"  {c.ljust(width)} wins {won / played:4.0%} of its {played} matches (a draw is no win); "
              f"worst pairing: vs {worst[0]} {worst[1]:.0%} ({worst[2]} of {worst[3]})")


def character_table(args, pool):
    results = run(pool, pairing_jobs(args, "same rhythm", []))
    for mode in args.modes:
        print_pairings(args, mode, results, "both sides hold 0.4 rest 0.4")


def character_bots_table(args, pool):
    for level in args.levels:
        results = run(pool, pairing_jobs(args, "", ["--bot", "both", "--difficulty", level]))
        for mode in args.modes:
            print_pairings(args, mode, results, f"both sides the {level} bot")
            if args.fun:
                for red, blue in itertools.product(NAMES, NAMES):
                    print(f"    {red} v {blue}: {fun_line(results[(mode, red, blue)])}")


def traits_table(args, pool):
    """Each character's own figures over every pairing, both sides the bot at each level."""
    for level in args.levels:
        results = run(pool, pairing_jobs(args, "", ["--bot", "both", "--difficulty", level]))
        for mode in args.modes:
            print(f"\n{mode}, both sides the {level} bot: each character's figures over all its matches")
            print(f"  {'':12} {'knock it gives':>15} {'tilt it takes':>14} {'time to rise':>13} "
                  f"{'hop height':>11} {'closing speed':>14}")
            for c in NAMES:
                mine = [(r, "red") for o in NAMES for r in results[(mode, c, o)]] + \
                       [(r, "blue") for o in NAMES for r in results[(mode, o, c)]]
                pick = lambda key: [x for r, side in mine for x in r[key][side]]
                print(f"  {c:12} {mean(pick('gave')):13.1f} d {mean(pick('took')):12.1f} d "
                      f"{mean(pick('rose')):11.2f} s {mean(pick('hops')):11.2f} {mean(pick('closing')):12.1f} /s")


def fairness_table(args, pool):
    jobs = {}
    for mode, level, c in itertools.product(args.modes, args.levels, NAMES):
        extra = ["--players", "2", "--red", str(RED_ID_OF[c]), "--blue", str(BLUE_ID_OF[c]), "--bot", "both",
                 "--difficulty", level]
        # Each character its own seeds: the bots' presses follow the seed, so with the same seeds the
        # six rows would replay one set of timings and "all" would count each of them six times.
        jobs[(mode, level, c)] = [(args.game, mode, seed + 100000 * NAMES.index(c), "", extra) for seed in seeds(args)]
    results = run(pool, jobs)
    width = max(len(c) for c in NAMES)
    for mode in args.modes:
        print(f"\n{mode}: the same character on both sides, both the bot; blue's share of decided matches [95%], draws, of {args.seeds}")
        print(" " * (width + 2) + "".join(f"  {lv:>22}" for lv in args.levels))
        for c in NAMES + ["all"]:
            row = ""
            for level in args.levels:
                rs = [r for x in NAMES for r in results[(mode, level, x)]] if c == "all" else results[(mode, level, c)]
                b, red = count(rs, "blue"), count(rs, "red")
                lo, hi = wilson(b, b + red)
                row += f"  {b / max(1, b + red):4.0%} [{lo:3.0%}-{hi:4.0%}] {count(rs, 'draw'):>3}d"
            print(f"  {c.ljust(width)}" + row)
        if args.fun:
            for level in args.levels:
                rs = [r for x in NAMES for r in results[(mode, level, x)]]
                print(f"    all at {level}: {fun_line(rs)}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--modes", default="crazy,kick,real")
    ap.add_argument("--levels", default="easy,normal,hard")
    ap.add_argument("--jobs", type=int, default=os.cpu_count())
    ap.add_argument("--strategies", default="", help="a regular expression: the level tables' rows to play")
    ap.add_argument("--reactions", default="0,150,250,350", help="the patient player's reaction times, ms")
    ap.add_argument("--characters", action="store_true")
    ap.add_argument("--character-bots", action="store_true")
    ap.add_argument("--fairness", action="store_true")
    ap.add_argument("--traits", action="store_true")
    ap.add_argument("--mirror", action="store_true")
    ap.add_argument("--fun", action="store_true")
    args = ap.parse_args()
    args.game = os.path.join(args.build, "knockabout")
    args.modes = args.modes.split(",")
    args.levels = args.levels.split(",")
    args.reactions = [int(x) for x in args.reactions.split(",") if x]
    with concurrent.futures.ProcessPoolExecutor(max_workers=args.jobs) as pool:
        if args.characters:
            character_table(args, pool)
        if args.character_bots:
            character_bots_table(args, pool)
        if args.fairness:
            fairness_table(args, pool)
        if args.traits:
            traits_table(args, pool)
        if not (args.characters or args.character_bots or args.fairness or args.traits):
            level_tables(args, pool)


if __name__ == "__main__":
    sys.exit(main())
