#!/usr/bin/python3
"""Drives Sostra 2000 end to end the way a screen reader does: only through AT-SPI.

Every control is found by its accessible name, the inputs are typed through the EditableText
interface, buttons and menu items are pressed through the Action interface, and results and
message boxes are read through the Text interface and the accessible names. No X event, no
widget pointer, no test hook in the program. The one key pressed is Enter in the report's file
dialog, where Enter is how a user saves: AT-SPI synthesises it, as it does for a screen reader.
The program runs in a HOME of its own, where the report cases look for the PDFs it wrote.

Run it with Debian's /usr/bin/python3 (python3-pyatspi lives there), inside a session bus with
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 and a DISPLAY; scripts/e2e.sh sets all of that up:

    drive_sostra.py --list                  the cases, one "NAME LOCALE" per line
    drive_sostra.py --case NAME PROGRAM     runs one case against PROGRAM, exit 0 when it passes
    drive_sostra.py --dump PROGRAM          prints the program's accessible tree
"""

import argparse
import errno
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi
from common import Failure, stop, wait_for
from gi.repository import Gio, GLib

# --- What the main window shows --------------------------------------------------------------

WINDOW_TITLE = "Sostra 2000"

# Every control that takes the focus: (its frame, its accessible name, its tooltip, which is
# also its accessible description). The two stress frames show the same two captions, so a box
# is found by its frame and its name together; a name that already says its frame
# ("Tensione Ammissibile: Tens.Ferri kg/cm2") is found as well.
# On Linux, Qt names an editable combo box after the text it shows, as AT-SPI readers expect of
# a combo (a change of its value reaches them as a change of its name), and links it to its
# label by a labelled-by relation instead: the two lists are found through their label, and
# their edit fields, where the focus goes, carry the caption and the tooltip.
INPUTS = {
    "AltzSez": ("Dati Sezione Pilastro", "Altezza cm",
                "Altezza della Sezione del Pilastro in centimetri"),
    "BaseSez": ("Dati Sezione Pilastro", "Base cm", "Base della Sezione del Pilastro in centimetri"),
    "Rbk": ("Dati Sezione Pilastro", "RBK Cls", "Resistenza Caratteristica del Calcestruzzo"),
    "NumFer": ("Dati Armatura", "Numero Ferri", "Numero dei Ferri che compomgo l'Armatura"),
    "DiaFer": ("Dati Armatura", "Diametro Ferri mm", "Diametro dei Ferri d'Armatura in millimetri"),
    "Ferri": ("Dati Armatura", "Tipo di Ferri", "Tipo di Ferri Utilizzati"),
    "SforzNorm": ("Sforzo Normale Applicato", "Tonnellate", "Sforzo Normale applicato al Pilastro"),
}
COMBOS = ("Rbk", "Ferri")
PROMPTS = {"Rbk": "Rbk", "Ferri": "Tipo Fe"}
RESULTS = {
    "AreaFer": ("Aree Sezione", "Area dei Ferri cm2", "Area Totale dei Ferri"),
    "AreaCls": ("Aree Sezione", "Area Cls cm2", "Area del Calcestruzzo"),
    "TensAmFer": ("Tensione Ammissibile", "Tens.Ferri kg/cm2", "Tensione Ammisibile nei Ferri"),
    "TensAmCls": ("Tensione Ammissibile", "Tens. Cls Kg/cm2", "Tensione Ammisibile nel Cls"),
    "TensEfFer": ("Tensione Effettiva", "Tens.Ferri kg/cm2", "Tensione Effettiva nei Ferri"),
    "TensEfCls": ("Tensione Effettiva", "Tens. Cls Kg/cm2", "Tensione Effettiva nel Cls"),
    "VerCls": ("Messsaggi di Verifica", "Verifica del Cls", "Messaggio di Verifica per il Cls"),
    "VerFer": ("Messsaggi di Verifica", "Verifica dell'Armatura",
               "Messaggio di Verifica per i Ferri"),
}
BUTTONS = {
    "Calcola": ("Esegui", "Calcola", "Inizia il Calcolo di Verifica del Pilastro"),
    "Annulla": ("Esegui", "Annulla", "Cancella tutti i dati inseriti"),
}
# (menu, item, window title, the button that closes it)
HELP_WINDOWS = [
    ("Help", "Guida Minima", "Guida", "Chiudi"),
    ("Help", "Informazioni", "Informazioni su Sostra 2000", "Chiudi"),
    ("Help", "Condizioni per l'Utilizzo", "Condizioni per l'utilizzo di Sostra 2000", "Accetto"),
]

# Every message the program may answer a press of "Calcola" with.
KNOWN_MESSAGES = [
    r"Inserire l'Altezza della Sezione del Pilastro in cm",
    r"Inserire la Base della Sezione del Pilastro in cm",
    r"Stabilire la Resistenza Caratteristica del Cls \(RBK\)",
    r"Inserire il Numero di Ferri d'Armatura",
    r"Inserire il Diametro dei Ferri d'Armatura",
    r"Stabilire il Tipo dei Ferri d'Armatura",
    r"Inserire il valore dello Sforzo Normale in Tonnellate",
    r"Il valore inserito per .+ non è un numero valido",
    r"Classe del Cls non prevista.*",
    r"Tipo di Ferri non previsto.*",
    r"Calcolo impossibile.*",
]

WORKED_EXAMPLE = {
    "AltzSez": "30", "BaseSez": "50", "Rbk": "Rbk 250", "NumFer": "8", "DiaFer": "16",
    "Ferri": "Feb44K", "SforzNorm": "100",
}
OK_CLS = "OK - Il Cls è Verificato"
NOT_OK_CLS = "ATTENZIONE! - Il Cls NON è Verificato"
OK_FER = "OK - Il Ferro dell'Armatura è Verificato"
# The figures in Italian notation; english() swaps the two separators.
EXPECTED_100 = {
    "AreaFer": "16,08", "AreaCls": "1.500,00", "TensAmFer": "2.200,00", "TensAmCls": "59,50",
    "TensEfFer": "861,50", "TensEfCls": "57,43", "VerCls": OK_CLS, "VerFer": OK_FER,
}
EXPECTED_120 = dict(EXPECTED_100, TensEfFer="1.033,80", TensEfCls="68,92", VerCls=NOT_OK_CLS)

RESPONSE_LIMIT = 1.0  # seconds from a press of "Calcola" to the message box


def english(figures):
    swap = str.maketrans({",": ".", ".": ","})
    return {k: (v.translate(swap) if re.fullmatch(r"[\d.,]+", v) else v) for k, v in figures.items()}


def clip(text, limit=70):
    text = text if text is not None else ""
    return repr(text) if len(text) <= limit else f"{text[:limit]!r}... ({len(text)} characters)"


# --- AT-SPI plumbing ------------------------------------------------------------------------


class AccessibilityBus:
    """Sends Action.DoAction without waiting for the answer.

    Qt answers an action only after its handler returns, and a handler that opens a modal
    window returns only when that window closes; a screen reader does not wait for that, and
    neither do we. Everything else goes through pyatspi."""

    def __init__(self):
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                  None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000,
                                  None)
        flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                 | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        self.connection = Gio.DBusConnection.new_for_address_sync(reply.unpack()[0], flags,
                                                                  None, None)

    def do_action(self, accessible, index):
        message = Gio.DBusMessage.new_method_call(accessible.app.bus_name, accessible.path,
                                                  "org.a11y.atspi.Action", "DoAction")
        message.set_body(GLib.Variant("(i)", (index,)))
        message.set_flags(Gio.DBusMessageFlags.NO_REPLY_EXPECTED)
        self.connection.send_message(message, Gio.DBusSendMessageFlags.NONE)
        self.connection.flush_sync(None)


def children(accessible):
    try:
        return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]
    except GLib.Error:
        return []


def walk(accessible):
    yield accessible
    for child in children(accessible):
        if child is not None:
            yield from walk(child)


def walk_with_frames(accessible, frames=()):
    """Every accessible below, with the names of the frames (panels) that hold it."""
    yield accessible, frames
    if role(accessible) == pyatspi.ROLE_PANEL and accessible.name:
        frames = frames + (accessible.name,)
    for child in children(accessible):
        if child is not None:
            yield from walk_with_frames(child, frames)


def walk_outside(accessible, roles):
    """Like walk(), but does not enter the children of the given roles."""
    yield accessible
    if role(accessible) in roles:
        return
    for child in children(accessible):
        if child is not None:
            yield from walk_outside(child, roles)


def role(accessible):
    """The role, or ROLE_INVALID for an object that has gone meanwhile (a closing box)."""
    try:
        return accessible.getRole()
    except GLib.Error:
        return pyatspi.ROLE_INVALID


def name_of(accessible):
    try:
        return accessible.name
    except GLib.Error:
        return None


def showing(accessible):
    try:
        return accessible.getState().contains(pyatspi.STATE_SHOWING)
    except GLib.Error:
        return False


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def text_start(accessible, limit=70):
    """The start of a text, with its length: a dump does not fetch a megabyte from every box."""
    text = accessible.queryText()
    start = text.getText(0, min(limit, text.characterCount))
    return repr(start) if text.characterCount <= limit else (
        f"{start!r}... ({text.characterCount} characters)")


def message_of(box):
    """What a message box says: its labels, in order."""
    return " ".join(a.name for a in walk(box)
                    if role(a) in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC) and a.name)


# What holds a file dialog's list of files: not walked, since Qt answers questions about a view
# it is still filling with warnings, and no button or box of ours lives there.
VIEWS = (pyatspi.ROLE_SPLIT_PANE, pyatspi.ROLE_LIST, pyatspi.ROLE_TREE, pyatspi.ROLE_TABLE)


def button_names(window):
    return [a.name for a in walk_outside(window, VIEWS) if role(a) == pyatspi.ROLE_PUSH_BUTTON]


def dump(accessible, out=sys.stderr, depth=0):
    try:
        line = f"{'  ' * depth}[{accessible.getRoleName()}] name={clip(accessible.name)}"
        if accessible.description:
            line += f" description={clip(accessible.description)}"
        if role(accessible) in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY):
            line += f" text={text_start(accessible)}"
        states = [s.value_nick for s in accessible.getState().get_states()
                  if s in (pyatspi.STATE_FOCUSABLE, pyatspi.STATE_FOCUSED, pyatspi.STATE_SHOWING)]
        line += f" states={','.join(states)}"
        print(line, file=out)
    except (GLib.Error, NotImplementedError) as error:
        print(f"{'  ' * depth}<unreadable: {error}>", file=out)
        return
    for child in children(accessible):
        if child is not None:  # a file dialog's list gives holes while it fills
            dump(child, out, depth + 1)


# --- The program under test ----------------------------------------------------------------


# The per-user folders, which otherwise default to folders under HOME.
USER_FOLDERS = ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME")


class Sostra:
    def __init__(self, program, bus, home=None):
        """Starts the program; with `home`, in that HOME, with the XDG folders left to their
        defaults under it: where the program proposes to save is then known, and nothing a
        dialog remembers (Qt keeps a file dialog's last folder in ~/.config) survives the run."""
        self.bus = bus
        self.home = home
        env = None
        if home is not None:
            env = {k: v for k, v in os.environ.items() if k not in USER_FOLDERS}
            env["HOME"] = home
        self.process = subprocess.Popen([program], stdin=subprocess.DEVNULL, env=env)
        self.app = wait_for("the program on the accessibility bus", self._find_app, 20)
        # Windows come and go under us: ask the program every time instead of trusting a cache.
        self.app.setCacheMask(pyatspi.cache.NONE)
        self.main = wait_for(f"the window {WINDOW_TITLE!r}", lambda: self.window(WINDOW_TITLE), 10)
        self.controls = {}

    def find_controls(self):
        self.controls = self._find_controls()

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except GLib.Error:
                pass
        return None

    def windows(self):
        return [w for w in children(self.app) if w is not None and showing(w)]

    def window(self, title):
        return next((w for w in self.windows() if name_of(w) == title), None)

    def alive(self):
        return self.process.poll() is None

    def close(self):
        stop(self.process)

    # Finding controls by name
    def _find_controls(self):
        everything = list(walk_with_frames(self.main))

        def named(name, roles, frame):
            found = [a for a, frames in everything if role(a) in roles and (
                (a.name == name and frame in frames) or (frame in a.name and name in a.name))]
            if len(found) > 1:
                raise Failure(f"{len(found)} controls answer to {name!r} in {frame!r}")
            return found[0] if found else None

        def labelled_combo(caption, frame):
            for accessible, frames in everything:
                if role(accessible) != pyatspi.ROLE_COMBO_BOX or frame not in frames:
                    continue
                for relation in accessible.getRelationSet():
                    if relation.getRelationType() != pyatspi.RELATION_LABELLED_BY:
                        continue
                    targets = [relation.getTarget(i) for i in range(relation.getNTargets())]
                    if any(t.name == caption for t in targets):
                        return accessible
            return None

        text_roles = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
        controls = {}
        for field, (frame, name, _) in INPUTS.items():
            if field in COMBOS:
                controls[field] = (named(name, (pyatspi.ROLE_COMBO_BOX,), frame)
                                   or labelled_combo(name, frame))
            else:
                controls[field] = named(name, text_roles, frame)
        for field, (frame, name, _) in RESULTS.items():
            controls[field] = named(name, text_roles, frame)
        for field, (frame, name, _) in BUTTONS.items():
            controls[field] = named(name, (pyatspi.ROLE_PUSH_BUTTON,), frame)
        missing = [f for f, c in controls.items() if c is None]
        if missing:
            raise Failure("no control found for " + ", ".join(missing))
        return controls

    def editable(self, field):
        control = self.controls[field]
        if field in COMBOS:
            # The edit field of a drop-down combo is its child of role text.
            edits = [c for c in children(control) if role(c) in (pyatspi.ROLE_TEXT,
                                                                  pyatspi.ROLE_ENTRY)]
            if edits:
                return edits[0]
        return control

    # Reading and typing
    def read(self, field):
        return text_of(self.editable(field))

    def type(self, field, text):
        if not self.editable(field).queryEditableText().setTextContents(text):
            raise Failure(f"the program refused the text {clip(text)} in {field}")

    def fill(self, values):
        for field, text in values.items():
            self.type(field, text)
        for field, text in values.items():
            shown = self.read(field)
            if shown != text:
                raise Failure(f"{field} shows {clip(shown)} after typing {clip(text)}")

    def settle(self, quick=0.05, limit=20):
        """Waits until the program answers at once again, that is until it has drawn what was
        typed: a person presses "Calcola" once the pasted text shows, and the answer to that
        press is what is timed. Laying out and drawing a megabyte in each of the seven boxes
        takes Qt a good part of a second after the last one is typed."""
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            start = time.monotonic()
            name_of(self.main)  # a round trip to the program: nothing is cached
            if time.monotonic() - start < quick:
                return
        raise Failure(f"the program was still busy {limit} s after the typing")

    def results(self):
        return {field: self.read(field) for field in RESULTS}

    def inputs(self):
        return {field: self.read(field) for field in INPUTS}

    # Pressing
    def press(self, accessible):
        action = accessible.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        for wanted in ("press", "click", "activate", "showmenu"):
            for index, name in enumerate(names):
                if name.lower() == wanted:
                    self.bus.do_action(accessible, index)
                    return
        raise Failure(f"{accessible.name!r} offers no press action, only {names}")

    def press_button(self, window, name):
        buttons = [a for a in walk(window) if role(a) == pyatspi.ROLE_PUSH_BUTTON
                   and a.name == name]
        if not buttons:
            raise Failure(f"no button {name!r} in the window {window.name!r}")
        self.press(buttons[0])

    def choose_menu(self, menu, item):
        bar = next((a for a in walk(self.main) if role(a) == pyatspi.ROLE_MENU_BAR), None)
        if bar is None:
            raise Failure("the main window has no menu bar")
        entry = next((a for a in children(bar) if a.name == menu), None)
        if entry is None:
            raise Failure(f"no menu {menu!r} in the menu bar")
        self.press(entry)  # opens the drop-down, as a screen reader user does first
        choice = next((a for a in walk(entry) if a.name == item
                       and role(a) in (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM)),
                      None)
        if choice is None:
            raise Failure(f"no item {item!r} in the menu {menu!r}")
        self.press(choice)

    def new_window(self, known, what, timeout=10):
        """The first window that shows and is none of the windows `known` (their paths)."""
        return wait_for(what, lambda: next((w for w in self.windows() if w.path not in known),
                                           None), timeout)

    def wait_closed(self, window, what, timeout=5):
        wait_for(what, lambda: window.path not in {w.path for w in self.windows()}, timeout)

    # Message boxes: a new window of this program, titled with the program's title.
    def message_boxes(self):
        return [w for w in self.windows() if w.path != self.main.path
                and role(w) in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)]

    def calcola_expecting_message(self, limit=RESPONSE_LIMIT):
        start = time.monotonic()
        self.press(self.controls["Calcola"])
        box = wait_for("a message box", lambda: next(iter(self.message_boxes()), None), 10)
        elapsed = time.monotonic() - start
        message = message_of(box)
        self.press_button(box, "OK")
        wait_for("the message box to close", lambda: not self.message_boxes(), 5)
        if elapsed > limit:
            raise Failure(f"the message {clip(message)} came after {elapsed:.2f} s")
        return message, elapsed

    def calcola_expecting_results(self, expected):
        before = self.results()
        self.press(self.controls["Calcola"])

        def arrived():
            if self.message_boxes():
                box = self.message_boxes()[0]
                texts = [a.name for a in walk(box) if a.name]
                raise Failure(f"unexpected message box: {texts}")
            now = self.results()
            return now if now == expected else None

        try:
            wait_for("the results", arrived, 5)
        except Failure as failure:
            now = self.results()
            diffs = [f"{k}: {clip(now[k])} (expected {clip(expected[k])}, was {clip(before[k])})"
                     for k in expected if now[k] != expected[k]]
            raise Failure(f"{failure}; " + "; ".join(diffs)) from None


# --- The cases ------------------------------------------------------------------------------


def expected_figures(locale, figures):
    return english(figures) if locale.startswith("en") else figures


def check_names_and_descriptions(sostra):
    """Every control that takes the focus speaks Italian: its name, and its tooltip as its
    description."""
    problems = []
    for table in (INPUTS, RESULTS, BUTTONS):
        for field, (_, name, tooltip) in table.items():
            control = sostra.controls[field]
            if field in COMBOS:
                shown = sostra.read(field)
                if control.name not in (name, shown):
                    problems.append(f"{field} is named {control.name!r}, not {shown!r}")
                edit = sostra.editable(field)
                if edit.path == control.path:
                    problems.append(f"{field} has no edit field")
                elif edit.name != name or edit.description != tooltip:
                    problems.append(f"the edit field of {field} is named {edit.name!r} and "
                                    f"described as {edit.description!r}")
            elif name not in control.name:
                problems.append(f"{field} is named {control.name!r}, not {name!r}")
            if control.description != tooltip:
                problems.append(f"{field} describes itself as {control.description!r}, "
                                f"not {tooltip!r}")
            if not control.getState().contains(pyatspi.STATE_FOCUSABLE):
                problems.append(f"{field} cannot take the focus")
    # Nothing else in the window may take the focus without a name of ours.
    ours = {c.path for c in sostra.controls.values()}
    for accessible in walk_outside(sostra.main, (pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_MENU_BAR)):
        if (accessible.path not in ours and accessible.path != sostra.main.path
                and accessible.getState().contains(pyatspi.STATE_FOCUSABLE)):
            problems.append(f"an unexpected [{accessible.getRoleName()}] named "
                            f"{accessible.name!r} takes the focus")
    if problems:
        raise Failure("; ".join(problems))


def case_worked_example(sostra, locale):
    check_names_and_descriptions(sostra)
    sostra.fill(WORKED_EXAMPLE)
    sostra.calcola_expecting_results(expected_figures(locale, EXPECTED_100))
    sostra.fill({"SforzNorm": "120"})
    sostra.calcola_expecting_results(expected_figures(locale, EXPECTED_120))
    kept = sostra.inputs()
    if kept != dict(WORKED_EXAMPLE, SforzNorm="120"):
        raise Failure(f"the inputs changed to {kept}")


def case_first_check(sostra, locale):
    message, _ = sostra.calcola_expecting_message()
    if message != "Inserire l'Altezza della Sezione del Pilastro in cm":
        raise Failure(f"the first check said {message!r}")
    empty = {k: v for k, v in sostra.results().items() if v}
    if empty:
        raise Failure(f"result boxes were written: {empty}")
    inputs = sostra.inputs()
    if inputs != {f: PROMPTS.get(f, "") for f in INPUTS}:
        raise Failure(f"the inputs changed to {inputs}")


def case_refused_text(sostra, locale):
    sostra.fill(dict(WORKED_EXAMPLE, AltzSez="30 cm"))
    message, _ = sostra.calcola_expecting_message()
    wanted = "Il valore inserito per l'Altezza della Sezione non è un numero valido"
    if message != wanted:
        raise Failure(f"the program said {message!r}, not {wanted!r}")
    if any(sostra.results().values()):
        raise Failure("a refused run wrote results")
    if sostra.read("AltzSez") != "30 cm":
        raise Failure("the refused text was not kept as typed")


MEGABYTE = 1 << 20


def megabyte(unit):
    """The unit repeated up to a megabyte of UTF-8."""
    return unit * (MEGABYTE // len(unit.encode()) + 1)


# Each hostile input: the seven texts, in the order of INPUTS.
HOSTILE = {
    "a megabyte of digits everywhere": [megabyte("1234567890")] * 7,
    "a megabyte of digits in the numbers": [megabyte("9876543210"), megabyte("1234567890"),
                                            "Rbk 250", megabyte("8"), megabyte("16"), "Feb44K",
                                            megabyte("100")],
    "a megabyte of words": [megabyte("pilastro è σ≤ "), megabyte("Base "), megabyte("Rbk "),
                            megabyte("otto "), megabyte("ø16 "), megabyte("Feb44K "),
                            megabyte("cento ")],
    "control characters": ["3\x010", "\x1b[2J50", "Rbk\x07250", "8\x08", "\x7f16",
                           "Feb44K\x0b", "1\x1f00"],
    "right-to-left text": ["\u202e03\u202c", "\u05d7\u05de\u05d9\u05e9\u05d9\u05dd",
                           "\u0631\u0628\u0643 250", "\u0668", "\u0661\u0666", "Feb44K\u200f",
                           "\u200f100"],
    "emoji": ["30\U0001f3db\ufe0f", "\U0001f9f1", "Rbk 250 \U0001f9ea", "8\ufe0f\u20e3",
              "\U0001f529\U0001f529", "Feb44K\U0001f4aa", "100 \U0001f468\u200d\U0001f52c"],
}


def case_hostile_inputs(sostra, locale):
    sostra.fill(WORKED_EXAMPLE)
    earlier = expected_figures(locale, EXPECTED_100)
    sostra.calcola_expecting_results(earlier)
    for what, texts in HOSTILE.items():
        typed = dict(zip(INPUTS, texts))
        sostra.fill(typed)
        sostra.settle()
        message, elapsed = sostra.calcola_expecting_message()
        if not any(re.fullmatch(p, message) for p in KNOWN_MESSAGES):
            raise Failure(f"{what}: the program said {clip(message)}")
        if not sostra.alive():
            raise Failure(f"{what}: the program ended")
        if sostra.inputs() != typed:
            changed = [f for f in INPUTS if sostra.read(f) != typed[f]]
            raise Failure(f"{what}: the inputs {changed} changed")
        if sostra.results() != earlier:
            raise Failure(f"{what}: the earlier results changed to {sostra.results()}")
        print(f"  {what}: {message!r} after {elapsed * 1000:.0f} ms")


def check_window_names(window):
    """Every control of a Help window that takes the focus has a name, and no description since
    these windows show no tooltip. A line of a list is named by its own text, blank or not."""
    problems = [f"[{a.getRoleName()}] named {a.name!r}, described as {a.description!r}"
                for a in walk_outside(window, (pyatspi.ROLE_LIST,))
                if a.path != window.path and a.getState().contains(pyatspi.STATE_FOCUSABLE)
                and (not a.name or a.description)]
    if problems:
        raise Failure(f"in {window.name!r}: " + "; ".join(problems))


def case_help_windows(sostra, locale):
    for menu, item, title, button in HELP_WINDOWS:
        sostra.choose_menu(menu, item)
        window = wait_for(f"the window {title!r}", lambda t=title: sostra.window(t), 5)
        check_window_names(window)
        sostra.press_button(window, button)
        wait_for(f"the window {title!r} to close", lambda t=title: not sostra.window(t), 5)
        if not sostra.alive():
            raise Failure(f"the program ended when {title!r} closed")


BOUNDARIES = [
    pyatspi.TEXT_BOUNDARY_CHAR,
    pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_WORD_END,
    pyatspi.TEXT_BOUNDARY_SENTENCE_START, pyatspi.TEXT_BOUNDARY_SENTENCE_END,
    pyatspi.TEXT_BOUNDARY_LINE_START, pyatspi.TEXT_BOUNDARY_LINE_END,
]
ANSWER_LIMIT = 2000  # milliseconds for any one question about a text


def sweep_text(accessible, where):
    """Asks for the piece of text at, before and after every offset, for every boundary, and
    for the run of attributes: each answer must come within the limit, lie in the text and be
    the text between its offsets; a run covers the whole plain text."""
    text = accessible.queryText()
    length = text.characterCount
    whole = text.getText(0, length)
    for offset in range(length + 1):
        for boundary in BOUNDARIES:
            for ask in (text.getTextAtOffset, text.getTextBeforeOffset, text.getTextAfterOffset):
                piece, start, end = ask(offset, boundary)
                if not (0 <= start <= end <= length) or piece != whole[start:end]:
                    raise Failure(f"{where} holding {whole!r}: {ask.__name__}({offset}, "
                                  f"{boundary}) gave {piece!r} at {start}-{end}")
        _, start, end = text.getAttributeRun(offset, False)
        if (start, end) != (0, length):
            raise Failure(f"{where} holding {whole!r}: the attribute run at {offset} is "
                          f"{start}-{end}, not the whole text 0-{length}")
    return length


SWEPT_TEXTS = dict(zip(INPUTS, ["  30  ", "1.500,00", "Rbk 250 \U0001f9ea", "8\ufe0f\u20e3",
                                "\u05d7\u05de\u05d9 16", "Feb44K. Due!", "57,43"]))


def case_text_interface(sostra, locale):
    """Every text control answers every question about its text at every offset, quickly: the
    input boxes and combo fields holding the worked example and then awkward texts, the result
    boxes, and the Help windows' texts."""
    pyatspi.setTimeout(ANSWER_LIMIT, ANSWER_LIMIT)
    sostra.fill(WORKED_EXAMPLE)
    sostra.calcola_expecting_results(expected_figures(locale, EXPECTED_100))
    asked = sum(sweep_text(sostra.editable(f), f) for f in list(INPUTS) + list(RESULTS))
    sostra.fill(SWEPT_TEXTS)
    asked += sum(sweep_text(sostra.editable(f), f) for f in INPUTS)
    for menu, item, title, button in HELP_WINDOWS:
        sostra.choose_menu(menu, item)
        window = wait_for(f"the window {title!r}", lambda t=title: sostra.window(t), 5)
        boxes = [a for a in walk(window) if role(a) == pyatspi.ROLE_TEXT]
        asked += sum(sweep_text(box, f"{title}: {box.name}") for box in boxes)
        sostra.press_button(window, button)
        wait_for(f"the window {title!r} to close", lambda t=title: not sostra.window(t), 5)
    print(f"  {asked} offsets asked about, each for 7 boundaries in 3 directions")


def case_announced(sostra, locale):
    """After "Calcola" a notification appears with the verdicts as its name and the figures as
    its description; the focus has not moved. Each Help window is a dialog named by its title."""
    sostra.fill(WORKED_EXAMPLE)
    sostra.calcola_expecting_results(expected_figures(locale, EXPECTED_100))
    notes = wait_for("the notification", lambda: [
        a for a in walk(sostra.main) if role(a) == pyatspi.ROLE_NOTIFICATION and showing(a)], 5)
    note = notes[0]
    verdicts = f"{OK_CLS}. {OK_FER}."
    if note.name != verdicts or "Area dei Ferri cm2 16,08" not in note.description:
        raise Failure(f"the notification says {note.name!r} / {note.description!r}")
    print(f"  notification: {note.name!r} / {note.description!r}")
    for menu, item, title, button in HELP_WINDOWS:
        sostra.choose_menu(menu, item)
        window = wait_for(f"the window {title!r}", lambda t=title: sostra.window(t), 5)
        if role(window) != pyatspi.ROLE_DIALOG:
            raise Failure(f"{title!r} is a {window.getRoleName()}, not a dialog")
        print(f"  {title!r}: dialog, described as {clip(window.description, 50)}")
        sostra.press_button(window, button)
        wait_for(f"the window {title!r} to close", lambda t=title: not sostra.window(t), 5)


# The design of the bars for the worked example's section at 120 t, where its 8 bars are not
# enough: the count and the results of the check that confirms it.
DESIGN_BARS = dict(WORKED_EXAMPLE, NumFer="", SforzNorm="120")
DESIGN_BARS_TITLE = "Numero di ferri necessario"
DESIGN_BARS_LINES = [
    "    Ai,nec = N / σc,lim = 120.000,00 / 59,50 = 2.016,81 cm²",
    "    As,nec = max(0; (Ai,nec − Ac) / 15) = max(0; (2.016,81 − 1.500,00) / 15) = 34,45 cm²",
    "    n = As,nec / A1 = 34,45 / 2,01 = 17,14",
    "    n = il minimo con entrambe le verifiche soddisfatte = 18",
    OK_CLS,
    OK_FER,
]
EXPECTED_DESIGN_BARS = dict(EXPECTED_100, AreaFer="36,17", TensEfFer="881,23",
                            TensEfCls="58,75")


def case_design_bars(sostra, locale):
    """"Numero di ferri necessario…" from the "Progetto" menu: a dialog titled after it shows the
    derivation, line by line, to a screen reader; the count stands in its field and the check of
    it in the results; "Chiudi" closes the dialog and the program goes on."""
    sostra.fill(DESIGN_BARS)
    known = {w.path for w in sostra.windows()}
    sostra.choose_menu("Progetto", DESIGN_BARS_TITLE + "…")
    dialog = sostra.new_window(known, f"the dialog {DESIGN_BARS_TITLE!r}")
    if name_of(dialog) != DESIGN_BARS_TITLE or role(dialog) != pyatspi.ROLE_DIALOG:
        raise Failure(f"a [{dialog.getRoleName()}] named {name_of(dialog)!r} opened")
    boxes = [a for a in walk(dialog) if role(a) == pyatspi.ROLE_TEXT]
    if len(boxes) != 1:
        raise Failure(f"the dialog holds {len(boxes)} texts")
    text = text_of(boxes[0])
    print("  " + "\n  ".join(text.split("\n")))
    lines = text.split("\n")
    missing = [line for line in DESIGN_BARS_LINES if line not in lines]
    if missing or lines[-2:] != [OK_CLS, OK_FER]:
        raise Failure(f"the dialog's text lacks {missing} or does not end with the verdicts")
    if button_names(dialog) != ["Chiudi"]:
        raise Failure(f"the dialog's buttons are {button_names(dialog)}")
    if sostra.read("NumFer") != "18":
        raise Failure(f"the number of bars reads {sostra.read('NumFer')!r}, not '18'")
    results = sostra.results()
    if results != EXPECTED_DESIGN_BARS:
        raise Failure(f"the results read {results}")
    sostra.press_button(dialog, "Chiudi")
    sostra.wait_closed(dialog, "the dialog to close")
    if not sostra.alive() or sostra.inputs() != dict(DESIGN_BARS, NumFer="18"):
        raise Failure("the program ended or its inputs changed when the dialog closed")


def case_esci(sostra, locale):
    sostra.fill(WORKED_EXAMPLE)
    sostra.choose_menu("File", "Esci")
    try:
        code = sostra.process.wait(5)
    except subprocess.TimeoutExpired:
        raise Failure("the program still runs 5 s after Esci") from None
    if code != 0:
        raise Failure(f"the program ended with exit code {code}")


# --- The calculation report ------------------------------------------------------------------

MENU_ANTEPRIMA = "Anteprima relazione…"
MENU_STAMPA = "Stampa relazione…"
MENU_ESPORTA = "Esporta relazione in PDF…"
REPORT_ENTRIES = (MENU_ANTEPRIMA, MENU_STAMPA, MENU_ESPORTA)
# How the program's answer starts when there is no check to report.
CALCOLA_FIRST = "Premere «Calcola»"
EXPORT_TITLE = "Esporta relazione in PDF"
PROPOSED_NAME = "Pilastro 30x50 Rbk 250.pdf"
REPORT_TITLE = "Relazione di calcolo - Pilastro 30x50 Rbk 250"


def project_version():
    """The version the top CMakeLists.txt gives the project, which the program signs with."""
    top = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "CMakeLists.txt")
    with open(top, encoding="utf-8") as file:
        return re.search(r"project\(\s*\w+\s+VERSION\s+([\d.]+)", file.read())[1]


REPORT_CREATOR = f"Sostra 2000 {project_version()}"
# Qt's own dialogs speak the user's language once the program has installed Qt's translations.
# Qt's own dialogs speak Italian, as the rest of the program does, whatever the locale.
QT_WORDS = {"save": "Salva", "cancel": "Annulla", "yes": "Sì", "no": "No", "print": "Stampa"}
# What the report shows of the worked example beyond the window's figures: the force in kg, the
# homogenised area and the utilisations of the concrete and of the steel, in per cent.
REPORT_EXTRA_100 = {"Forza": "100.000,00", "AreaOmogenea": "1.741,15", "UsoCls": "96,53",
                    "UsoFer": "39,16"}
# Each figure is the value of its line, followed by its unit: the same figures appear inside
# the formulas too, where a wrong value would go unnoticed.
REPORT_UNITS = {"AreaFer": "cm²", "AreaCls": "cm²", "TensAmFer": "kg/cm²",
                "TensAmCls": "kg/cm²", "TensEfFer": "kg/cm²", "TensEfCls": "kg/cm²",
                "Forza": "kg", "AreaOmogenea": "cm²", "UsoCls": "%", "UsoFer": "%"}
A4 = (595, 842)  # points, portrait
# The C library's reasons for a file that cannot be written, in English: a message of the
# program quoting one of them is not Italian.
ENGLISH_REASONS = [os.strerror(code) for code in (errno.ENOENT, errno.EACCES, errno.EPERM,
                                                  errno.EROFS, errno.ENOSPC, errno.EDQUOT,
                                                  errno.EISDIR, errno.ENOTDIR)]


def report_figures(locale):
    """What the report of the worked example shows, in the locale's notation: each figure with
    its unit, and the verdicts."""
    figures = expected_figures(locale, dict(EXPECTED_100, **REPORT_EXTRA_100))
    return {k: f"{v} {REPORT_UNITS[k]}" if k in REPORT_UNITS else v for k, v in figures.items()}


def saved_pdfs(folder):
    return sorted(os.path.join(d, f) for d, _, files in os.walk(folder) for f in files
                  if f.lower().endswith(".pdf"))


def read_tool(command):
    """What one of poppler's tools prints about a PDF."""
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise Failure(f"{command[0]} could not read {command[-2 if command[-1] == '-' else -1]}: "
                      f"{result.stderr.strip()}")
    return result.stdout


def check_report_sheet(path, locale):
    """The report of the worked example: one A4 portrait page whose text, as pdftotext reads it
    back, holds every figure of the window in the locale's notation, both verdicts, the force in
    kg, the homogenised area and the utilisations. Returns pdfinfo's fields and the text."""
    info = dict((k.strip(), v.strip()) for k, _, v in (
        line.partition(":") for line in read_tool(["pdfinfo", path]).splitlines()))
    problems = []
    if info.get("Pages") != "1":
        problems.append(f"{info.get('Pages')} pages, not 1")
    size = re.match(r"([\d.]+) x ([\d.]+) pts", info.get("Page size", ""))
    if (not size or (round(float(size[1])), round(float(size[2]))) != A4
            or info.get("Page rot") != "0"):
        problems.append(f"a page of {info.get('Page size')!r} turned by {info.get('Page rot')}, "
                        f"not A4 portrait")
    text = " ".join(read_tool(["pdftotext", "-layout", path, "-"]).split())
    missing = [f"{field} {value!r}" for field, value in report_figures(locale).items()
               if value not in text]
    if missing:
        problems.append(f"its text lacks {', '.join(missing)}; it reads {clip(text, 300)}")
    if problems:
        raise Failure(f"{path}: " + "; ".join(problems))
    return info, text


def check_exported_pdf(path, locale):
    """The exported report: the sheet, titled after the section and signed by the program, its
    text set in fonts embedded in the file so that it prints the same anywhere."""
    info, _ = check_report_sheet(path, locale)
    problems = [f"its {key} is {info.get(key)!r}, not {wanted!r}"
                for key, wanted in (("Title", REPORT_TITLE), ("Creator", REPORT_CREATOR))
                if info.get(key) != wanted]
    # pdffonts lays its table out in columns as wide as the dashes under the heading; a type
    # may have a blank in it ("CID TrueType"), so the columns are cut, not split.
    table = read_tool(["pdffonts", path]).splitlines()
    columns = [m.span() for m in re.finditer(r"-+", table[1])] if len(table) > 1 else []
    fonts = [(line[slice(*columns[0])].strip(), line[slice(*columns[3])].strip())
             for line in table[2:]] if len(columns) > 3 else []
    if not fonts:
        problems.append("no font: its text is not text")
    problems += [f"the font {name!r} is not embedded" for name, embedded in fonts
                 if embedded != "yes"]
    if problems:
        raise Failure(f"{path}: " + "; ".join(problems))
    return info, fonts


def press_enter(field):
    """Enter, as AT-SPI synthesises a key for a screen reader, in the box that has the focus."""
    if not field.getState().contains(pyatspi.STATE_FOCUSED):
        field.queryComponent().grabFocus()
        wait_for("the focus in the file name box",
                 lambda: field.getState().contains(pyatspi.STATE_FOCUSED), 5)
    pyatspi.Registry.generateKeyboardEvent(0xff0d, None, pyatspi.KEY_SYM)  # XK_Return


def expect_calcola_first(sostra, when):
    """Each report entry answers only with the program's message asking for "Calcola": no
    dialog after it, no file anywhere."""
    for entry in REPORT_ENTRIES:
        sostra.choose_menu("File", entry)
        box = sostra.new_window({sostra.main.path}, f"an answer to {entry!r} {when}")
        title, message, buttons = name_of(box), message_of(box), button_names(box)
        if title != WINDOW_TITLE or buttons != ["OK"] or not message.startswith(CALCOLA_FIRST):
            raise Failure(f"{entry!r} {when} opened {title!r} saying {clip(message)} with the "
                          f"buttons {buttons}, not the message {CALCOLA_FIRST!r}…")
        sostra.press_button(box, "OK")
        sostra.wait_closed(box, "the message box to close")
        others = [name_of(w) for w in sostra.windows() if w.path != sostra.main.path]
        if others:
            raise Failure(f"{entry!r} {when} opened {others} after its message")
    written = saved_pdfs(sostra.home)
    if written:
        raise Failure(f"{when}, the report entries wrote {written}")


def case_report_needs_calcola(sostra, locale):
    """A report tells of the last successful "Calcola" and of nothing else: before any, with the
    inputs typed but not checked, once an input differs from the checked ones (even when every
    figure would stay the same), and after a run that failed (even with the inputs typed back),
    every entry asks for "Calcola" instead."""
    expect_calcola_first(sostra, "before any Calcola")
    sostra.fill(WORKED_EXAMPLE)
    expect_calcola_first(sostra, "with the inputs typed but not checked")
    sostra.calcola_expecting_results(expected_figures(locale, EXPECTED_100))
    sostra.fill({"SforzNorm": "120"})
    expect_calcola_first(sostra, "after Sforzo Normale went from 100 to 120")
    # Height and base swapped: every figure stays the same, but the section is another one.
    sostra.fill({"SforzNorm": "100", "AltzSez": "50", "BaseSez": "30"})
    expect_calcola_first(sostra, "after height and base were swapped")
    sostra.fill({"AltzSez": "30 cm", "BaseSez": "50"})
    message, _ = sostra.calcola_expecting_message()
    if "Altezza" not in message:
        raise Failure(f"Calcola with the height '30 cm' said {message!r}")
    sostra.fill({"AltzSez": "30"})
    expect_calcola_first(sostra, "after a Calcola that failed, the inputs back to the checked ones")


def open_export(sostra, locale, folder=None):
    """Chooses the export and finds Qt's file dialog: titled as the entry, speaking the locale's
    language, proposing the section's name, in `folder` when given. Returns the dialog and its
    file name box."""
    sostra.choose_menu("File", MENU_ESPORTA)
    dialog = sostra.new_window({sostra.main.path}, f"the dialog {EXPORT_TITLE!r}")
    if name_of(dialog) != EXPORT_TITLE:
        raise Failure(f"{MENU_ESPORTA!r} opened {name_of(dialog)!r} saying "
                      f"{clip(message_of(dialog))}")
    parts = list(walk_outside(dialog, VIEWS + (pyatspi.ROLE_COMBO_BOX,)))
    fields = [a for a in parts if role(a) in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)]
    # The "Look in" list is named after the folder the dialog shows.
    shown = [a.name for a in parts if role(a) == pyatspi.ROLE_COMBO_BOX
             and (a.name or "").startswith(os.sep)]
    buttons = button_names(dialog)
    words = QT_WORDS
    problems = []
    if len(fields) != 1:
        problems.append(f"{len(fields)} text boxes instead of the file name box")
    elif folder is not None and text_of(fields[0]) != PROPOSED_NAME:
        problems.append(f"it proposes {text_of(fields[0])!r}, not {PROPOSED_NAME!r}")
    if folder is not None and shown != [folder]:
        problems.append(f"it shows the folder {shown}, not {folder!r}")
    if words["save"] not in buttons or words["cancel"] not in buttons:
        problems.append(f"its buttons are {buttons}, not {words['save']!r} and "
                        f"{words['cancel']!r}")
    if problems:
        raise Failure(f"the dialog {EXPORT_TITLE!r}: " + "; ".join(problems))
    return dialog, fields[0]


def wait_saved(sostra, dialog, path, old=None):
    """Waits for the dialog to close and for `path` to be there, a new file if `old` (a stat) was
    there before."""
    sostra.wait_closed(dialog, f"the dialog {EXPORT_TITLE!r} to close")

    def written():
        try:
            now = os.stat(path)
        except FileNotFoundError:
            return None
        return now if old is None or (now.st_ino, now.st_mtime_ns) != (
            old.st_ino, old.st_mtime_ns) else None
    return wait_for(f"the report in {path}", written, 10)


def case_report_pdf(sostra, locale):
    """The report of the worked example exported as a PDF through Qt's file dialog: where it
    proposes to save it, Annulla, Enter on the proposal, a full path typed in, saving over a
    file (Qt's question, "No" and then "Yes"), a name with double quotes, and a folder that
    cannot be written."""
    words = QT_WORDS
    home = sostra.home
    documents = os.path.join(home, "Documents")
    sostra.fill(WORKED_EXAMPLE)
    sostra.calcola_expecting_results(expected_figures(locale, EXPECTED_100))
    # Changed and typed back: the inputs are again the checked ones, whose report it is.
    sostra.fill({"SforzNorm": "120"})
    sostra.fill({"SforzNorm": "100"})

    # No Documents folder: the dialog starts in HOME. Annulla writes nothing.
    dialog, _ = open_export(sostra, locale, home)
    sostra.press_button(dialog, words["cancel"])
    sostra.wait_closed(dialog, f"the dialog {EXPORT_TITLE!r} to close")
    if saved_pdfs(home):
        raise Failure(f"{words['cancel']!r} wrote {saved_pdfs(home)}")

    # With a Documents folder the proposal is there, and Enter saves it there.
    os.mkdir(documents)
    dialog, field = open_export(sostra, locale, documents)
    press_enter(field)
    proposed = os.path.join(documents, PROPOSED_NAME)
    wait_saved(sostra, dialog, proposed)
    _, fonts = check_exported_pdf(proposed, locale)
    print(f"  Enter on the proposal wrote {proposed!r}: 1 A4 page, fonts "
          f"{', '.join(name for name, _ in fonts)} embedded")

    # A full path typed in the name box: the report goes there and only there, with no
    # temporary file left beside it.
    with tempfile.TemporaryDirectory(prefix="sostra-relazioni-") as folder:
        target = os.path.join(folder, "Relazione pilastro P1.pdf")
        dialog, field = open_export(sostra, locale)
        field.queryEditableText().setTextContents(target)
        press_enter(field)
        first = wait_saved(sostra, dialog, target)
        check_exported_pdf(target, locale)
        if os.listdir(folder) != [os.path.basename(target)]:
            raise Failure(f"the folder holds {os.listdir(folder)}, not the report alone")
        if saved_pdfs(home) != [proposed]:
            raise Failure(f"HOME now holds {saved_pdfs(home)}")

        # Saving over it: Qt asks first. "No" keeps the file as it was and the dialog open;
        # "Yes" replaces it whole, by a new file renamed over it.
        with open(target, "rb") as file:
            before = file.read()
        dialog, field = open_export(sostra, locale)
        field.queryEditableText().setTextContents(target)
        for answer in (words["no"], words["yes"]):
            if answer == words["no"]:
                press_enter(field)
            else:
                sostra.press_button(dialog, words["save"])
            question = sostra.new_window({sostra.main.path, dialog.path},
                                         f"the question about replacing {target!r}")
            asked, buttons = message_of(question), button_names(question)
            if os.path.basename(target) not in asked or sorted(buttons) != sorted(
                    [words["yes"], words["no"]]):
                raise Failure(f"saving over {target!r} asked {clip(asked)} with {buttons}")
            sostra.press_button(question, answer)
            sostra.wait_closed(question, "the question to close")
            if answer == words["no"]:
                sostra.settle()
                kept = os.stat(target)
                with open(target, "rb") as file:
                    if (kept.st_ino, kept.st_mtime_ns) != (first.st_ino, first.st_mtime_ns) or (
                            file.read() != before):
                        raise Failure(f"answering {answer!r} changed {target!r}")
                if dialog.path not in {w.path for w in sostra.windows()}:
                    raise Failure(f"answering {answer!r} closed the dialog")
        replaced = wait_saved(sostra, dialog, target, first)
        if replaced.st_ino == first.st_ino:
            raise Failure(f"{target!r} was rewritten in place, not replaced by a new file: a "
                          f"failure halfway would have left neither the old report nor the new")
        check_exported_pdf(target, locale)
        if os.listdir(folder) != [os.path.basename(target)]:
            raise Failure(f"after replacing, the folder holds {os.listdir(folder)}")
        print(f"  {target!r}: written, then asked about and replaced "
              f"(inode {first.st_ino} -> {replaced.st_ino})")

    # A name with double quotes is one name, saved as typed: Qt's own dialog would read it as a
    # list of quoted names and save "P1.pdf" in the folder it shows.
    with tempfile.TemporaryDirectory(prefix="sostra-relazioni-") as folder:
        target = os.path.join(folder, 'Pilastro "P1" piano terra.pdf')
        dialog, field = open_export(sostra, locale)
        field.queryEditableText().setTextContents(target)
        press_enter(field)
        wait_saved(sostra, dialog, target)
        check_exported_pdf(target, locale)
        if os.listdir(folder) != [os.path.basename(target)] or saved_pdfs(home) != [proposed]:
            raise Failure(f"typing {target!r} wrote {os.listdir(folder)} beside it and "
                          f"{saved_pdfs(home)} in HOME")
        print(f"  {target!r}: written under the name typed, quotes included")

    # A folder that cannot be written: the program says so, and nothing is written.
    unwritable = os.path.join("/proc", PROPOSED_NAME)
    dialog, field = open_export(sostra, locale)
    field.queryEditableText().setTextContents(unwritable)
    press_enter(field)
    box = sostra.new_window({sostra.main.path, dialog.path}, f"a message about {unwritable!r}")
    told, buttons = message_of(box), button_names(box)
    if name_of(box) != WINDOW_TITLE or buttons != ["OK"] or not told or told.startswith(
            CALCOLA_FIRST):
        raise Failure(f"saving in /proc opened {name_of(box)!r} saying {clip(told)} with {buttons}")
    english = [reason for reason in ENGLISH_REASONS if reason in told]
    if english:
        raise Failure(f"saving in /proc said {told!r}: the reason {english[0]!r} is in English")
    sostra.press_button(box, "OK")
    sostra.wait_closed(box, "the message box to close")
    if os.path.exists(unwritable):
        raise Failure(f"{unwritable!r} exists")
    print(f"  saving in /proc: {told!r}")


def case_report_preview(sostra, locale):
    """The preview, from Qt PrintSupport as the program loads it on demand: titled after the
    report, one page, portrait."""
    sostra.fill(WORKED_EXAMPLE)
    sostra.calcola_expecting_results(expected_figures(locale, EXPECTED_100))
    sostra.choose_menu("File", MENU_ANTEPRIMA)
    preview = sostra.new_window({sostra.main.path}, "the preview")
    if REPORT_TITLE not in (name_of(preview) or ""):
        raise Failure(f"{MENU_ANTEPRIMA!r} opened {name_of(preview)!r} saying "
                      f"{clip(message_of(preview))}")
    # Qt's preview tool bar: the page count after the current page's box, and the orientation.
    pages = wait_for("the preview's page count", lambda: [
        a.name for a in walk(preview) if role(a) == pyatspi.ROLE_LABEL
        and (a.name or "").startswith("/ ")], 10)
    portrait = [a for a in walk(preview) if role(a) == pyatspi.ROLE_CHECK_BOX
                and a.name == "Verticale"]
    if pages != ["/ 1"] or len(portrait) != 1 or not portrait[0].getState().contains(
            pyatspi.STATE_CHECKED):
        raise Failure(f"the preview shows the pages {pages}, portrait chosen: "
                      f"{[p.getState().contains(pyatspi.STATE_CHECKED) for p in portrait]}")
    print(f"  {name_of(preview)!r}: page 1 {pages[0]}, portrait")


CASES = [
    ("worked_example", "it_IT.UTF-8", case_worked_example),
    ("worked_example", "en_US.UTF-8", case_worked_example),
    ("first_check", "it_IT.UTF-8", case_first_check),
    ("refused_text", "it_IT.UTF-8", case_refused_text),
    ("hostile_inputs", "it_IT.UTF-8", case_hostile_inputs),
    ("hostile_inputs", "en_US.UTF-8", case_hostile_inputs),
    ("help_windows", "it_IT.UTF-8", case_help_windows),
    ("text_interface", "it_IT.UTF-8", case_text_interface),
    ("announced", "it_IT.UTF-8", case_announced),
    ("design_bars", "it_IT.UTF-8", case_design_bars),
    ("esci", "it_IT.UTF-8", case_esci),
    ("report_needs_calcola", "it_IT.UTF-8", case_report_needs_calcola),
    ("report_preview", "it_IT.UTF-8", case_report_preview),
    ("report_pdf", "it_IT.UTF-8", case_report_pdf),
    ("report_pdf", "en_US.UTF-8", case_report_pdf),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--case")
    parser.add_argument("--dump", action="store_true")
    parser.add_argument("program", nargs="?")
    args = parser.parse_args()

    if args.list:
        for name, locale, _ in CASES:
            print(name, locale)
        return 0
    if not args.program:
        parser.error("the program to drive is missing")

    pyatspi.setTimeout(10000, 20000)  # a megabyte of text takes Qt a while to lay out
    locale = os.environ.get("LANG", "")
    bus = AccessibilityBus()
    sostra = None
    # A HOME of the run's own: the report is proposed in its Documents folder, and the machine's
    # HOME keeps no trace of the run.
    home = tempfile.mkdtemp(prefix="sostra-home-")
    try:
        sostra = Sostra(args.program, bus, home)
        if args.dump:
            dump(sostra.app, sys.stdout)
            return 0
        sostra.find_controls()
        cases = [f for n, l, f in CASES if n == args.case and l == locale]
        if not cases:
            print(f"no case {args.case!r} for LANG={locale!r}", file=sys.stderr)
            return 2
        cases[0](sostra, locale)
        if args.case != "esci" and not sostra.alive():
            raise Failure("the program ended")
        return 0
    except (Failure, GLib.Error) as failure:
        print(f"FAIL {args.case} {locale}: {failure}", file=sys.stderr)
        if sostra is not None and sostra.alive():
            print("The accessible tree at the failure:", file=sys.stderr)
            dump(sostra.app)
        return 1
    finally:
        if sostra is not None:
            sostra.close()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(124))
    sys.exit(main())
