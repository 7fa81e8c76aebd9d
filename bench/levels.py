#!/usr/bin/env python3
"""How the computer's levels fare against scripted players, and how the characters fare against
each other. Headless matches, many processes at once.

Usage:
  bench/levels.py [--build DIR] [--seeds N] [--modes crazy,kick,real] [--levels easy,normal,hard]
                  [--first-seed N] [--jobs N] [--characters] [--mirror]

The blue player is scripted: a fixed rhythm from the grid hold {0.1, 0.2, 0.4, 0.6} s x rest
{0.2, 0.4, 0.8, 1.2} s, mashing (about 7.5 presses a second), idle, or random holds and rests.
For each level and mode the table gives the computer's share of wins over N seeds a cell, and
the Targets row the figures the levels are held to: vs idle, vs mashing, vs the best fixed
rhythm (the one the computer does worst against), and on average over the rest of the grid.
--mirror adds the computer against itself (blue driven by --bot in the Normal rhythm).
--characters plays every pair of characters with the same fixed rhythm on both sides (two
players, both scripted, red's rhythm starting at a point of its cycle drawn from the seed) and
prints each side's wins for each pairing and mode.
"""
import argparse
import concurrent.futures
import itertools
import json
import os
import random
import subprocess
import sys
import tempfile

HOLDS = (0.1, 0.2, 0.4, 0.6)
RESTS = (0.2, 0.4, 0.8, 1.2)
FPS = 60
SCRIPT_FRAMES = 40000  # long enough for a real-mode match


def rhythm(control, hold, rest, start=30, jitter=None):
    """Press-release lines for a control: hold and rest in seconds (or drawn by `jitter`)."""
    lines, frame = [], start
    while frame < SCRIPT_FRAMES:
        h, r = jitter() if jitter else (hold, rest)
        lines.append(f"{frame} press {control}")
        frame += max(1, round(h * FPS))
        lines.append(f"{frame} release {control}")
        frame += max(1, round(r * FPS))
    return lines


def strategies():
    out = {f"hold {h} rest {r}": (h, r) for h, r in itertools.product(HOLDS, RESTS)}
    out["mashing"] = (4 / FPS, 4 / FPS)
    out["idle"] = None
    out["random"] = "random"
    return out


def winner(trace_path):
    """'blue', 'red', 'draw' or 'none', from the last trace line's labels and state."""
    with open(trace_path, "rb") as f:
        f.seek(0, 2)
        size = f.tell()
        f.seek(max(0, size - 400000))
        last = f.read().splitlines()[-1]
    o = json.loads(last)
    texts = " ".join(str(v) for v in o.get("labels", {}).values())
    if "BLUE WINS" in texts:
        return "blue"
    if "RED WINS" in texts:
        return "red"
    if "DRAW" in texts or "Nicya" in texts:
        return "draw"
    return "none"


def play(game, mode, seed, script_lines, extra):
    with tempfile.TemporaryDirectory() as d:
        script = os.path.join(d, "in.txt")
        with open(script, "w") as f:
            f.write("\n".join(script_lines) + "\n")
        trace = os.path.join(d, "t.jsonl")
        cmd = [game, "--headless", "--mode", mode, "--seed", str(seed), "--save-dir", os.path.join(d, "s"),
               "--trace", trace] + extra
        if script_lines:
            cmd += ["--input", script]
        subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        return winner(trace)


def blue_script(strategy, seed):
    if strategy is None:
        return []
    if strategy == "random":
        rng = random.Random(seed * 7919)
        return rhythm("blue-punch", 0, 0, jitter=lambda: (rng.uniform(0.05, 0.6), rng.uniform(0.05, 1.0)))
    return rhythm("blue-punch", *strategy)


def level_tables(args, pool):
    strats = strategies()
    jobs = {}
    for mode in args.modes:
        for level in args.levels:
            for name, strat in strats.items():
                for seed in range(args.first_seed, args.first_seed + args.seeds):
                    extra = ["--players", "1", "--difficulty", level]
                    jobs[pool.submit(play, args.game, mode, seed, blue_script(strat, seed), extra)] = (mode, level, name)
            if args.mirror:
                for seed in range(args.first_seed, args.first_seed + args.seeds):
                    extra = ["--players", "1", "--difficulty", level, "--bot", "blue"]
                    jobs[pool.submit(play, args.game, mode, seed, [], extra)] = (mode, level, "mirror (blue: --bot)")
    results = {}
    for fut in concurrent.futures.as_completed(jobs):
        results.setdefault(jobs[fut], []).append(fut.result())
    for mode in args.modes:
        print(f"\n{mode}: the computer's wins (red) of {args.seeds} a cell, blue's wins, draws")
        names = list(strats) + (["mirror (blue: --bot)"] if args.mirror else [])
        width = max(len(n) for n in names)
        print(" " * width + "".join(f"  {lv:>16}" for lv in args.levels))
        for name in names:
            row = ""
            for level in args.levels:
                r = results.get((mode, level, name), [])
                row += f"  {r.count('red'):>4} red {r.count('blue'):>3} bl {r.count('draw') + r.count('none'):>2}"
            print(name.ljust(width) + row)
        print("targets:")
        for level in args.levels:
            share = lambda n: results[(mode, level, n)].count("red") / max(1, len(results[(mode, level, n)]))
            grid = [n for n in strats if n.startswith("hold")]
            best = min(grid, key=share)
            rest = [share(n) for n in grid if n != best]
            print(f"  {level:>6}: vs idle {share('idle'):.0%}, vs mashing {share('mashing'):.0%}, "
                  f"vs the best rhythm ({best}) {share(best):.0%}, vs the rest of the grid {sum(rest) / len(rest):.0%}, "
                  f"vs random {share('random'):.0%}")


def character_table(args, pool):
    jobs = {}
    for mode in args.modes:
        for red, blue in itertools.product(range(1, 7), repeat=2):
            for seed in range(args.first_seed, args.first_seed + args.seeds):
                # The same rhythm, each side starting at its own point of it (drawn from the seed):
                # pressed in the very same frames, the two sides' fixed order would decide matches.
                phase = random.Random(seed).randrange(0, round(0.8 * FPS))
                lines = rhythm("blue-punch", 0.4, 0.4) + rhythm("red-punch", 0.4, 0.4, start=30 + phase)
                lines.sort(key=lambda l: int(l.split()[0]))
                extra = ["--players", "2", "--red", str(red), "--blue", str(blue)]
                jobs[pool.submit(play, args.game, mode, seed, lines, extra)] = (mode, red, blue)
    results = {}
    for fut in concurrent.futures.as_completed(jobs):
        results.setdefault(jobs[fut], []).append(fut.result())
    for mode in args.modes:
        print(f"\n{mode}: blue's wins of {args.seeds} by pairing (rows red 1-6, columns blue 1-6), both sides hold 0.4 rest 0.4")
        worst = 0
        for red in range(1, 7):
            row = []
            for blue in range(1, 7):
                r = results[(mode, red, blue)]
                row.append(f"{r.count('blue'):>3}/{r.count('red'):<3}")
                worst = max(worst, r.count("blue"), r.count("red"))
            print(f"  red {red}: " + " ".join(row))
        print(f"  the most wins of either side in one pairing: {worst} of {args.seeds}")
        # Each character over all its pairings, as either side: what a player choosing it gets.
        shares = []
        for c in range(1, 7):
            won = played = 0
            for other in range(1, 7):
                as_red, as_blue = results[(mode, c, other)], results[(mode, other, c)]
                won += as_red.count("red") + as_blue.count("blue")
                played += len(as_red) + len(as_blue)
            shares.append(f"{c}: {100 * won / played:.0f}%")
        print("  each character's wins over all its matches: " + ", ".join(shares))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--modes", default="crazy,kick,real")
    ap.add_argument("--levels", default="easy,normal,hard")
    ap.add_argument("--jobs", type=int, default=os.cpu_count())
    ap.add_argument("--characters", action="store_true")
    ap.add_argument("--mirror", action="store_true")
    args = ap.parse_args()
    args.game = os.path.join(args.build, "knockabout")
    args.modes = args.modes.split(",")
    args.levels = args.levels.split(",")
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        if args.characters:
            character_table(args, pool)
        else:
            level_tables(args, pool)


if __name__ == "__main__":
    sys.exit(main())
