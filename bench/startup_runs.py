#!/usr/bin/env python3
"""Start-up to the first painted frame of nocta against the bare Qt window, on the
platform of the environment (offscreen, or the X server of DISPLAY).

Each round runs nocta and the bare window (and, where a case gives a size, the bare
window at that size) in turn, the order flipping every round, so that a slow spell of
the machine falls on all alike. Printed per case and anchor: the median wall time and
peak RSS of each, their ratio, and the median of the rounds' own ratios (less
sensitive to drift).

Usage: startup_runs.py BUILD PLATFORM ROUNDS CASE...   where a case is
NAME=FOLDER[=WIDTHxHEIGHT]: a home folder (its app/ is the program's folder); the
folder NEW gives each run a new empty one (a true first start, which copies the
shipped files), also set against the first case's start."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(command, home):
    """Wall time in ms and peak RSS in kB of one start that ends after its first paint."""
    if home == "NEW":
        fresh = tempfile.mkdtemp()
        try:
            return run_once(command, fresh)
        finally:
            shutil.rmtree(fresh, ignore_errors=True)
    env = dict(os.environ, NOCTA_EXIT_AFTER_FIRST_PAINT="1", NOCTA_APPDIR=os.path.join(home, "app"),
               HOME=home, TZ="UTC")
    with tempfile.NamedTemporaryFile(dir=home) as rss:
        start = time.perf_counter()
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", rss.name] + command, env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        wall = (time.perf_counter() - start) * 1000
        return wall, int(open(rss.name).read().split()[-1])


def main():
    build, platform, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
    bare = os.path.join(build, "bench", "bare_qt_window")
    first_case = None
    for case in sys.argv[4:]:
        name, home, *size = case.split("=")
        programs = {"nocta": [os.path.join(build, "nocta")], "bare": [bare]}
        if size:
            programs[f"bare {size[0]}"] = [bare, "--size", size[0]]
        walls = {p: [] for p in programs}
        peaks = {p: [] for p in programs}
        for r in range(rounds):
            order = list(programs) if r % 2 == 0 else list(reversed(programs))
            for program in order:
                wall, peak = run_once(programs[program], home)
                walls[program].append(wall)
                peaks[program].append(peak)
        label = f"{platform}{', ' + name if name else ''}"
        nocta_ms, nocta_kb = statistics.median(walls["nocta"]), statistics.median(peaks["nocta"])
        if first_case is None:
            first_case = (name, nocta_ms)
        elif home == "NEW":
            print(f"{label:22} first paint {nocta_ms:6.1f} ms vs {first_case[0] or 'the first case':<13} "
                  f"{first_case[1]:6.1f} ms = {nocta_ms / first_case[1]:.2f} x")
        for anchor in list(programs)[1:]:
            bare_ms, bare_kb = statistics.median(walls[anchor]), statistics.median(peaks[anchor])
            paired = statistics.median(a / b for a, b in zip(walls["nocta"], walls[anchor]))
            print(f"{label:22} first paint {nocta_ms:6.1f} ms vs {anchor:<13} {bare_ms:6.1f} ms = {nocta_ms / bare_ms:.2f} x"
                  f" (rounds {paired:.2f} x); peak RSS {nocta_kb / 1024:5.1f} MB vs {bare_kb / 1024:5.1f} MB"
                  f" = {nocta_kb / bare_kb:.2f} x")


if __name__ == "__main__":
    main()
