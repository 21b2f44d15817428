#!/usr/bin/env python3
"""Records what the main menu plays, with and without keys, and says whether it is the same.

Keys pressed on the menu are answered at once, but the tune must go on note for note. This
starts an edition in a window under a private Xvfb with SDL's disk audio driver, lets the title
pass, and records the sound card's samples for --seconds: once with nobody at the keyboard, and
once (or with --other-bin, with another build) while a dialog is opened and closed every
--key-seconds. It prints each recording's length and checksum from its first sound on, and the
first sample where they part, if they do.

    bench/menu-audio.py [--bin build/bin] [--data build/data] [--edition 16] [--seconds 35]
    bench/menu-audio.py --other-bin /tmp/old/build/bin      # the same menu, two builds

The recordings are 48 000 Hz signed 16-bit mono (sox -t raw -r 48000 -e signed -b 16 -c 1
FILE out.wav); --keep DIR keeps them. Needs Xvfb, xdotool and libXtst.
"""

import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

from gamewindow import TITLE_SECONDS, private_xvfb, running_game, scratch_folder

RATE = 48000
# A dialog of the menu's frame, opened and closed again: the menu's picture changes, its tune
# must not.
KEYS = ["s", "Escape"]


def record(args, display, binary, keyed, out):
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=out)
    env.pop("SDL_DISKAUDIODELAY", None)  # the driver's own pace: one buffer at a time
    program = os.path.join(binary, "quadrillo" + args.edition)
    with running_game(program, scratch_folder(args.data), env):
        time.sleep(TITLE_SECONDS[args.edition])
        end = time.monotonic() + args.seconds
        i = 0
        while time.monotonic() < end:
            if keyed:
                subprocess.run(["xdotool", "key", KEYS[i % len(KEYS)]], env=env,
                               stdout=subprocess.DEVNULL)
                i += 1
            time.sleep(args.key_seconds)
    with open(out, "rb") as f:
        return f.read()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    parser.add_argument("--bin", default="build/bin")
    parser.add_argument("--other-bin", help="record this build's quiet menu to compare with")
    parser.add_argument("--data", default="build/data")
    parser.add_argument("--edition", default="16", choices=["16", "4"])
    parser.add_argument("--seconds", type=float, default=35)
    parser.add_argument("--key-seconds", type=float, default=0.35)
    parser.add_argument("--keep", help="a folder to keep the recordings in")
    args = parser.parse_args()
    args.data = os.path.abspath(args.data)

    work = args.keep or tempfile.mkdtemp(prefix="quadrillo-audio-")
    os.makedirs(work, exist_ok=True)
    try:
        with private_xvfb(190) as display:
            return compare(args, display, work)
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)


def compare(args, display, work):
    if args.other_bin:
        runs = [("this build, quiet", os.path.abspath(args.bin), False),
                ("other build, quiet", os.path.abspath(args.other_bin), False)]
    else:
        runs = [("quiet", os.path.abspath(args.bin), False),
                ("keys every %g s" % args.key_seconds, os.path.abspath(args.bin), True)]
    samples, leads = [], []
    for n, (name, binary, keyed) in enumerate(runs):
        data = record(args, display, binary, keyed, os.path.join(work, f"menu-{n}.raw"))
        # The sound device opens with the first tone (a build may open it earlier and play
        # silence until then): the recordings are compared from their first sound on.
        lead = next((i for i in range(0, len(data) - 1, 2) if data[i:i + 2] != b"\0\0"),
                    len(data))
        samples.append(data[lead:])
        leads.append(lead)
    # The recordings end when each game was stopped; compare what both hold, less the last
    # second, which the stop may have cut at different points.
    common = min(len(s) for s in samples) - 2 * RATE
    if common <= 0:
        print("the recordings are too short to compare")
        return 1
    for (name, _, _), data, lead in zip(runs, samples, leads):
        print(f"{name}: {(len(data) + lead) / 2 / RATE:.2f} s recorded, the first sound after "
              f"{lead / 2 / RATE:.2f} s; sha256 of the {common / 2 / RATE:.2f} s from there "
              f"{hashlib.sha256(data[:common]).hexdigest()[:16]}")
    a, b = samples[0][:common], samples[1][:common]
    if a == b:
        print(f"identical, sample for sample, over {common / 2 / RATE:.2f} s")
        return 0
    at = next(i for i in range(0, common, 2) if a[i:i + 2] != b[i:i + 2]) // 2
    print(f"they part at sample {at} ({at / RATE:.3f} s)")
    return 1


if __name__ == "__main__":
    sys.exit(main())
