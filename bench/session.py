#!/usr/bin/env python3
"""Start-up time and peak memory of the game in a real window, under a virtual X display.

  bench/session.py path/to/solitaire [--runs N] [--script FILE] [--size WxH]

Start-up is the wall time from spawning the executable to its "First frame shown" log line (the window's first
frame) and to its "Game screen shown" line (the first frame with the game screen and its game, the whole start-up
sequence included), measured on a fresh data folder, which deals a new game, and on a folder that holds a saved
game, which is resumed. Peak memory is the executable's own maximum resident set while it plays the script (a
session), read from wait4, so the X server is not counted.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def start_display():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1400x1400x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    return server, ":" + number


MARKS = ("First frame shown", "Game screen shown")


def run(executable, display, size, script, data, frames=2):
    environment = dict(os.environ, DISPLAY=display)
    environment.pop("WAYLAND_DISPLAY", None)
    command = [executable, "--size", size, "--data-dir", data]
    command += ["--script", script] if script else ["--frames", str(frames)]
    started = time.monotonic()
    process = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    seen = {}
    for line in process.stderr:
        for mark in MARKS:
            if mark not in seen and mark in line:
                seen[mark] = (time.monotonic() - started) * 1000
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0 or MARKS[0] not in seen:
        sys.exit(f"{' '.join(command)} failed (exit {process.returncode})")
    return seen, usage.ru_maxrss / 1024


def report(name, runs):
    for mark in MARKS:
        times = [seen[mark] for seen in runs if mark in seen]
        if times:
            print(f"{name}, start-up to \"{mark}\": median {statistics.median(times):.1f} ms, "
                  f"min {min(times):.1f} ms, max {max(times):.1f} ms over {len(times)} runs")


def starts(executable, display, size, runs, saved):
    """Each run on a data folder of its own: a fresh one, or a copy of saved."""
    measured = []
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as data:
            if saved:
                shutil.copytree(saved, data, dirs_exist_ok=True)
            # Enough frames for the start-up's wait for remote settings that never come.
            measured.append(run(executable, display, size, None, data, frames=90)[0])
    return measured


SAVING_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "session-play.txt")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("executable")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--script")
    parser.add_argument("--size", default="720x1280")
    arguments = parser.parse_args()
    if not shutil.which("Xvfb"):
        sys.exit("Xvfb is missing (tools/bootstrap installs it)")
    server, display = start_display()
    try:
        report("fresh folder", starts(arguments.executable, display, arguments.size, arguments.runs, None))
        with tempfile.TemporaryDirectory() as saved:
            # A game dealt and played a little, left unfinished.
            run(arguments.executable, display, arguments.size, SAVING_SCRIPT, saved)
            report("saved game resumed", starts(arguments.executable, display, arguments.size, arguments.runs, saved))
        if arguments.script:
            with tempfile.TemporaryDirectory() as data:
                _, peak = run(arguments.executable, display, arguments.size, arguments.script, data)
            print(f"peak resident memory of the session: {peak:.1f} MB")
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
