#!/usr/bin/env python3
"""A search that matches nothing, black box on the real program, against `grep -c`.

A script run paces its commands by the refresh, so its wall time says nothing of a
search; its processor time does. Each round runs, in turn (the order flipping every
round), `grep -c` over the catalog (search_bench's galaxies), nocta "CAT=..;EXIT=1" and nocta
"CAT=..;FIND=ZZZNOMATCH;EXIT=1"; the search costs the difference of the two nocta
runs' user + system time. Printed per catalog size: the medians and their ratio to
grep's time (grep's wall and processor time agree within a percent).

Usage: search_blackbox.py BUILD [RECORDS...]   (default 1000000 10000000)"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile


def cpu_ms(command, env):
    """User + system time of one run in ms."""
    pid = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).pid
    _, _, usage = os.wait4(pid, 0)
    return (usage.ru_utime + usage.ru_stime) * 1000


def main():
    build = sys.argv[1]
    sizes = [int(n) for n in sys.argv[2:]] or [1000000, 10000000]
    rounds = int(os.environ.get("NOCTA_BLACKBOX_ROUNDS", "7"))
    nocta = os.path.join(build, "nocta")
    work = tempfile.mkdtemp()
    try:
        app = os.path.join(work, "app")
        env = dict(os.environ, NOCTA_APPDIR=app, HOME=work, TZ="UTC", QT_QPA_PLATFORM="offscreen")
        # The program's folder, seeded by a first run.
        cpu_ms([nocta, "EXIT=1"], env)
        for records in sizes:
            catalog = os.path.join(app, "LARGE.NCT")
            subprocess.run([os.path.join(build, "bench", "large_catalog_driver"), "generate", catalog, str(records),
                            "galaxies"], check=True)
            runs = {
                "grep": ["grep", "-c", "ZZZNOMATCH", catalog],
                "open": [nocta, "CAT=LARGE.NCT;EXIT=1"],
                "find": [nocta, "CAT=LARGE.NCT;FIND=ZZZNOMATCH;EXIT=1"],
            }
            times = {name: [] for name in runs}
            for r in range(rounds):
                for name in (list(runs) if r % 2 == 0 else list(reversed(runs))):
                    times[name].append(cpu_ms(runs[name], env))
            grep = statistics.median(times["grep"])
            search = statistics.median(f - o for f, o in zip(times["find"], times["open"]))
            print(f"{records:>9} records, black box: no-match search {search:7.1f} ms of processor time "
                  f"vs grep -c {grep:6.1f} ms = {search / grep:.2f} x (median of {rounds} rounds)")
            os.remove(catalog)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
