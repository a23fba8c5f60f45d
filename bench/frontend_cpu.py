#!/usr/bin/env python3
"""CPU time of a front-end over a minute of a 1 Hz receiver capture (or the idle main
menu), against the headless program's on the same capture.

Usage: frontend_cpu.py BUILD_DIR FRONTEND PLACE [SECONDS] [FIXES_A_SECOND]
  (from the repository's top folder; BUILD_DIR a Release build with the window module)
  FRONTEND: window (SDL under Xvfb), terminal (tty under tmux) or headless
  PLACE: map (NAV map mode, the capture replayed at 4800 bit/s) or menu (the main menu)

The window and the terminal are started on a card of the sample database, driven into
place with xdotool or tmux keys, left to settle for 5 s, and then the CPU time of all the
process's threads (/proc/PID/task/*/schedstat, nanoseconds) is read across SECONDS of
wall time. The headless program runs the same keys with --linger SECONDS and with
--linger 0, and the difference of the two children's CPU times (wait4) is its cost of
those seconds of virtual time. Prints one line: frontend, place, CPU seconds, percent of
a core.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PROGRAM = "crv100"  # the 640 x 200 screen
SETTLE_S = 5
MAP_KEYS_HEADLESS = "{Enter}non{wait 2}{Esc}{Esc}m"
MENU_KEYS_HEADLESS = "{Enter}n"


def make_card(build, rate, seconds):
    card = tempfile.mkdtemp(prefix="frontend-cpu-")
    database = os.path.join(build, "data", "database")
    for name in os.listdir(database):
        shutil.copy(os.path.join(database, name), card)
    program = os.path.join(build, "src", PROGRAM)
    run_headless(program, card, "{Enter}{Enter}n", [])  # the first run writes CRV.MAP
    with open(os.path.join(card, "CRV.MAP"), "r+b") as settings:
        settings.seek(350)
        settings.write(b"1")  # the NMEA GPS-1 interface
    with open(os.path.join(card, "capture.nmea"), "w") as capture:
        subprocess.run([sys.executable, os.path.join(HERE, "frontend_capture.py"), str(rate),
                        str(seconds + 40)], stdout=capture, check=True)
    return card, program


def run_headless(program, card, keys, extra):
    child = subprocess.Popen([program, "--frontend", "headless", "--keys", "-", "--dir", card,
                              "--program-dir", card, "--transcript", "/dev/null"] + extra,
                             stdin=subprocess.PIPE)
    child.stdin.write(keys.encode())
    child.stdin.close()
    _, _, usage = os.wait4(child.pid, 0)
    return usage.ru_utime + usage.ru_stime


def cpu_ns(pid):
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as stat:
                total += int(stat.read().split()[0])
        except OSError:
            pass
    return total


def measure(pid, seconds):
    time.sleep(SETTLE_S)
    before = cpu_ns(pid)
    time.sleep(seconds)
    return (cpu_ns(pid) - before) / 1e9


def program_args(program, card, place):
    args = [program, "--dir", card, "--program-dir", card]
    if place == "map":
        args += ["--serial", "file:" + os.path.join(card, "capture.nmea")]
    return args


def window(program, card, place, seconds):
    display_pipe = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(display_pipe[1]), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=[display_pipe[1]],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(display_pipe[1])
    number = b""
    while not number.endswith(b"\n"):
        number += os.read(display_pipe[0], 1)
    env = dict(os.environ, DISPLAY=":" + number.decode().strip(),
               XDG_CONFIG_HOME=os.path.join(card, "config"))
    child = subprocess.Popen(program_args(program, card, place) + ["--frontend", "sdl"], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window_id = subprocess.run(["timeout", "30", "xdotool", "search", "--sync", "--name", "CORVANE " + PROGRAM],
                                   env=env, capture_output=True, text=True).stdout.split()[0]
        keys = ["Return", "n", "o", "n", 2, "Escape", "Escape", "m"] if place == "map" else ["Return", "n"]
        for key in keys:
            if isinstance(key, int):
                time.sleep(key)
                continue
            subprocess.run(["xdotool", "windowfocus", "--sync", window_id, "key", key], env=env, check=True)
            time.sleep(0.5)
        return measure(child.pid, seconds)
    finally:
        child.kill()
        child.wait()
        xvfb.kill()
        xvfb.wait()


def terminal(program, card, place, seconds):
    socket = "frontend-cpu-%d" % os.getpid()
    tmux = ["tmux", "-L", socket]
    command = "exec env LC_ALL=C.UTF-8 " + " ".join(program_args(program, card, place)) + " --frontend tty"
    subprocess.run(tmux + ["-f", "/dev/null", "new-session", "-d", "-s", "cpu", "-x", "160", "-y", "50", command],
                   check=True)
    try:
        pid = int(subprocess.run(tmux + ["list-panes", "-t", "cpu", "-F", "#{pane_pid}"], capture_output=True,
                                 text=True).stdout.split()[0])
        time.sleep(1)
        keys = ["Enter", "n", "o", "n", 2, "Escape", "Escape", "m"] if place == "map" else ["Enter", "n"]
        for key in keys:
            if isinstance(key, int):
                time.sleep(key)
                continue
            subprocess.run(tmux + ["send-keys", "-t", "cpu", key], check=True)
            time.sleep(0.5)
        return measure(pid, seconds)
    finally:
        subprocess.run(tmux + ["kill-server"], stderr=subprocess.DEVNULL)


def headless(program, card, place, seconds):
    keys = MAP_KEYS_HEADLESS if place == "map" else MENU_KEYS_HEADLESS
    extra = ["--serial", "file:" + os.path.join(card, "capture.nmea")] if place == "map" else []
    with_seconds = run_headless(program, card, keys, extra + ["--linger", str(seconds)])
    without = run_headless(program, card, keys, extra + ["--linger", "0"])
    return max(0.0, with_seconds - without)


def main():
    build, frontend, place = sys.argv[1:4]
    seconds = int(sys.argv[4]) if len(sys.argv) > 4 else 60
    rate = float(sys.argv[5]) if len(sys.argv) > 5 else 1.0
    card, program = make_card(os.path.abspath(build), rate, seconds)
    try:
        cpu = {"window": window, "terminal": terminal, "headless": headless}[frontend](program, card, place, seconds)
    finally:
        shutil.rmtree(card, ignore_errors=True)
    print("%s %s %g fix/s: %.4f s CPU in %d s, %.4f%% of a core" % (frontend, place, rate, cpu, seconds,
                                                                   100 * cpu / seconds))


main()
