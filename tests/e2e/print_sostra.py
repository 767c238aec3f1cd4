#!/usr/bin/python3
"""Prints Sostra 2000's calculation report on a real CUPS queue and reads back what came out.

The program is driven through AT-SPI as drive_sostra.py drives it: the worked example typed in,
"Calcola" pressed, "Stampa relazione…" chosen from the File menu, and the print button of Qt's
own print dialog pressed. The queue is a cups-pdf one: its job is followed on the server with
ipptool until it ends, and the PDF that cups-pdf wrote is read with poppler's tools.

scripts/e2e-print.sh starts the private cupsd and its queue, and runs this with Debian's
/usr/bin/python3 inside a session bus, with CUPS_SERVER naming the server's socket:

    print_sostra.py --list                                   the cases, "NAME LOCALE" a line
    print_sostra.py --case NAME --queue Q --out DIR PROGRAM  one case; exit 0 when it passes
"""

import argparse
import csv
import io
import os
import signal
import subprocess
import sys
import urllib.parse

import drive_sostra as drive
import pyatspi
from common import Failure, wait_for
from gi.repository import GLib

# A job that has reached one of these states will not change any more.
ENDED = ("completed", "aborted", "canceled")


def jobs(queue):
    """Every job of the queue, by id: its state, name and the sheets it came to. The two stock
    ipptool requests ask for the jobs not ended and for those ended."""
    server = os.environ["CUPS_SERVER"]
    # A server that is a socket goes in the URI's host, escaped.
    host = urllib.parse.quote(server, safe="") if server.startswith("/") else server
    found = {}
    for request in ("get-jobs.test", "get-completed-jobs.test"):
        result = subprocess.run(["ipptool", "-c", f"ipp://{host}/printers/{queue}", request],
                                capture_output=True, text=True)
        if result.returncode != 0:
            raise Failure(f"ipptool {request} failed: {result.stdout}{result.stderr}")
        for row in csv.DictReader(io.StringIO(result.stdout)):
            found[row["job-id"]] = row
    return found


def case_print_report(sostra, locale, queue, out):
    """The report of the worked example, printed through Qt's print dialog on the default queue:
    one job, completed, of one sheet, that came out as one A4 page holding every figure."""
    sostra.fill(drive.WORKED_EXAMPLE)
    sostra.calcola_expecting_results(drive.expected_figures(locale, drive.EXPECTED_100))
    earlier = jobs(queue)
    sostra.choose_menu("File", drive.MENU_STAMPA)
    dialog = sostra.new_window({sostra.main.path}, "the print dialog")
    print_button = drive.QT_WORDS["print"]
    buttons = drive.button_names(dialog)
    if print_button not in buttons:
        raise Failure(f"{drive.MENU_STAMPA!r} opened {drive.name_of(dialog)!r} with the buttons "
                      f"{buttons}, not {print_button!r}")
    # Qt names a list after the entry it shows: the printer chosen is the server's default.
    printers = [a.name for a in drive.walk_outside(dialog, (pyatspi.ROLE_COMBO_BOX,))
                if drive.role(a) == pyatspi.ROLE_COMBO_BOX]
    if queue not in printers:
        raise Failure(f"the print dialog offers {printers}, not the default queue {queue!r}")
    sostra.press_button(dialog, print_button)
    sostra.wait_closed(dialog, "the print dialog to close")

    def ended():
        new = {i: j for i, j in jobs(queue).items() if i not in earlier}
        return new if new and all(j["job-state"] in ENDED for j in new.values()) else None

    try:
        new = wait_for(f"the job on {queue} to end", ended, 60, poll=0.2)
    except Failure as failure:
        now = [j for i, j in jobs(queue).items() if i not in earlier]
        raise Failure(f"{failure}; the queue holds {now or 'no job from the program'}") from None
    if len(new) != 1:
        raise Failure(f"{len(new)} jobs reached {queue}: {list(new.values())}")
    job_id, job = next(iter(new.items()))
    if job["job-state"] != "completed" or job.get("job-media-sheets-completed") != "1":
        raise Failure(f"job {job_id} ended {job['job-state']} after "
                      f"{job.get('job-media-sheets-completed')} sheets")
    pdfs = drive.saved_pdfs(out)
    if len(pdfs) != 1:
        raise Failure(f"cups-pdf wrote {pdfs} for job {job_id}")
    info, _ = drive.check_report_sheet(pdfs[0], locale)
    print(f"  job {job_id} {job['job-name']!r}: completed, 1 sheet; cups-pdf wrote "
          f"{os.path.basename(pdfs[0])!r}, 1 page of {info['Page size']}")


CASES = [
    ("print_report", "it_IT.UTF-8", case_print_report),
    ("print_report", "en_US.UTF-8", case_print_report),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--case")
    parser.add_argument("--queue")
    parser.add_argument("--out")
    parser.add_argument("program", nargs="?")
    args = parser.parse_args()

    if args.list:
        for name, locale, _ in CASES:
            print(name, locale)
        return 0
    if not (args.program and args.queue and args.out and os.environ.get("CUPS_SERVER")):
        parser.error("the program, --queue, --out and CUPS_SERVER are all needed")

    pyatspi.setTimeout(10000, 20000)
    locale = os.environ.get("LANG", "")
    cases = [f for n, l, f in CASES if n == args.case and l == locale]
    if not cases:
        print(f"no case {args.case!r} for LANG={locale!r}", file=sys.stderr)
        return 2
    sostra = None
    try:
        sostra = drive.Sostra(args.program, drive.AccessibilityBus())
        sostra.find_controls()
        cases[0](sostra, locale, args.queue, args.out)
        if not sostra.alive():
            raise Failure("the program ended")
        return 0
    except (Failure, GLib.Error) as failure:
        print(f"FAIL {args.case} {locale}: {failure}", file=sys.stderr)
        if sostra is not None and sostra.alive():
            print("The accessible tree at the failure:", file=sys.stderr)
            drive.dump(sostra.app)
        return 1
    finally:
        if sostra is not None:
            sostra.close()


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(124))
    sys.exit(main())
