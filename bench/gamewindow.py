"""What the window measurements share: a private X server, and a game started in a scratch data
folder with the shipped files, its window focused, and stopped again however the measuring ends.
Needs Xvfb and xdotool."""

import contextlib
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# How long each edition's title lasts before the menu takes keys (generous: a busy machine is
# slower).
TITLE_SECONDS = {"16": 7.0, "4": 11.0}


@contextlib.contextmanager
def private_xvfb(first_number):
    """An X server of our own for the measurement's life; yields its display name."""
    # A terminated measurement still stops its game and its X server.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    display = f":{first_number + os.getpid() % 50}"
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-noreset",
                             "-nolisten", "tcp"], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        time.sleep(1.5)
        yield display
    finally:
        xvfb.terminate()
        xvfb.wait()


def scratch_folder(data):
    """A fresh data folder holding the shipped level file and title pictures."""
    folder = tempfile.mkdtemp(prefix="quadrillo-bench-")
    for name in ("QUADR0.LEV", "EGATITLE.", "CGATITLE."):
        shutil.copy(os.path.join(data, name), folder)
    return folder


@contextlib.contextmanager
def running_game(program, folder, env):
    """Starts the program in `folder`, waits for its window and focuses it; yields the process.
    The game is stopped and the folder removed when the block ends."""
    game = subprocess.Popen([program], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        subprocess.run(["xdotool", "search", "--sync", "--name", "QUADRILLO", "windowfocus",
                        "--sync", "%1"], env=env, check=True, stdout=subprocess.DEVNULL,
                       timeout=20)
        yield game
    finally:
        game.send_signal(signal.SIGTERM)
        try:
            game.wait(timeout=5)
        except subprocess.TimeoutExpired:
            game.kill()
        shutil.rmtree(folder, ignore_errors=True)
