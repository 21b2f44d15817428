#!/usr/bin/env python3
"""Measures what a waiting game costs, and how fast it answers a key, in a real window.

Starts each edition under a private Xvfb, brings it to each screen of the table below, and
prints for each: the game's own CPU time as a share of one core, its wake-ups a second (the
voluntary context switches of all its threads), the pictures it presents a second, and the time
from a key sent to the picture that answers it (min, median, max over --keys keys).

    bench/window-idle.py [--bin build/bin] [--data build/data] [--seconds 20] [--runs 3]
                         [--keys 50] [--editions 16 4] [--screens play question ...]

Presents and keys are counted by the game itself: QUADRILLO_PRESENT_LOG=FILE makes the SDL back
end write every present and every key it takes, with the monotonic clock's microseconds. Keys
are sent through the XTest extension, timed on the same clock. The sound goes to SDL's dummy
driver (the disk driver without its delay spins by itself). Needs Xvfb, xdotool and libXtst.
BENCH_DEBUG=1 prints each key's two halves: sent to taken by the game, taken to presented.
"""

import argparse
import ctypes
import os
import statistics
import subprocess
import sys
import time

from gamewindow import TITLE_SECONDS, private_xvfb, running_game, scratch_folder

SCREENS = ["play", "question", "password", "menu", "menu-dialog", "editor", "editor-dialog"]

# How to get from the start to each screen: (keys, seconds to wait after them). Keys are
# XTest key names. The title takes about 2.5 s (16 colours) or 4 s (four colours); on a busy
# machine longer, so the waits are generous (--shots DIR keeps a picture of each screen).
ROUTES = {
    "menu": [],
    "password": [("b", 3.0)],
    "play": [("b", 3.0), ("Return", 3.0), ("space", 3.0)],
    "question": [("b", 3.0), ("Return", 3.0), ("space", 3.0), ("Tab", 1.0)],
    "editor": [("c", 3.0)],
    # The name of a level file, typed into the menu's frame.
    "menu-dialog": [("s", 1.0), ("x", 1.0)],
    # The cursor onto the slot command (left twice wraps into the panel, up wraps to its foot).
    "editor-dialog": [("c", 3.0), ("Left", 0.5), ("Left", 0.5), ("Up", 0.5)],
}
# Keys that each change the picture, sent in turn for the latency: they leave the screen as
# they found it after every pair.
LATENCY_KEYS = {
    "menu": ["s", "Escape"],
    "password": ["a", "BackSpace"],
    "play": ["Left", "Right"],
    "question": ["n", "Tab"],
    "editor": ["Right", "Left"],
    "menu-dialog": ["a", "BackSpace"],
    "editor-dialog": ["space", "Escape"],
}
# After the route, the screen settles: fades end, the menu's tune fills its queue, and the
# tune left over from the menu plays out and the sound device closes.
SETTLE_SECONDS = {"menu": 3.0, "password": 5.0, "play": 5.0, "question": 5.0, "editor": 5.0,
                  "menu-dialog": 3.0, "editor-dialog": 5.0}


class XTest:
    """Sends key presses through XTest and notes when each left for the server."""

    def __init__(self, display):
        self.x = ctypes.CDLL("libX11.so.6")
        self.t = ctypes.CDLL("libXtst.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        self.x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.t.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                             ctypes.c_ulong]
        self.d = self.x.XOpenDisplay(display.encode())
        if not self.d:
            raise RuntimeError("cannot open display " + display)

    def key(self, name):
        code = self.x.XKeysymToKeycode(self.d, self.x.XStringToKeysym(name.encode()))
        # Timed before it leaves: timed after, a game quicker than this script's next line
        # would seem to take the key before it was sent, and be matched with the next one.
        sent = time.monotonic_ns() // 1000
        self.t.XTestFakeKeyEvent(self.d, code, 1, 0)
        self.x.XFlush(self.d)
        self.t.XTestFakeKeyEvent(self.d, code, 0, 0)
        self.x.XSync(self.d, 0)
        return sent


def cpu_and_wakeups(pid):
    """The process's CPU seconds and the voluntary context switches of all its threads."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    cpu = (int(fields[11]) + int(fields[12])) / ticks
    switches = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches"):
                        switches += int(line.split()[1])
        except FileNotFoundError:
            pass
    return cpu, switches


def read_log(path):
    presents, taken = [], []
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 2:
                (presents if parts[0] == "p" else taken).append(int(parts[1]))
    return presents, taken


def measure(args, display, xtest, edition, screen, run):
    folder = scratch_folder(args.data)
    log = os.path.join(folder, "present.log")
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", QUADRILLO_PRESENT_LOG=log)
    with running_game(os.path.join(args.bin, "quadrillo" + edition), folder, env) as game:
        time.sleep(args.title_seconds or TITLE_SECONDS[edition])
        for key, wait in ROUTES[screen]:
            xtest.key(key)
            time.sleep(wait * args.slow)
        time.sleep(SETTLE_SECONDS[screen])
        if args.shots:
            os.makedirs(args.shots, exist_ok=True)
            subprocess.run(["import", "-window", "root",
                            os.path.join(args.shots, f"{edition}-{screen}-{run}.png")],
                           env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        cpu0, wake0 = cpu_and_wakeups(game.pid)
        start = time.monotonic_ns() // 1000
        time.sleep(args.seconds)
        cpu1, wake1 = cpu_and_wakeups(game.pid)
        end = time.monotonic_ns() // 1000
        seconds = (end - start) / 1e6
        presents, _ = read_log(log)
        shown = sum(1 for p in presents if start <= p < end)

        sent = []
        keys = LATENCY_KEYS[screen]
        for i in range(args.keys):
            sent.append(xtest.key(keys[i % len(keys)]))
            time.sleep(0.2)
        time.sleep(0.5)
        presents, taken = read_log(log)
        latencies = []
        for t in sent:
            # The key taken by the game after it was sent, and the first present after that.
            took = next((k for k in taken if k >= t), None)
            if took is None:
                continue
            shown_at = next((p for p in presents if p >= took), None)
            if shown_at is not None:
                latencies.append((shown_at - t) / 1000)
                if os.environ.get("BENCH_DEBUG"):
                    print("  sent->taken %.1f ms, taken->present %.1f ms" %
                          ((took - t) / 1000, (shown_at - took) / 1000), file=sys.stderr)
        return {
            "cpu": 100 * (cpu1 - cpu0) / seconds,
            "wakeups": (wake1 - wake0) / seconds,
            "presents": shown / seconds,
            "latency": latencies,
            "answered": len(latencies),
        }


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    parser.add_argument("--bin", default="build/bin")
    parser.add_argument("--data", default="build/data")
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--keys", type=int, default=50)
    parser.add_argument("--editions", nargs="+", default=["16", "4"])
    parser.add_argument("--screens", nargs="+", default=SCREENS, choices=SCREENS)
    parser.add_argument("--shots", help="a folder for a picture of each screen as measured")
    parser.add_argument("--title-seconds", type=float,
                        help="how long the title lasts before the first key (a slow build's)")
    parser.add_argument("--slow", type=float, default=1.0,
                        help="stretches the waits between the keys that reach a screen")
    args = parser.parse_args()
    args.bin = os.path.abspath(args.bin)
    args.data = os.path.abspath(args.data)

    with private_xvfb(90) as display:
        xtest = XTest(display)
        print(f"{args.runs} runs of {args.seconds:g} s each, medians; latency over {args.keys} keys"
              " (min / median / max, ms)")
        print("| edition | screen | CPU % of a core | wake-ups/s | presents/s | key to present |")
        print("|---|---|---|---|---|---|")
        for edition in args.editions:
            for screen in args.screens:
                runs = [measure(args, display, xtest, edition, screen, run)
                        for run in range(args.runs)]
                lat = sorted(x for r in runs for x in r["latency"])
                med = lambda k: statistics.median(r[k] for r in runs)
                latency = (f"{lat[0]:.1f} / {statistics.median(lat):.1f} / {lat[-1]:.1f}"
                           if lat else "none answered")
                if lat and len(lat) < args.keys * args.runs:
                    latency += f" ({len(lat)} of {args.keys * args.runs} keys answered)"
                print(f"| {edition} | {screen} | {med('cpu'):.2f} | {med('wakeups'):.0f} | "
                      f"{med('presents'):.2f} | {latency} |", flush=True)


if __name__ == "__main__":
    sys.exit(main())
