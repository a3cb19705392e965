#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tessary developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up of several builds of the program, started in turns, with the bare Qt Charts window.

    compare_builds.py RUNS FOLDER LABEL=PATH[:child] ...

A path ending in ':child' is a start-up benchmark (startup_bench), started as the program
("PATH --child FOLDER fd"); one ending in ':loading' is the baseline with the program's loading
("PATH fd FOLDER"); any other path is started as "PATH fd" (startup_baseline). Each
reports its moments through the pipe whose descriptor it is given (startup_marks.h). One start of
each in turn, RUNS times, after one start of each to warm the caches: the machine's drift hits
every build alike, which a run of one build after the other does not. Prints the median of each
phase, of the time to the main window shown and to exit, in ms, and each build's ratio to the
one labelled 'bare'. Times include starting the process from Python, the same for every build.
"""
import os
import statistics
import struct
import subprocess
import sys
import time

MARKS = 4  # startup_marks.h: entered main, application object, windows built, main window shown


def start_once(path, kind, folder, env):
    read_end, write_end = os.pipe()
    args = {'child': [path, '--child', folder, str(write_end)],
            'loading': [path, str(write_end), folder]}.get(kind, [path, str(write_end)])
    started = time.monotonic_ns()  # the clock the started process reads (CLOCK_MONOTONIC)
    process = subprocess.Popen(args, pass_fds=(write_end,), env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    data = b''
    while len(data) < 8 * MARKS:
        chunk = os.read(read_end, 8 * MARKS - len(data))
        if not chunk:
            break
        data += chunk
    process.wait()
    exited = time.monotonic_ns()
    os.close(read_end)
    if process.returncode != 0 or len(data) != 8 * MARKS:
        sys.exit(f'{path}: the start failed')
    marks = [(mark - started) / 1e6 for mark in struct.unpack(f'{MARKS}q', data)]
    phases = [marks[0]] + [marks[i] - marks[i - 1] for i in range(1, MARKS)]
    return phases + [marks[-1], (exited - started) / 1e6]


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    runs, folder = int(sys.argv[1]), os.path.abspath(sys.argv[2])
    builds = []
    for argument in sys.argv[3:]:
        label, path = argument.split('=', 1)
        path, _, kind = path.partition(':')
        builds.append((label, path, kind))
    env = dict(os.environ, QT_QPA_PLATFORM='offscreen', QT_LOGGING_RULES='qt.qpa.*=false')
    results = {label: [] for label, _, _ in builds}
    for _, path, kind in builds:
        start_once(path, kind, folder, env)
    for _ in range(runs):
        for label, path, kind in builds:
            results[label].append(start_once(path, kind, folder, env))
    print(f'load average {os.getloadavg()[0]:.2f}; medians of {runs} starts each, in ms')
    print(f'{"":>12}  to main  app obj  windows    shown | to shown  to exit')
    for label, _, _ in builds:
        columns = [statistics.median(column) for column in zip(*results[label])]
        print(f'{label:>12}  ' + ' '.join(f'{value:7.1f}' for value in columns[:4])
              + ' | ' + ' '.join(f'{value:8.1f}' for value in columns[4:]))
    if 'bare' in results:
        bare = statistics.median(start[4] for start in results['bare'])
        for label, _, _ in builds:
            if label != 'bare':
                print(f'{label:>12} / bare: {statistics.median(s[4] for s in results[label]) / bare:.3f}')


if __name__ == '__main__':
    main()
