"""Times the calculator's start-up under Wine against a bare Win32 dialog with the same
controls (the floor), each to its window shown and painted, and prints the medians of wall
time of each and the ratios program/floor, against the goal. The two run in
pairs after a warm-up, taking turns at going first, with one wineserver for all, so that
Wine's own start and a busy moment of the machine fall on both alike. Also prints the sizes
of the two Windows programs.

Usage (on an X display, e.g. under tests/x11/x_session.sh):
  win32_startup_benchmark.py WINDOWS_BUILD_DIR [PAIRS [GOAL]]
WINE64 and WINESERVER name Wine (default /usr/lib/wine/...), WINEPREFIX its prefix (by
default one made in WINDOWS_BUILD_DIR/wineprefix)."""

import os
import pathlib
import statistics
import subprocess
import sys
import time

BUILD = pathlib.Path(sys.argv[1])
PAIRS = int(sys.argv[2]) if len(sys.argv) > 2 else 30
GOAL = float(sys.argv[3]) if len(sys.argv) > 3 else 1.1
WINE64 = os.environ.get("WINE64", "/usr/lib/wine/wine64")
WINESERVER = os.environ.get("WINESERVER", "/usr/lib/wine/wineserver")
# A prefix of the benchmark's own in the build folder where none is named, made at its first run.
PREFIX = os.environ.get("WINEPREFIX", str((BUILD / "wineprefix").resolve()))
ENVIRONMENT = dict(os.environ, WINEPREFIX=PREFIX, WINEDEBUG="-all",
                   WINEDLLOVERRIDES="mscoree,mshtml=")
PROGRAM = BUILD / "bench" / "win32" / "startup_win32.exe"
FLOOR = BUILD / "bench" / "win32" / "startup_win32_floor.exe"


def run_one(program):
    """Wall seconds of one start to the first painted window."""
    start = time.perf_counter()
    # No pipes: Wine's services, started by the first program, would hold them open.
    done = subprocess.run([WINE64, str(program)], env=ENVIRONMENT, stdin=subprocess.DEVNULL,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    wall = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"{program} failed with status {done.returncode}")
    return wall


def main():
    if not (pathlib.Path(PREFIX) / "system.reg").is_file():
        subprocess.run([WINE64, "wineboot", "-u"], env=ENVIRONMENT, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        subprocess.run([WINESERVER, "-w"], env=ENVIRONMENT, check=True)
    subprocess.run([WINESERVER, "-p"], env=ENVIRONMENT, check=True)
    try:
        for _ in range(3):  # Wine's services, the libraries and fonts, into place
            run_one(PROGRAM)
            run_one(FLOOR)
        program_walls, floor_walls = [], []
        for pair in range(PAIRS):
            order = (PROGRAM, FLOOR) if pair % 2 == 0 else (FLOOR, PROGRAM)
            for program in order:
                wall = run_one(program)
                (program_walls if program == PROGRAM else floor_walls).append(wall)
    finally:
        subprocess.run([WINESERVER, "-k"], env=ENVIRONMENT, check=False)
    program_wall = statistics.median(program_walls)
    floor_wall = statistics.median(floor_walls)
    ratio = program_wall / floor_wall
    print(f"start-up to the first painted window under Wine, median of {PAIRS} pairs:")
    print(f"  varnelle  {program_wall * 1000:8.1f} ms")
    print(f"  floor     {floor_wall * 1000:8.1f} ms")
    print(f"  ratio     {ratio:8.3f}  (goal: within {GOAL}x) "
          f"{'met' if ratio <= GOAL else 'NOT met'}")
    for name in ("win32/varnelle.exe", "cli/varnelle-calc.exe"):
        size = (BUILD / name).stat().st_size
        print(f"  {name:22} {size:9d} bytes ({size / 1024:.0f} KiB)")


if __name__ == "__main__":
    main()
