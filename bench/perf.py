#!/usr/bin/env python3
"""The game's speed and memory on this machine, in one table.

Usage: bench/perf.py [BUILD_DIR]   (default: build; the game and ka_bench must be built)

Runs, one process at a time (so run it on an idle machine):
  - headless 30-second two-bot crazy matches, start included, without and with --trace
    (median of 5, game seconds per processor second of the whole process);
  - start-up to the first frame headless (processor time of a one-frame run, median of 5) and
    windowed under Xvfb (the game's own figure for its first presented frame, from --stats);
  - ka_bench: a match frame, the time Box2D's own clock counts inside those frames, the same
    world stepped on by Box2D alone, and a frame with 10, 100 and 1000 drawables;
  - a drawn match at 1280x720 under Xvfb with SDL's software renderer, the default one and OpenGL:
    frames per second, processor time per frame on the main thread and in all, triangles and
    draw calls per frame, peak RSS (the game's own --stats line).
"""
import json
import os
import re
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
GAME = os.path.join(BUILD, "knockabout")
BENCH = os.path.join(BUILD, "ka_bench")
MATCH_FRAMES = 1860  # 31 s of game time at 60 fps: the 30-second match and its result


def cpu_of(cmd, env=None):
    """Processor seconds (user + system) of a child process, and its output."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    p = subprocess.run(cmd, capture_output=True, text=True, env=env)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if p.returncode != 0:
        raise SystemExit(f"failed ({p.returncode}): {' '.join(cmd)}\n{p.stderr}")
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime), p


def headless(extra, frames, runs=5):
    with tempfile.TemporaryDirectory() as d:
        cpus = []
        for i in range(runs):
            cmd = [GAME, "--headless", "--mode", "crazy", "--players", "2", "--bot", "both", "--seed", str(i + 1),
                   "--frames", str(frames), "--save-dir", os.path.join(d, f"s{i}")]
            cpus.append(cpu_of(cmd + [a.replace("@", d) for a in extra])[0])
        return statistics.median(cpus)


def stats_line(text):
    """The game's --stats line as a dict of numbers."""
    m = re.search(r"^stats: (.*)$", text, re.M)
    if not m:
        return {}
    return {k: float(v) for k, v in re.findall(r"(\w+)=([\d.]+)", m.group(1))}


def windowed(driver, frames=600):
    if not shutil.which("xvfb-run"):
        return {}
    env = dict(os.environ)
    if driver:
        env["SDL_RENDER_DRIVER"] = driver
    else:
        env.pop("SDL_RENDER_DRIVER", None)
    with tempfile.TemporaryDirectory() as d:
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", GAME, "--mode", "crazy", "--players", "2", "--bot",
               "both", "--frames", str(frames), "--size", "1280x720", "--save-dir", d, "--stats"]
        start = time.monotonic()
        p = subprocess.run(cmd, capture_output=True, text=True, env=env)
        wall = time.monotonic() - start
    s = stats_line(p.stdout + p.stderr)
    s["wall"] = wall
    return s


def bench():
    if not os.path.exists(BENCH):
        return {}
    p = subprocess.run([BENCH, "--benchmark_filter=BM_MatchFrame|BM_MatchPhysicsOnly|BM_FrameWithDrawables",
                        "--benchmark_format=json", "--benchmark_min_time=0.5"], capture_output=True, text=True)
    out = {}
    for b in json.loads(p.stdout)["benchmarks"]:
        out[b["name"]] = b["cpu_time"]
        if "box2d_us" in b:
            out[b["name"] + ":box2d"] = b["box2d_us"] * 1000
    return out


def main():
    rows = []
    game_seconds = MATCH_FRAMES / 60
    cpu = headless([], MATCH_FRAMES)
    rows.append(("headless 30-s two-bot crazy match, start included, no trace", f"{game_seconds / cpu:.0f}x"))
    cpu = headless(["--trace", "@/t.jsonl"], MATCH_FRAMES)
    rows.append(("the same with --trace", f"{game_seconds / cpu:.0f}x"))
    cpu = headless([], 1)
    rows.append(("start to first frame, headless, processor time", f"{cpu * 1000:.0f} ms"))
    b = bench()
    if b:
        frame, physics = b.get("BM_MatchFrame", 0), b.get("BM_MatchPhysicsOnly", 0)
        inside = b.get("BM_MatchFrame:box2d", 0)
        rows.append(("BM_MatchFrame / BM_MatchPhysicsOnly (one step)", f"{frame / 1000:.1f} us / {physics / 1000:.1f} us"))
        if inside:
            # Box2D's own clock inside the measured frames: the same world, the same steps.
            rows.append(("match frame / Box2D's steps inside it", f"{frame / inside:.2f}x ({inside / 1000:.1f} us of Box2D)"))
        if physics:
            # A 60 fps frame takes 5/6 of a 0.02 s step on average; this world has stepped
            # without the game's motors and hooks since its first second, so it is not the same.
            rows.append(("match frame / Box2D alone, stepping on", f"{frame / (physics * 5 / 6):.1f}x"))
        for n in (10, 100, 1000):
            key = f"BM_FrameWithDrawables/{n}"
            if key in b:
                rows.append((f"frame with {n} drawables", f"{b[key] / 1000:.1f} us"))
    # The default is what a player gets: the software path when there is no GPU, as on a
    # machine under Xvfb; OpenGL asked for by name shows what a GPU driver (here Mesa's own
    # software rasteriser) would cost.
    for name, driver in (("software renderer", "software"), ("default renderer", None), ("OpenGL renderer", "opengl")):
        s = windowed(driver)
        if not s.get("frames"):
            rows.append((f"{name}, 1280x720", "no --stats line (or no Xvfb)"))
            continue
        n = s["frames"]
        rows.append((f"{name}, 1280x720: frames per second", f"{n / s['wall']:.0f} fps"))
        rows.append((f"{name}: main-thread / all threads processor time a frame",
                     f"{s['mainCpuMs'] / n:.1f} ms / {s['cpuMs'] / n:.1f} ms"))
        rows.append((f"{name}: triangles / draw calls a frame", f"{s['triangles'] / n:.0f} / {s['drawCalls'] / n:.0f}"))
        rows.append((f"{name}: start to first presented frame", f"{s['firstPresentedMs']:.0f} ms"))
        rows.append((f"{name}: peak RSS", f"{s['peakRssKiB'] / 1024:.0f} MiB"))
    width = max(len(r[0]) for r in rows)
    print(f"{'figure'.ljust(width)}  value")
    for k, v in rows:
        print(f"{k.ljust(width)}  {v}")


if __name__ == "__main__":
    main()
