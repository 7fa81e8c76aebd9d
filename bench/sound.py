#!/usr/bin/env python3
"""The game's sound, measured: what the sound-file tests measure, as a table.

Usage: bench/sound.py [BUILD_DIR]   (default: build; the game and test_app must be built)

Runs the tests of tests/app/sound_file_test.cpp (real engine headless, real synthesis, each run's
--audio-out file read back) with KA_SOUND_FIGURES set, and prints what they measured: where each
punch, hit and click of a scripted match is heard against its frame in the trace, peaks in dBFS
and true peaks in dBTP, loudness (EBU R128, measured with libebur128) of each effect, of the music
and of whole recordings of the menu and a match of each mode (integrated, range, what a 400 Hz
high-pass takes of it), their offsets, how alike the two channels are, how much louder a swing is
on its own side, the worst cut where anything stops in a session through the menu and a match,
and the jump at the seams where a track comes round, in dB over the steepest step of the waveform
around it (-200: the seam is silent, under -60 dBFS).
"""
import os
import subprocess
import sys
import tempfile

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
TESTS = "EffectsOfAMatch.*:Music.*:EffectClips.*:WholeMatch.*:WholeRecordings.*"


def main():
    with tempfile.TemporaryDirectory() as d:
        figures = os.path.join(d, "figures.tsv")
        env = dict(os.environ, KA_SOUND_FIGURES=figures)
        p = subprocess.run([os.path.join(BUILD, "test_app"), f"--gtest_filter={TESTS}"], env=env,
                           capture_output=True, text=True)
        rows = []
        if os.path.exists(figures):
            with open(figures) as f:
                rows = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    width = max((len(r[0]) for r in rows), default=10)
    for name, value, unit in rows:
        v = float(value)
        text = f"{v:.0f}" if v == int(v) and abs(v) >= 1 else f"{v:.2f}"
        print(f"{name:<{width}}  {text:>8} {unit}")
    if p.returncode != 0:
        print("\nsome of the sound tests failed:\n" + p.stdout[-3000:], file=sys.stderr)
    return p.returncode


if __name__ == "__main__":
    sys.exit(main())
