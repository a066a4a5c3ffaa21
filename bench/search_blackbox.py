#!/usr/bin/env python3
"""A search that matches nothing, black box on the real program, against `grep -c`.

A script run paces its commands by the refresh, so its wall time says nothing of a
search, and tracing it (strace) slows every thread it starts. The program's folder
is watched instead (inotify): the search runs from the last opening of the catalog
to the matches file taking its place. Each round runs, in turn (the order flipping
every round), `grep -c` over the catalog (search_bench's galaxies) and nocta
"CAT=..;FIND=ZZZNOMATCH;EXIT=1". Printed per catalog size: the medians and their ratio.

Usage: search_blackbox.py BUILD [RECORDS...]   (default 1000000 10000000)"""
import ctypes
import os
import select
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time

IN_OPEN, IN_MOVED_TO = 0x20, 0x80
libc = ctypes.CDLL("libc.so.6", use_errno=True)


def search_ms(nocta, env, folder):
    """The search's wall time in ms, from the folder's events."""
    fd = libc.inotify_init1(0)
    libc.inotify_add_watch(fd, folder.encode(), IN_OPEN | IN_MOVED_TO)
    events, done = [], threading.Event()

    def watch():
        while not done.is_set():
            if not select.select([fd], [], [], 0.05)[0]:
                continue
            now = time.perf_counter()
            data, at = os.read(fd, 65536), 0
            while at < len(data):
                _, mask, _, length = struct.unpack_from("iIII", data, at)
                events.append((now, mask, data[at + 16:at + 16 + length].rstrip(b"\0").decode()))
                at += 16 + length

    watcher = threading.Thread(target=watch)
    watcher.start()
    subprocess.run([nocta, "CAT=LARGE.NCT;FIND=ZZZNOMATCH;EXIT=1"], env=env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)
    done.set()
    watcher.join()
    os.close(fd)
    end = next(t for t, mask, name in events if mask & IN_MOVED_TO and name == "MATCHES.TXT")
    start = max(t for t, mask, name in events if mask & IN_OPEN and name == "LARGE.NCT" and t <= end)
    return (end - start) * 1000


def grep_ms(catalog):
    start = time.perf_counter()
    subprocess.run(["grep", "-c", "ZZZNOMATCH", catalog], stdout=subprocess.DEVNULL, check=False)
    return (time.perf_counter() - start) * 1000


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
        subprocess.run([nocta, "EXIT=1"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        for records in sizes:
            catalog = os.path.join(app, "LARGE.NCT")
            subprocess.run([os.path.join(build, "bench", "large_catalog_driver"), "generate", catalog, str(records),
                            "galaxies"], check=True)
            grep, search = [], []
            for r in range(rounds):
                for run in ((grep, search) if r % 2 == 0 else (search, grep)):
                    run.append(grep_ms(catalog) if run is grep else search_ms(nocta, env, app))
            g, s = statistics.median(grep), statistics.median(search)
            print(f"{records:>9} records, black box: no-match search {s:6.1f} ms vs grep -c {g:6.1f} ms = {s / g:.2f} x"
                  f" (median of {rounds} rounds)")
            os.remove(catalog)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
