#!/usr/bin/python3
"""Runs the Orca screen reader beside Sostra 2000 and checks what it says.

Orca runs with speech on but no speech server: what it would say is in its debug log, one
"SPEECH OUTPUT: '...'" entry per utterance. The program is driven from the keyboard only, with
xdotool, as a blind user drives it; AT-SPI is used only to type the worked example into the
boxes (typing is not what is checked) and to see that the program still answers.

Run it with Debian's /usr/bin/python3 inside a session bus, with a DISPLAY, Speech Dispatcher
pointed at nothing and a private HOME; scripts/e2e-orca.sh sets all of that up:

    orca_sostra.py PROGRAM              the checks, one line each, exit 0 when all pass
    orca_sostra.py --orca LOG PREFS     Orca itself, writing its log a line at a time
"""

import argparse
import builtins
import os
import re
import runpy
import subprocess
import sys
import time

from common import Failure, stop

# --- Orca, writing its log as it goes -----------------------------------------------------------


def run_orca(log, prefs):
    """Orca opens its debug log with the default buffering and writes it in blocks of 8 KiB:
    the checks could not wait for one utterance. The same Orca, with its log line-buffered."""
    real_open = builtins.open

    def line_buffered(file, mode="r", *args, **kwargs):
        if file == log and "w" in mode:
            kwargs["buffering"] = 1
        return real_open(file, mode, *args, **kwargs)

    builtins.open = line_buffered
    sys.argv = ["orca", "--user-prefs", prefs, "--debug-file", log]
    runpy.run_path("/usr/bin/orca", run_name="__main__")


# --- What Orca said -------------------------------------------------------------------------------

UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)'\s?[\[{]", re.DOTALL)
# Orca continues an utterance of several lines with its own indentation.
CONTINUATION = re.compile(r"\n {18}")


class Speech:
    def __init__(self, log):
        self.log = log
        self.heard = []
        self.mark = 0

    def utterances(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as file:
                text = file.read()
        except FileNotFoundError:
            return []
        return [CONTINUATION.sub("\n", u) for u in UTTERANCE.findall(text)]

    def since_mark(self):
        return self.utterances()[self.mark:]

    def set_mark(self):
        self.mark = len(self.utterances())

    def wait(self, what, predicate, timeout=10):
        """Waits until what Orca said since the mark satisfies the predicate."""
        deadline = time.monotonic() + timeout
        while True:
            said = self.since_mark()
            if predicate(said):
                return said
            if time.monotonic() > deadline:
                raise Failure(f"Orca did not say {what} within {timeout} s; it said {said}")
            time.sleep(0.05)

    def wait_for(self, pattern, timeout=10):
        regex = re.compile(pattern, re.DOTALL)
        said = self.wait(repr(pattern), lambda s: any(regex.search(u) for u in s), timeout)
        return next(u for u in said if regex.search(u))


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "150", *names], check=True)


def press_until(speech, key, pattern, timeout=5):
    """Presses a key that opens something, once more if nothing opened: without a window
    manager, a key pressed while a closing window hands the input back can go astray."""
    for attempt in (1, 2):
        speech.set_mark()
        keys(key)
        try:
            return speech.wait_for(pattern, timeout)
        except Failure:
            if attempt == 2:
                raise
    return None


# --- The checks -----------------------------------------------------------------------------------

# The role names may come in Orca's Italian or in its English.
DIALOG = r"(dialog|finestra di dialogo)"


def check_answers(sostra):
    """The program answers a question through AT-SPI within two seconds."""
    import drive_sostra as drive
    import pyatspi

    pyatspi.setTimeout(2000, 2000)
    try:
        if drive.name_of(sostra.main) is None or not sostra.alive():
            raise Failure("the program no longer answers")
    finally:
        pyatspi.setTimeout(10000, 20000)


FIELDS = ("Altezza cm", "Base cm", "RBK Cls", "Numero Ferri", "Diametro Ferri mm",
          "Tipo di Ferri", "Tonnellate")
VALUE = re.compile(r"\s*10{1,2}\.?\s*")  # how the value of a field holding 100 is read


def check_words_at_end_of_fields(speech, sostra):
    """Ctrl+Left and Ctrl+Right at the end of every filled field, from the first to the last:
    Orca asks for the word at the end of the text, which froze the program for good."""
    for index, field in enumerate(FIELDS):
        if index > 0:
            speech.set_mark()
            keys("Tab")
            speech.wait_for(re.escape(field))
        keys("End", "ctrl+Right", "ctrl+Left", "ctrl+Right", "ctrl+Left", "End", "ctrl+Right")
        check_answers(sostra)
    yield "the program answered after Ctrl+Left and Ctrl+Right at the end of all seven fields"


def check_whole_value(speech, sostra):
    """Coming back to the field that holds 100 reads 100, not 10. Tab selects the whole text,
    which Orca reads another way: the caret is put at the end, and the focus comes back to the
    field as a window closes."""
    keys("shift+Tab")
    speech.set_mark()
    keys("Tab")
    speech.wait_for(r"Tonnellate")
    keys("End")
    press_until(speech, "F2", r"Informazioni su Sostra 2000")
    speech.set_mark()
    keys("Return")
    speech.wait_for(r"Tonnellate")
    said = speech.wait("the value of the field", lambda s: any(VALUE.fullmatch(u) for u in s))
    value = next(u for u in said if VALUE.fullmatch(u))
    if value.strip(" .") != "100":
        raise Failure(f"Orca read the field holding 100 as {value!r}")
    yield f"back in the field that holds 100: {' | '.join(said)}"


def check_outcome(speech, sostra):
    """Enter presses "Calcola": Orca speaks both verdicts, then the figures with their labels,
    and the focus stays where it was."""
    speech.set_mark()
    keys("Return")
    verdicts = speech.wait_for(r"OK - Il Cls è Verificato\. OK - Il Ferro dell'Armatura è "
                               r"Verificato\.")
    figures = speech.wait_for(r"Aree Sezione: Area dei Ferri cm2 16,08; Area Cls cm2 1\.500,00\. "
                              r"Tensione Ammissibile: Tens\.Ferri kg/cm2 2\.200,00; Tens\. Cls "
                              r"Kg/cm2 59,50\. Tensione Effettiva: Tens\.Ferri kg/cm2 861,50; "
                              r"Tens\. Cls Kg/cm2 57,43\.")
    said = speech.since_mark()
    if said.index(verdicts) > said.index(figures):
        raise Failure(f"the figures came before the verdicts: {said}")
    time.sleep(0.5)
    moved = [u for u in speech.since_mark() if re.search(r"\b(text|testo)\b", u)]
    if moved:
        raise Failure(f"Orca announced a new focus after Calcola: {moved}")
    yield f"after Calcola: {verdicts!r}, then {figures!r}"


HELP = [
    ("F1", r"Guida " + DIALOG + r".*GUIDA MINIMA A SOSTRA 2000.*Pilastro in C\.A\. a Sforzo "
     r"Normale.*sono verificati o non verificati\.", r"Chiudi push button|Chiudi pulsante"),
    ("F2", r"Informazioni su Sostra 2000 " + DIALOG + r".*Sostra 2000.*FreeWare.*Versione1\.0.*"
     r"Data di Rilascio : 03\.09\.2000.*Home.*Email :", r"Chiudi push button|Chiudi pulsante"),
    ("F3", r"Condizioni per l'utilizzo di Sostra 2000 " + DIALOG,
     r"(?i)\b(list|elenco)\b"),
]


def check_dialogs(speech, sostra):
    """F1, F2 and F3: each window is announced as a dialog, with its text, then its focus;
    Enter closes it."""
    for key, announcement, focus in HELP:
        dialog = press_until(speech, key, announcement)
        then = speech.wait_for(focus)
        said = speech.since_mark()
        if said.index(dialog) > said.index(then):
            raise Failure(f"{key}: the focus was read before the window: {said}")
        yield f"{key}: {dialog!r}, then {then!r}"
        speech.set_mark()
        keys("Return")
        speech.wait_for(r"Tonnellate")
        check_answers(sostra)


def check_menu_escape(speech, sostra):
    """Alt+H opens the Help menu, Esc closes it, Esc leaves the menu bar, and Tab moves on in
    the window."""
    opened = press_until(speech, "alt+h", r"Guida Minima")
    keys("Escape")
    speech.wait_for(r"^Help")
    speech.set_mark()
    keys("Escape")
    time.sleep(0.5)
    keys("Tab")
    landed = speech.wait_for(r"Altezza cm|Base cm|Tonnellate|Calcola")
    yield f"Alt+H: {opened!r}; Esc, Esc, Tab: {' | '.join(speech.since_mark())}"
    if not landed:
        raise Failure("Tab did not move in the window")


CHECKS = [check_words_at_end_of_fields, check_whole_value, check_outcome, check_dialogs,
          check_menu_escape]


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--orca", nargs=2, metavar=("LOG", "PREFS"))
    parser.add_argument("program", nargs="?")
    args = parser.parse_args()
    if args.orca:
        run_orca(*args.orca)
        return 0
    if not args.program:
        parser.error("the program to drive is missing")

    import drive_sostra as drive
    import pyatspi

    pyatspi.setTimeout(10000, 20000)
    workdir = os.environ["ORCA_WORKDIR"]
    log = os.path.join(workdir, "orca.log")
    speech = Speech(log)
    sostra = orca = None
    passed = failed = 0
    try:
        sostra = drive.Sostra(args.program, drive.AccessibilityBus())
        sostra.find_controls()
        orca = subprocess.Popen([sys.executable, os.path.abspath(__file__), "--orca", log,
                                 os.path.join(workdir, "prefs")], stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        speech.wait_for(r"Sostra 2000 frame|Altezza cm", timeout=30)
        sostra.fill(drive.WORKED_EXAMPLE)
        for check in CHECKS:
            try:
                for line in check(speech, sostra):
                    print(f"  {line}")
                passed += 1
                print(f"PASS {check.__name__}")
            except Failure as failure:
                failed += 1
                print(f"FAIL {check.__name__}: {failure}")
                try:
                    check_answers(sostra)
                except Failure as frozen:
                    print(f"FAIL: {frozen}; the other checks cannot run")
                    break
    except (Failure, subprocess.CalledProcessError) as failure:
        failed += 1
        print(f"FAIL: {failure}")
    finally:
        stop(orca)
        if sostra is not None:
            sostra.close()
    print(f"orca: {passed} passed, {failed} failed")
    return 0 if failed == 0 and passed == len(CHECKS) else 1


if __name__ == "__main__":
    sys.exit(main())
