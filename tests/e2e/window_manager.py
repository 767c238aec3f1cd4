#!/usr/bin/python3
"""Sostra 2000 under a real window manager (openbox), seen from the X server: where the main
window opens, what the window manager makes of the secondary windows, and what happens when it
minimises one of them anyway.

Everything goes through the X tools a user's desktop relies on: xdotool presses the keys and
asks the window manager to minimise and activate windows as a task bar does, xprop and xwininfo
read the windows' properties and places. scripts/e2e-wm.sh starts Xvfb (1280 x 1024) and openbox
and runs this against a built or installed program:

    window_manager.py PROGRAM          every case, "e2e-wm: N passed, M failed" at the end
    window_manager.py PROGRAM CASE...  the cases named
    SOSTRA_SHOTS=DIR                   also leaves screenshots (PNG) of what it saw in DIR
"""

import os
import re
import subprocess
import sys
import time

import common
from common import Failure, stop

SCREEN = (1280, 1024)
DESIGNED = (138, 100)  # the main window's client area (menu bar included), in pixels
MAIN_TITLE = "Sostra 2000"
# (Help key, window title, the key that closes it)
DIALOGS = [
    ("F1", "Guida", "Return"),
    ("F2", "Informazioni su Sostra 2000", "Return"),
    ("F3", "Condizioni per l'utilizzo di Sostra 2000", "Return"),
]
POLL = 0.05


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def wait_for(what, predicate, timeout=10):
    return common.wait_for(what, predicate, timeout, POLL)


def find_window(title):
    """The visible top-level window with exactly this title, or None."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                            "^" + re.escape(title) + "$"], capture_output=True, text=True)
    ids = [int(line) for line in found.stdout.split()]
    return ids[0] if ids else None


def atoms(window, name):
    """The atoms (or window ids, as text) of one property; [] when it is not set."""
    text = run("xprop", "-id", str(window), name)
    if "not found" in text or "=" not in text and "#" not in text:
        return []
    value = text.split("=", 1)[1] if "=" in text else text.split("#", 1)[1]
    return [item.strip() for item in value.split(",")]


def transient_for(window):
    text = run("xprop", "-id", str(window), "WM_TRANSIENT_FOR")
    match = re.search(r"window id # (0x[0-9a-f]+)", text)
    return int(match.group(1), 16) if match else None


def wm_state(window):
    """Normal or Iconic, as the window manager has set WM_STATE."""
    match = re.search(r"window state: (\w+)", run("xprop", "-id", str(window), "WM_STATE"))
    return match.group(1) if match else None


def active_window():
    match = re.search(r"window id # (0x[0-9a-f]+)", run("xprop", "-root", "_NET_ACTIVE_WINDOW"))
    return int(match.group(1), 16) if match else None


def client_place(window):
    info = run("xwininfo", "-id", str(window))
    number = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))
    return (number("Absolute upper-left X"), number("Absolute upper-left Y"),
            number("Width"), number("Height"))


def frame_of(window):
    """The frame that the window manager drew around the window: left, top, right, bottom."""
    x, y, width, height = client_place(window)
    left, right, top, bottom = (int(v) for v in atoms(window, "_NET_FRAME_EXTENTS"))
    return x - left, y - top, x + width + right, y + height + bottom


def screenshot(name):
    folder = os.environ.get("SOSTRA_SHOTS")
    if folder:
        os.makedirs(folder, exist_ok=True)
        run("import", "-window", "root", os.path.join(folder, name + ".png"))


class Program:
    def __init__(self, program, scale):
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=str(scale),
                           LANG="it_IT.UTF-8")
        self.process = subprocess.Popen([program], stdin=subprocess.DEVNULL, env=environment)
        self.main = wait_for("the main window", lambda: find_window(MAIN_TITLE))
        # Framed and placed by the window manager, and again by the program with its frame.
        wait_for("the main window's frame", lambda: atoms(self.main, "_NET_FRAME_EXTENTS"))
        time.sleep(0.5)
        run("xdotool", "windowactivate", "--sync", str(self.main))
        wait_for("the main window active", lambda: active_window() == self.main)

    def close(self):
        stop(self.process)


def check_frame_on_screen(main):
    left, top, right, bottom = frame_of(main)
    if left < 0 or top < 0 or right > SCREEN[0] or bottom > SCREEN[1]:
        raise Failure(f"the main window's frame ({left}, {top}) to ({right}, {bottom}) "
                      f"does not lie on the {SCREEN[0]} x {SCREEN[1]} screen")
    return left, top, right, bottom


def case_placement(program):
    """At scale 1 the window fits: the designed place to the pixel."""
    sostra = Program(program, 1)
    try:
        x, y, _, _ = client_place(sostra.main)
        if (x, y) != DESIGNED:
            raise Failure(f"the main window opened at {x}, {y}, not at {DESIGNED}")
        check_frame_on_screen(sostra.main)
        screenshot("openbox-main-window")
    finally:
        sostra.close()


def case_placement_scale_2(program):
    """At scale 2 the window is 1030 pixels wide from x = 276: it moves left, just enough for
    its frame, and keeps its designed height on the screen."""
    sostra = Program(program, 2)
    try:
        x, y, _, _ = client_place(sostra.main)
        _, _, right, _ = check_frame_on_screen(sostra.main)
        if y != 2 * DESIGNED[1]:
            raise Failure(f"the main window moved down or up to y = {y}, though it fits")
        if right < SCREEN[0] - 2 or x >= 2 * DESIGNED[0]:
            raise Failure(f"the main window at x = {x} moved more than it had to")
        screenshot("openbox-scale-2-main-window")
        run("xdotool", "key", "F3")
        terms = wait_for("the terms window", lambda: find_window(DIALOGS[2][1]), 5)
        wait_for("the terms window active", lambda: active_window() == terms)
        screenshot("openbox-scale-2-condizioni")
        run("xdotool", "key", "Return")
        wait_for("the terms window to close", lambda: not find_window(DIALOGS[2][1]), 5)
    finally:
        sostra.close()


def check_dialog(sostra, key, title, close_key):
    run("xdotool", "key", key)
    dialog = wait_for(f"the window {title!r}", lambda: find_window(title), 5)
    wait_for(f"{title!r} active", lambda: active_window() == dialog, 5)
    screenshot("openbox-" + key)

    # A modal dialog of the main window, which the window manager will not maximise.
    if transient_for(dialog) != sostra.main:
        raise Failure(f"{title!r} is transient for {transient_for(dialog)}, not for the main "
                      f"window {sostra.main}")
    kinds = atoms(dialog, "_NET_WM_WINDOW_TYPE")
    if not kinds or kinds[0] != "_NET_WM_WINDOW_TYPE_DIALOG":
        raise Failure(f"{title!r} is of the types {kinds}")
    if "_NET_WM_STATE_MODAL" not in atoms(dialog, "_NET_WM_STATE"):
        raise Failure(f"{title!r} is not modal for the window manager")
    allowed = atoms(dialog, "_NET_WM_ALLOWED_ACTIONS")
    refused = [a for a in allowed if a in ("_NET_WM_ACTION_MAXIMIZE_HORZ",
                                           "_NET_WM_ACTION_MAXIMIZE_VERT",
                                           "_NET_WM_ACTION_RESIZE")]
    if refused:
        raise Failure(f"the window manager offers {refused} on {title!r}")
    offers_minimise = "_NET_WM_ACTION_MINIMIZE" in allowed

    # Minimised all the same (openbox offers it on every dialog): the main window goes with
    # it, and both come back, the dialog in front, when the main window is activated as a
    # task bar activates it.
    run("xdotool", "windowminimize", str(dialog))
    wait_for(f"{title!r} minimised", lambda: wm_state(dialog) == "Iconic", 5)
    wait_for("the main window minimised with it", lambda: wm_state(sostra.main) == "Iconic", 5)
    run("xdotool", "windowactivate", str(sostra.main))
    wait_for(f"{title!r} back", lambda: wm_state(dialog) == "Normal", 5)
    wait_for("the main window back", lambda: wm_state(sostra.main) == "Normal", 5)
    wait_for(f"{title!r} active again", lambda: active_window() == dialog, 5)

    run("xdotool", "key", close_key)
    wait_for(f"{title!r} to close", lambda: not find_window(title), 5)
    wait_for("the main window active", lambda: active_window() == sostra.main, 5)
    return offers_minimise


def case_dialogs(program):
    sostra = Program(program, 1)
    try:
        notes = []
        for key, title, close_key in DIALOGS:
            if check_dialog(sostra, key, title, close_key):
                notes.append(title)
        if sostra.process.poll() is not None:
            raise Failure("the program ended")
        if notes:
            print(f"  openbox offers to minimise {len(notes)} of {len(DIALOGS)} dialogs; "
                  "each came back with the main window")
    finally:
        sostra.close()


CASES = {
    "placement": case_placement,
    "placement_scale_2": case_placement_scale_2,
    "dialogs": case_dialogs,
}


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    program, names = sys.argv[1], sys.argv[2:] or list(CASES)
    passed = failed = 0
    for name in names:
        started = time.monotonic()
        try:
            CASES[name](program)
        except (Failure, subprocess.CalledProcessError) as failure:
            failed += 1
            print(f"FAIL {name} ({time.monotonic() - started:.1f} s): {failure}")
            screenshot(f"failure-{name}")
        else:
            passed += 1
            print(f"PASS {name} ({time.monotonic() - started:.1f} s)")
    print(f"e2e-wm: {passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
