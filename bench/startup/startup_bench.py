"""Start-up of sostra2000 against a bare Qt window of the same size, under one X server.

Each run starts the program, waits until the X server maps its main window, asks the window to
close the way a window manager does (WM_DELETE_WINDOW) and waits for the process to end. The X
server delivers the window's first Expose before the close request, and Qt paints on that
Expose, so every run builds, shows and paints the window once. The wall time runs from the
start of the process to its end; the peak resident memory is the kernel's figure for the
child (getrusage). The two programs run alternately, so a drift of the machine touches both.

    startup_bench.py PROGRAM BARE_PROGRAM [RUNS]        with DISPLAY set

It reports and never fails on a missed aim: the aims are printed with MISSED beside them.
"""

import ctypes
import os
import select
import statistics
import subprocess
import sys
import time

TIME_AIM = 1.2
MEMORY_AIM = 1.15
WARM_UP_RUNS = 2  # fill the font and shader caches before anything counts
MAP_TIMEOUT = 20.0

# --- Just enough Xlib, through ctypes ---------------------------------------------------------

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
MAP_NOTIFY = 19
CLIENT_MESSAGE = 33


class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("map", XMapEvent), ("client", XClientMessageEvent),
                ("pad", ctypes.c_long * 24)]


class Display:
    def __init__(self):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x.XPending.argtypes = [ctypes.c_void_p]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        self.x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self.x.XInternAtom.restype = ctypes.c_ulong
        self.x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                      ctypes.c_long, ctypes.POINTER(XEvent)]
        self.x.XFlush.argtypes = [ctypes.c_void_p]

        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            sys.exit(f"startup_bench: cannot open the display {os.environ.get('DISPLAY')!r}")
        # Without a window manager, every top-level window that maps is reported here.
        root = self.x.XDefaultRootWindow(self.display)
        self.x.XSelectInput(self.display, root, SUBSTRUCTURE_NOTIFY_MASK)
        self.wm_protocols = self.x.XInternAtom(self.display, b"WM_PROTOCOLS", 0)
        self.wm_delete_window = self.x.XInternAtom(self.display, b"WM_DELETE_WINDOW", 0)
        self.x.XFlush(self.display)
        self.fd = self.x.XConnectionNumber(self.display)

    def wait_for_top_level_map(self, timeout):
        """The first ordinary (not override-redirect) window mapped from now on, or None."""
        deadline = time.monotonic() + timeout
        event = XEvent()
        while True:
            while self.x.XPending(self.display):
                self.x.XNextEvent(self.display, ctypes.byref(event))
                if event.type == MAP_NOTIFY and not event.map.override_redirect:
                    return event.map.window
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            select.select([self.fd], [], [], left)

    def drain(self):
        event = XEvent()
        while self.x.XPending(self.display):
            self.x.XNextEvent(self.display, ctypes.byref(event))

    def close_window(self, window):
        event = XEvent()
        event.client.type = CLIENT_MESSAGE
        event.client.window = window
        event.client.message_type = self.wm_protocols
        event.client.format = 32
        event.client.data[0] = self.wm_delete_window
        event.client.data[1] = 0  # CurrentTime
        self.x.XSendEvent(self.display, window, 0, 0, ctypes.byref(event))
        self.x.XFlush(self.display)


# --- One run --------------------------------------------------------------------------------


def run_once(display, program):
    """(wall seconds, seconds until the window mapped, peak RSS in KiB)."""
    display.drain()
    start = time.perf_counter()
    process = subprocess.Popen([program], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
    window = display.wait_for_top_level_map(MAP_TIMEOUT)
    mapped = time.perf_counter()
    if window is None:
        process.kill()
        os.wait4(process.pid, 0)
        process.returncode = -9
        sys.exit(f"startup_bench: {program} showed no window within {MAP_TIMEOUT:.0f} s")
    display.close_window(window)
    _, status, usage = os.wait4(process.pid, 0)
    end = time.perf_counter()
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"startup_bench: {program} ended with exit code {process.returncode}")
    return end - start, mapped - start, usage.ru_maxrss


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    programs = {"sostra2000": sys.argv[1], "bare Qt window": sys.argv[2]}
    runs = int(sys.argv[3]) if len(sys.argv) == 4 else 31
    display = Display()

    for _ in range(WARM_UP_RUNS):
        for program in programs.values():
            run_once(display, program)
    figures = {name: [] for name in programs}
    for _ in range(runs):
        for name, program in programs.items():
            figures[name].append(run_once(display, program))

    medians = {}
    print(f"start-up under Xvfb, median of {runs} alternate runs each "
          f"(window built, shown, painted once, closed):")
    for name, samples in figures.items():
        wall = statistics.median(s[0] for s in samples)
        mapped = statistics.median(s[1] for s in samples)
        rss = statistics.median(s[2] for s in samples)
        spread = max(s[0] for s in samples) - min(s[0] for s in samples)
        medians[name] = (wall, rss)
        print(f"  {name:<16}{wall * 1000:7.1f} ms to exit (mapped after {mapped * 1000:.1f} ms, "
              f"spread {spread * 1000:.1f} ms)  peak RSS {rss / 1024:6.1f} MiB")
    ours, bare = medians["sostra2000"], medians["bare Qt window"]
    time_ratio, memory_ratio = ours[0] / bare[0], ours[1] / bare[1]
    print(f"time: {time_ratio:.2f}x the bare window (aim <= {TIME_AIM:g}x)"
          f"{'' if time_ratio <= TIME_AIM else '  MISSED'}")
    print(f"memory: {memory_ratio:.2f}x the bare window (aim <= {MEMORY_AIM:g}x)"
          f"{'' if memory_ratio <= MEMORY_AIM else '  MISSED'}")


if __name__ == "__main__":
    main()
