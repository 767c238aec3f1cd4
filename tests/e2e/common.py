"""What the end-to-end drivers share: their failure, waiting for a condition, and stopping a
program that may hang."""

import subprocess
import time


class Failure(Exception):
    pass


def wait_for(what, predicate, timeout, poll=0.02):
    """The predicate's first true result, or a Failure once `timeout` seconds have gone."""
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:.1f} s waiting for {what}")
        time.sleep(poll)


def stop(process):
    """Ends a program still running: asked first, killed if it does not go within 5 s."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
