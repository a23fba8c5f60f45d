#!/usr/bin/env python3
"""A program killed with SIGKILL at random moments while it writes its track: each time
the track file must be a whole GPX 1.1 document (Python's XML parser, xmllint, the
element order of GPX 1.1: check_gpx.py) holding one unbroken stretch of points, one a
second from the first fix on.

    kill_test.py PROGRAM DATABASE_DIR [KILLS]
"""
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
FIXES = 1500


def nmea(body):
    checksum = 0
    for c in body:
        checksum ^= ord(c)
    return f"${body}*{checksum:02X}\r\n"


def capture():
    lines = []
    for second in range(FIXES):
        hh, mm, ss = 12 + second // 3600, second // 60 % 60, second % 60
        minutes = 7.038 + second * 0.0333
        lat = f"{48 + int(minutes // 60):02d}{minutes % 60:07.4f}"
        stamp = f"{hh:02d}{mm:02d}{ss:02d}.00"
        lines.append(nmea(f"GPGGA,{stamp},{lat},N,01131.0000,E,1,08,0.9,545.4,M,46.9,M,,"))
        lines.append(nmea(f"GPRMC,{stamp},A,{lat},N,01131.0000,E,120.0,000.0,150625,,,A"))
    return "".join(lines)


def seconds_of(stamp):
    hh, mm, ss = stamp[11:13], stamp[14:16], stamp[17:19]
    return int(hh) * 3600 + int(mm) * 60 + int(ss)


def one_run(program, database, work, delay):
    card = os.path.join(work, "card")
    shutil.rmtree(card, ignore_errors=True)
    os.makedirs(card)
    for name in os.listdir(database):
        shutil.copy(os.path.join(database, name), card)
    settings = bytearray(b" " * 398)
    settings[0:4] = b"6.2c"
    settings[345:347] = b"\xe3\x07"
    settings[350:351] = b"1"
    with open(os.path.join(card, "CRV.MAP"), "wb") as f:
        f.write(settings)
    keys = os.path.join(work, "keys.txt")
    with open(keys, "w") as f:
        f.write("{Enter}non{wait 1}{Esc}{Esc}m{wait %d}{Esc}{wait 1}" % (FIXES + 10))
    run = subprocess.Popen([program, "--frontend", "headless", "--keys", keys, "--dir", card, "--program-dir", card,
                            "--serial", "file:" + os.path.join(work, "flight.nmea"), "--linger", "1",
                            "--transcript", os.devnull], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if delay is None:
        run.wait()
    else:
        time.sleep(delay)
        run.send_signal(signal.SIGKILL)
        run.wait()
    tracks = os.path.join(card, "TRACKS")
    files = sorted(n for n in os.listdir(tracks) if n.endswith(".GPX")) if os.path.isdir(tracks) else []
    if not files:
        return None  # killed before the first fix
    if len(files) != 1:
        raise AssertionError(f"more than one track: {files}")
    check = subprocess.run([sys.executable, os.path.join(HERE, "check_gpx.py"), os.path.join(tracks, files[0])],
                           capture_output=True, text=True)
    if check.returncode != 0:
        shutil.copy(os.path.join(tracks, files[0]), os.path.join(work, "broken.gpx"))
        raise AssertionError(f"killed after {delay:.3f} s: {check.stderr.strip()}")
    summary = json.loads(check.stdout)
    if len(summary["segments"]) != 1:
        raise AssertionError(f"killed after {delay:.3f} s: segments {summary['segments']}")
    seconds = [seconds_of(t) for t in summary["times"]]
    if seconds != list(range(seconds[0], seconds[0] + len(seconds))):
        raise AssertionError(f"killed after {delay:.3f} s: a point is missing between {seconds[0]} and {seconds[-1]}")
    if summary["ele"] != len(seconds):
        raise AssertionError(f"killed after {delay:.3f} s: points without their altitude")
    return len(seconds)


def main():
    program, database = sys.argv[1], sys.argv[2]
    kills = int(sys.argv[3]) if len(sys.argv) > 3 else 12
    random.seed(os.environ.get("CRV_KILL_SEED", str(time.time())))
    work = tempfile.mkdtemp(prefix="crv-kill-")
    try:
        with open(os.path.join(work, "flight.nmea"), "w") as f:
            f.write(capture())
        # How long a whole flight takes on this machine, so that the kills fall within it.
        started = time.monotonic()
        points = one_run(program, database, work, None)
        whole = time.monotonic() - started
        if points is None or points < FIXES - 5:
            raise AssertionError(f"the whole flight left {points} points of {FIXES}")
        counts = []
        for _ in range(kills):
            count = one_run(program, database, work, random.uniform(0.02, whole * 0.6))
            counts.append(count)
        print(f"whole flight {whole:.2f} s, {points} points; points at each kill: {counts}")
        if all(c is None or c >= points for c in counts):
            raise AssertionError("no kill fell within the flight")
    finally:
        shutil.rmtree(work, ignore_errors=True)


main()
