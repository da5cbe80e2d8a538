#!/usr/bin/env python3
"""Start-up time and peak memory of the game in a real window, under a virtual X display.

  bench/session.py path/to/solitaire [--runs N] [--script FILE] [--size WxH]

Start-up is the wall time from spawning the executable to its "First frame shown" log line (a fresh data folder
each run, so every run deals a new game). Peak memory is the executable's own maximum resident set while it plays
the script (a session), read from wait4, so the X server is not counted.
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


def run(executable, display, size, script, data):
    environment = dict(os.environ, DISPLAY=display)
    environment.pop("WAYLAND_DISPLAY", None)
    command = [executable, "--size", size, "--data-dir", data]
    command += ["--script", script] if script else ["--frames", "2"]
    started = time.monotonic()
    process = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    first_frame = None
    for line in process.stderr:
        if first_frame is None and "First frame shown" in line:
            first_frame = time.monotonic() - started
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0 or first_frame is None:
        sys.exit(f"{' '.join(command)} failed (exit {process.returncode})")
    return first_frame * 1000, usage.ru_maxrss / 1024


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
        starts = []
        for _ in range(arguments.runs):
            with tempfile.TemporaryDirectory() as data:
                starts.append(run(arguments.executable, display, arguments.size, None, data)[0])
        print(f"start-up to the first frame: median {statistics.median(starts):.1f} ms, "
              f"min {min(starts):.1f} ms, max {max(starts):.1f} ms over {len(starts)} runs")
        if arguments.script:
            with tempfile.TemporaryDirectory() as data:
                _, peak = run(arguments.executable, display, arguments.size, arguments.script, data)
            print(f"peak resident memory of the session: {peak:.1f} MB")
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
