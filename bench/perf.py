#!/usr/bin/env python3
"""The game's speed and memory on this machine, in one table; with --check, the gate CI runs.

Usage: bench/perf.py [BUILD_DIR]           the table (default: build; the game and ka_bench must be built)
       bench/perf.py --check [BUILD_DIR]   the gate (default: build-rel, a Release build it makes itself)

The table runs, one process at a time (so run it on an idle machine):
  - headless 30-second two-bot crazy matches, start included, without and with --trace
    (median of 5, game seconds per processor second of the whole process);
  - start-up to the first frame headless (processor time of a one-frame run, median of 5) and
    windowed under Xvfb (the game's own figure for its first presented frame, from --stats);
  - ka_bench: a match frame, the time Box2D's own clock counts inside those frames, the same
    world stepped on by Box2D alone, the match frame with 2, 4 and 8 fighters in the world and a
    frame with 10, 100 and 1000 drawables, each also as a cost per fighter or per drawable (a
    cost that grows faster than the work shows as a figure per item that grows);
  - a drawn match at 1280x720 under Xvfb with SDL's software renderer, the default one and OpenGL:
    frames per second, processor time per frame on the main thread and in all, triangles and
    draw calls per frame, peak RSS (the game's own --stats line).

The gate holds figures that a loaded machine cannot move much, because each is a ratio of two
things measured side by side in one process, or in turns: the match frame against Box2D's own
step inside those frames, a replay frame kept against a match frame, a headless start to the
first frame against a bare start of the binary; and the one absolute figure, a software-drawn
frame's main-thread time, judged only when its own samples say the machine was quiet enough.
It fails (exit 1) when a figure passes its bound. It takes well under a minute, building included.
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

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MATCH_FRAMES = 1860  # 31 s of game time at 60 fps: the 30-second match and its result


def cpu_of(cmd, env=None):
    """Processor seconds (user + system) of a child process, and its output."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    p = subprocess.run(cmd, capture_output=True, text=True, env=env)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if p.returncode != 0:
        raise SystemExit(f"failed ({p.returncode}): {' '.join(cmd)}\n{p.stderr}")
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime), p


def headless(game, extra, frames, runs=5):
    with tempfile.TemporaryDirectory() as d:
        cpus = []
        for i in range(runs):
            cmd = [game, "--headless", "--mode", "crazy", "--players", "2", "--bot", "both", "--seed", str(i + 1),
                   "--frames", str(frames), "--save-dir", os.path.join(d, f"s{i}")]
            cpus.append(cpu_of(cmd + [a.replace("@", d) for a in extra])[0])
        return statistics.median(cpus)


def stats_line(text):
    """The game's --stats line as a dict of numbers."""
    m = re.search(r"^stats: (.*)$", text, re.M)
    if not m:
        return {}
    return {k: float(v) for k, v in re.findall(r"(\w+)=([\d.]+)", m.group(1))}


def windowed(game, driver, frames=600):
    if not shutil.which("xvfb-run"):
        return {}
    env = dict(os.environ)
    if driver:
        env["SDL_RENDER_DRIVER"] = driver
    else:
        env.pop("SDL_RENDER_DRIVER", None)
    with tempfile.TemporaryDirectory() as d:
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", game, "--mode", "crazy", "--players", "2", "--bot",
               "both", "--frames", str(frames), "--size", "1280x720", "--save-dir", d, "--stats"]
        start = time.monotonic()
        p = subprocess.run(cmd, capture_output=True, text=True, env=env)
        wall = time.monotonic() - start
    s = stats_line(p.stdout + p.stderr)
    s["wall"] = wall
    return s


def bench_runs(bench, pattern, *extra):
    """Every run ka_bench reports for the benchmarks matching `pattern`, as dicts."""
    p = subprocess.run([bench, f"--benchmark_filter={pattern}", "--benchmark_format=json", *extra],
                       capture_output=True, text=True)
    if p.returncode != 0:
        raise SystemExit(f"ka_bench failed ({p.returncode}):\n{p.stderr}")
    return json.loads(p.stdout)["benchmarks"]


def bench(build):
    path = os.path.join(build, "ka_bench")
    if not os.path.exists(path):
        return {}
    out = {}
    for b in bench_runs(path, "BM_MatchFrame|BM_MatchPhysicsOnly|BM_FrameWithDrawables|BM_DrawnFrameWithDrawables",
                        "--benchmark_min_time=0.5"):
        out[b["name"]] = b["cpu_time"]
        if "box2d_us" in b:
            out[b["name"] + ":box2d"] = b["box2d_us"] * 1000
    return out


def growth_rows(b):
    """How the frame grows with the fighters and the drawables, as a cost per item."""
    rows = []
    for n in (2, 4, 8):
        key = f"BM_MatchFrameFighters/{n}"
        if key in b:
            frame, inside = b[key] / 1000, b.get(key + ":box2d", 0) / 1000
            rows.append((f"match frame with {n} fighters in the world",
                         f"{frame:.1f} us: {frame / n:.2f} us a fighter ({inside / n:.2f} us of it Box2D's)"))
    for name, what in (("BM_FrameWithDrawables", "headless frame"), ("BM_DrawnFrameWithDrawables", "drawn frame")):
        for n in (10, 100, 1000):
            key = f"{name}/{n}"
            if key in b:
                rows.append((f"{what} with {n} drawables", f"{b[key] / 1000:.1f} us: {b[key] / n:.0f} ns a drawable"))
    return rows


def table(build):
    game = os.path.join(build, "knockabout")
    rows = []
    game_seconds = MATCH_FRAMES / 60
    cpu = headless(game, [], MATCH_FRAMES)
    rows.append(("headless 30-s two-bot crazy match, start included, no trace", f"{game_seconds / cpu:.0f}x"))
    cpu = headless(game, ["--trace", "@/t.jsonl"], MATCH_FRAMES)
    rows.append(("the same with --trace", f"{game_seconds / cpu:.0f}x"))
    cpu = headless(game, [], 1)
    rows.append(("start to first frame, headless, processor time", f"{cpu * 1000:.0f} ms"))
    b = bench(build)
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
        rows += growth_rows(b)
    # The default is what a player gets: the software path when there is no GPU, as on a
    # machine under Xvfb; OpenGL asked for by name shows what a GPU driver (here Mesa's own
    # software rasteriser) would cost.
    for name, driver in (("software renderer", "software"), ("default renderer", None), ("OpenGL renderer", "opengl")):
        s = windowed(game, driver)
        if not s.get("frames"):
            rows.append((f"{name}, 1280x720", "no --stats line (or no Xvfb)"))
            continue
        n = s["frames"]
        rows.append((f"{name}, 1280x720: frames per second", f"{n / s['wall']:.0f} fps"))
        rows.append((f"{name}: main-thread / all threads processor time a frame",
                     f"{s['mainCpuMs'] / n:.1f} ms / {s['cpuMs'] / n:.1f} ms"))
        if "frameMainCpuMedianMs" in s:
            rows.append((f"{name}: a frame's main-thread time, median (10th to 90th percentile)",
                         f"{s['frameMainCpuMedianMs']:.2f} ms ({s['frameMainCpuP10Ms']:.2f} to "
                         f"{s['frameMainCpuP90Ms']:.2f})"))
        rows.append((f"{name}: triangles / draw calls a frame", f"{s['triangles'] / n:.0f} / {s['drawCalls'] / n:.0f}"))
        rows.append((f"{name}: start to first presented frame", f"{s['firstPresentedMs']:.0f} ms"))
        rows.append((f"{name}: peak RSS", f"{s['peakRssKiB'] / 1024:.0f} MiB"))
    width = max(len(r[0]) for r in rows)
    print(f"{'figure'.ljust(width)}  value")
    for k, v in rows:
        print(f"{k.ljust(width)}  {v}")


# ---- The gate ----

# The bounds it holds.
MATCH_OVER_BOX2D = 1.5       # a match frame / Box2D's own steps inside those frames
START_OVER_BARE = 2.0        # headless start to the first frame / the binary's bare start (--version)
KEEP_OVER_FRAME = 0.02       # a replay frame kept / a match frame
DRAWN_FRAME_MS = 8.0         # a software-drawn 1280x720 frame, main-thread time, median of 300
# Past this spread of its own samples ((90th - 10th percentile) / median) the drawn frame's
# machine is too busy for an absolute figure to mean anything.
QUIET_SPREAD = 0.5
GATE_TARGETS = ["knockabout", "ka_bench", "knockabout-media"]


def release_build(build):
    """Configures (once) and builds what the gate runs, quietly; the seconds it took."""
    start = time.monotonic()
    jobs = os.environ.get("KA_JOBS", str(os.cpu_count() or 4))
    steps = []
    if not os.path.exists(os.path.join(build, "CMakeCache.txt")):
        # Every warning an error, as the other builds of the tests: the Release build stays clean.
        steps.append(["cmake", "-S", ROOT, "-B", build, "-DCMAKE_BUILD_TYPE=Release", "-DKA_WERROR=ON"])
    steps.append(["cmake", "--build", build, "-j", jobs, "--target", *GATE_TARGETS])
    for cmd in steps:
        p = subprocess.run(cmd, capture_output=True, text=True)
        if p.returncode != 0:
            sys.stdout.write(p.stdout[-4000:] + p.stderr[-4000:])
            raise SystemExit(f"perf: cannot build {build} ({' '.join(cmd)})")
    return time.monotonic() - start


def median_ratios(runs, top, bottom):
    """The median over repetitions of top / bottom, each a function of one repetition's runs."""
    by_rep = {}
    for r in runs:
        if r.get("run_type") == "iteration":
            by_rep.setdefault(r.get("repetition_index", 0), {})[r["run_name"]] = r
    ratios = [top(rep) / bottom(rep) for rep in by_rep.values()]
    return statistics.median(ratios), ratios


def bench_ratios(build):
    """The two ratios ka_bench measures in one process: each from one repetition's own runs, the
    repetitions of the two benchmarks taken in turns, the median kept."""
    runs = bench_runs(os.path.join(build, "ka_bench"), "^(BM_MatchFrame|BM_ReplayKeepFrame)$",
                      "--benchmark_min_time=0.4", "--benchmark_repetitions=7",
                      "--benchmark_enable_random_interleaving=true")
    # Box2D's clock is a wall clock: the frame is read on the same kind of clock.
    frame = lambda rep: rep["BM_MatchFrame"]["real_time"]
    box2d = lambda rep: rep["BM_MatchFrame"]["box2d_us"] * 1000
    kept = lambda rep: rep["BM_ReplayKeepFrame"]["real_time"]
    return median_ratios(runs, frame, box2d), median_ratios(runs, kept, frame)


def start_ratio(game, runs=15):
    """Headless start to the first frame against a bare start, processor time, run in turns."""
    with tempfile.TemporaryDirectory() as d:
        bare, first = [], []
        for i in range(runs):
            bare.append(cpu_of([game, "--version"])[0])
            first.append(cpu_of([game, "--headless", "--frames", "1", "--save-dir", os.path.join(d, str(i))])[0])
    b, f = statistics.median(bare), statistics.median(first)
    return f / b, b, f


def drawn_frame(game):
    """A software-drawn 1280x720 match under Xvfb: its frames' main-thread median and spread."""
    env = dict(os.environ, SDL_RENDER_DRIVER="software")
    with tempfile.TemporaryDirectory() as d:
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", game, "--mode", "crazy", "--players", "2", "--bot",
               "both", "--frames", "300", "--size", "1280x720", "--save-dir", d, "--stats"]
        p = subprocess.run(cmd, capture_output=True, text=True, env=env)
    return stats_line(p.stdout + p.stderr)


def build_kind(build):
    """The build's type and whether it has the sanitizers, from its CMake cache."""
    try:
        with open(os.path.join(build, "CMakeCache.txt")) as f:
            cache = f.read()
    except OSError:
        return "unknown"
    kind = (re.findall(r"^CMAKE_BUILD_TYPE:\w+=(.*)$", cache, re.M) or ["none"])[0] or "none"
    if re.search(r"^KA_SANITIZE:BOOL=ON$", cache, re.M):
        kind += " with sanitizers"
    return kind


def check(build, built_seconds):
    started = time.monotonic()
    game = os.path.join(build, "knockabout")
    for f in (game, os.path.join(build, "ka_bench")):
        if not os.path.exists(f):
            raise SystemExit(f"perf: {f} is not built")
    kind = build_kind(build)
    if kind != "Release":
        # The bounds are a Release build's: a slower build would fail them, a faster one hide.
        raise SystemExit(f"perf: {build} is a {kind} build; the gate measures a Release build")
    verdicts = []  # (figure, value, bound, ok or None when not judged, note)

    (frame_box2d, fb_all), (kept_frame, kf_all) = bench_ratios(build)
    spread = lambda xs: f"{min(xs):.3g} to {max(xs):.3g} over {len(xs)} repetitions"
    verdicts.append(("match frame / Box2D's steps inside it", f"{frame_box2d:.2f}x", f"<= {MATCH_OVER_BOX2D}x",
                     frame_box2d <= MATCH_OVER_BOX2D, spread(fb_all)))
    verdicts.append(("replay frame kept / match frame", f"{kept_frame * 100:.2f}%", f"<= {KEEP_OVER_FRAME * 100:.0f}%",
                     kept_frame <= KEEP_OVER_FRAME, spread([k * 100 for k in kf_all]) + " (%)"))

    ratio, bare, first = start_ratio(game)
    verdicts.append(("headless start to first frame / bare start", f"{ratio:.2f}x", f"<= {START_OVER_BARE}x",
                     ratio <= START_OVER_BARE, f"{first * 1000:.1f} ms / {bare * 1000:.1f} ms of processor time"))

    if not shutil.which("xvfb-run"):
        verdicts.append(("software-drawn 1280x720 frame, main thread", "-", f"<= {DRAWN_FRAME_MS} ms", None,
                         "not judged: no xvfb-run"))
    else:
        s = drawn_frame(game)
        median = s.get("frameMainCpuMedianMs", 0)
        if not s:
            verdicts.append(("software-drawn 1280x720 frame, main thread", "-", f"<= {DRAWN_FRAME_MS} ms", None,
                             "not judged: the windowed run drew nothing (no display or no font)"))
        elif not median:
            verdicts.append(("software-drawn 1280x720 frame, main thread", "-", f"<= {DRAWN_FRAME_MS} ms", False,
                             "the --stats line has no frame figures"))
        else:
            width = (s["frameMainCpuP90Ms"] - s["frameMainCpuP10Ms"]) / median
            quiet = width <= QUIET_SPREAD
            ok = median <= DRAWN_FRAME_MS or (None if not quiet else False)
            note = f"median of {s['frames']:.0f} frames, 10th to 90th percentile {s['frameMainCpuP10Ms']:.2f} to " \
                   f"{s['frameMainCpuP90Ms']:.2f} ms"
            if ok is None:
                note += f": the machine is too loaded to judge (spread {width:.2f} of the median, over {QUIET_SPREAD})"
            verdicts.append(("software-drawn 1280x720 frame, main thread", f"{median:.2f} ms",
                             f"<= {DRAWN_FRAME_MS} ms", ok, note))

    print(f"perf --check: measuring {os.path.abspath(build)}, a Release build" +
          (f" (brought up to date in {built_seconds:.0f} s)" if built_seconds is not None else ""))
    width = max(len(v[0]) for v in verdicts)
    for name, value, bound, ok, note in verdicts:
        mark = "ok" if ok else ("FAILED" if ok is False else "not judged")
        print(f"  {name.ljust(width)}  {value:>8}  {bound:<10} {mark:<10} {note}")
    failed = [v[0] for v in verdicts if v[3] is False]
    print(f"perf --check: {'FAILED: ' + '; '.join(failed) if failed else 'passed'} "
          f"({time.monotonic() - started:.0f} s measuring)")
    return 1 if failed else 0


def main(argv):
    args = [a for a in argv if a != "--check"]
    if len(args) > 1 or any(a.startswith("-") for a in args):
        raise SystemExit(__doc__.split("\n\n")[1])
    if "--check" in argv:
        # Given a folder, the gate measures it as it is; by default it keeps a Release build of
        # its own up to date, since the bounds are a Release build's.
        if args:
            return check(args[0], None)
        build = os.path.join(ROOT, "build-rel")
        return check(build, release_build(build))
    table(args[0] if args else "build")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
