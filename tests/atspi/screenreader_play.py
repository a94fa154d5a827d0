#!/usr/bin/env python3
"""Plays one whole game of the running Quorvane as a blind player would: only through
AT-SPI (actions, names, states, the history table) and key presses. Checks that no node of
the tree ever reads out the secret code or a hidden control, that every check announces the
slots' marks, and that the history rows read back as they were played.

    python3 screenreader_play.py --log LOG GAME

Starts GAME itself, once its own listeners are known to the accessibility registry, and stops
it when done; the game's output goes to LOG. Run by .ci/atspi.sh, which gives it its own
display, session bus and accessibility bus. Every wait polls with a time limit; the script
exits non-zero with a reason, and what it heard when, on failure."""

import argparse
import re
import signal
import subprocess
import sys
import time

import pyatspi
from gi.repository import Gio, GLib

TIMEOUT = 20.0  # seconds for any one thing to happen
SYMBOLS = ["mina", "cuore", "macchina fotografica", "valigetta", "chiavi",
           "orologio", "libro", "mappamondo", "scrivania", "persone"]
MARKS = {"*": "esatto", "?": "presente in un altro posto", "#": "non presente"}
HIDDEN_ROLES = {pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_ENTRY}
TEN_DIGITS = re.compile(r"[0-9]{10}")

KEY_TAB, KEY_RETURN, KEY_END, KEY_F10, KEY_DOWN = 0xFF09, 0xFF0D, 0xFF57, 0xFFC7, 0xFF54
DESCRIPTION = "object:property-change:accessible-description"
DESCRIPTION_ON_THE_BUS = "Object:PropertyChange:AccessibleDescription"  # as the registry lists it

STARTED = time.monotonic()
TRACE = []  # (seconds since start, what happened), printed when something fails
REGISTRY = None  # our own connection to the accessibility bus, to ask the registry


def trace(what):
    TRACE.append((time.monotonic() - STARTED, what))


def fail(message):
    print("atspi: FAILED: " + message, file=sys.stderr)
    print("atspi: what happened, in seconds from the start (the last 40):", file=sys.stderr)
    for when, what in TRACE[-40:]:
        print("  %7.3f %s" % (when, what), file=sys.stderr)
    try:
        print("atspi: the registry lists %s" % registered_events(), file=sys.stderr)
    except Exception as error:  # the bus itself may be what failed
        print("atspi: the registry could not be asked: %s" % error, file=sys.stderr)
    sys.exit(1)


def registry():
    """A connection of our own to the accessibility bus, whose address the session bus knows."""
    global REGISTRY
    if REGISTRY is None:
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        address = session.call_sync(
            "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
            GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
        REGISTRY = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    return REGISTRY


def registered_events():
    """The events the registry tells applications someone listens to, as (bus name, event)."""
    reply = registry().call_sync(
        "org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
        "GetRegisteredEvents", None, GLib.VariantType("(a(ss))"), Gio.DBusCallFlags.NONE,
        5000, None)
    return reply.unpack()[0]


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls probe() until it gives something true; returns that."""
    deadline = time.monotonic() + timeout
    while True:
        pump()
        try:
            found = probe()
        except Exception:  # an object that went away between two looks
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            fail("timed out waiting for " + what)
        time.sleep(0.02)


def press_key(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


def nodes(root):
    """Every node under root, root included."""
    todo = [root]
    while todo:
        node = todo.pop(0)
        if node is None:
            continue
        yield node
        todo.extend(node[i] for i in range(node.childCount))


def spoken(node):
    """Everything a screen reader could read out of one node."""
    texts = [node.name or "", node.description or ""]
    try:
        text = node.queryText()
        texts.append(text.getText(0, text.characterCount))
    except NotImplementedError:
        pass
    try:
        texts.append(str(node.queryValue().currentValue))
    except NotImplementedError:
        pass
    return texts


class Player:
    def __init__(self, game, log):
        self.heard = []           # every text read out of the tree, to search for the code
        self.slots = {}           # the slots' nodes, found once: they live as long as the game
        self.descriptions = 0     # announced description changes of the slots
        self.announced = set()    # the slots announced since the last look
        self.game = None
        pyatspi.Registry.registerEventListener(self.on_description, DESCRIPTION)
        trace("listener registered")
        # Qt's bridge asks the registry which events are listened to once, when it joins the
        # bus, and only then follows new registrations: a listener registered in between is
        # never sent a thing. So the game starts only after the registry lists ours.
        wait_for("the registry to list the listener", lambda: any(
            event == DESCRIPTION_ON_THE_BUS for _, event in registered_events()))
        trace("the registry lists the listener")
        self.game = subprocess.Popen([game], stdin=subprocess.DEVNULL, stdout=log,
                                     stderr=subprocess.STDOUT)
        trace("game started, pid %d" % self.game.pid)
        self.app = wait_for("the game on the accessibility bus",
                            lambda: self.find_app(self.game.pid))
        trace("game on the bus")
        self.window = wait_for("the main window", lambda: next(
            (w for w in self.app if w.name == "Quorvane v1.0"), None))
        trace("main window found")

    def stop(self):
        """Stops the game this player started, if it still runs."""
        if self.game is None or self.game.poll() is not None:
            return
        self.game.terminate()
        try:
            self.game.wait(10)
        except subprocess.TimeoutExpired:
            self.game.kill()
            self.game.wait()

    @staticmethod
    def find_app(pid):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop[i]
            if app is not None and app.get_process_id() == pid and app.childCount > 0:
                return app
        return None

    def on_description(self, event):
        match = re.match(r"Casella (\d+):", event.source.name or "")
        trace("description event from %r" % (event.source.name,))
        if match:
            self.descriptions += 1
            self.announced.add(int(match.group(1)) - 1)

    def listen(self, where):
        """Walks the whole application, keeps what it says, and fails on a hidden control."""
        for node in nodes(self.app):
            if node.getRole() in HIDDEN_ROLES:
                fail("%s: a text field is in the tree (%r)" % (where, node.name))
            for text in spoken(node):
                if TEN_DIGITS.search(text):
                    fail("%s: %r reads out ten digits" % (where, text))
                self.heard.append(text)

    def find(self, role, name, root=None):
        for node in nodes(root or self.window):
            if node.getRole() == role and node.name == name:
                return node
        return None

    def named(self, prefix):
        for node in nodes(self.window):
            if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name.startswith(prefix):
                yield node

    def slot(self, k):
        if k not in self.slots:
            self.slots[k] = wait_for("slot %d" % (k + 1), lambda: next(
                self.named("Casella %d:" % (k + 1)), None))
        return self.slots[k]

    def press(self, node):
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" not in names:
            fail("%r has no press action (%s)" % (node.name, names))
        action.doAction(names.index("Press"))

    def menu_item(self, name):
        return wait_for("menu item " + name, lambda: self.find(pyatspi.ROLE_MENU_ITEM, name))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--log", required=True, help="where the game's output goes")
    parser.add_argument("game", help="the game's binary")
    args = parser.parse_args()
    # Stopped from outside, the player still stops the game it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    with open(args.log, "wb") as log:
        player = None
        try:
            player = Player(args.game, log)
            play(player)
        finally:
            if player is not None:
                player.stop()


def play(player):
    player.listen("idle")

    # Thirty checks through the options dialog, from the keyboard: F10, the menu, the list.
    check = wait_for("the check button", lambda: next(player.named("Controlla:"), None))
    if check.name != "Controlla: 5":
        fail("the check button reads %r, not 'Controlla: 5'" % check.name)
    menu = player.menu_item("Option")
    wait_for("the window to take the keyboard",
             lambda: player.window.getState().contains(pyatspi.STATE_ACTIVE))
    press_key(KEY_F10)
    wait_for("the menu to open", lambda: menu.getState().contains(pyatspi.STATE_SHOWING))
    for _ in range(3):  # Inizia, Termina, Option
        press_key(KEY_DOWN)
    wait_for("Option to light up", lambda: menu.getState().contains(pyatspi.STATE_SELECTED)
             or menu.getState().contains(pyatspi.STATE_FOCUSED))
    press_key(KEY_RETURN)
    dialog = wait_for("the options dialog", lambda: next(
        (w for w in player.app if w.name == "Option"), None))
    player.listen("options open")
    press_key(KEY_TAB)  # the second box
    press_key(KEY_TAB)  # the number of checks
    combo = wait_for("the list of checks", lambda: next(
        (n for n in nodes(dialog) if n.getRole() == pyatspi.ROLE_COMBO_BOX
         and n.getState().contains(pyatspi.STATE_FOCUSED)), None))
    press_key(KEY_END)
    wait_for("30 checks picked", lambda: combo.name == "30" or "30" in spoken(combo))
    press_key(KEY_TAB)  # Ok
    press_key(KEY_RETURN)
    wait_for("the dialog to close", lambda: all(w.name != "Option" for w in player.app))
    wait_for("30 checks on the button", lambda: check.name == "Controlla: 30")

    player.press(player.menu_item("Inizia"))
    wait_for("the board to wake", lambda: player.slot(0).getState().contains(
        pyatspi.STATE_ENABLED))
    table = wait_for("the history table", lambda: player.find(pyatspi.ROLE_TABLE, "Mosse fatte"))

    # The code, found the way a blind player may: every open slot gets symbol s, checked, and
    # the slots the check locks hold s. Each symbol is tried once, so none is hidden yet.
    code = [None] * 10
    played = []  # (guess, marks) per check, as the board should show them
    won = None
    for s in range(9):
        slots = [player.slot(k) for k in range(10)]
        guess = []
        for k, slot in enumerate(slots):
            if code[k] is not None:
                guess.append(code[k])
                continue
            player.press(slot)  # select it
            wait_for("slot %d selected" % (k + 1),
                     lambda: slot.getState().contains(pyatspi.STATE_SELECTED))
            press_key(0x30 + s)  # the digit picks the palette symbol
            wait_for("slot %d to show %s" % (k + 1, SYMBOLS[s]),
                     lambda: slot.name == "Casella %d: %s" % (k + 1, SYMBOLS[s]))
            guess.append(s)
        pump()  # what the picks announced is heard now, not taken for the check's news
        player.announced.clear()
        # What each slot says right before the check: the selection moving says its part then.
        said_before = [player.slot(k).description for k in range(10)]
        left = int(check.name.split(":")[1])
        trace("check %d pressed" % (s + 1))
        player.press(check)
        alert = None

        def checked():
            nonlocal alert
            alert = next((w for w in player.app if w.getRole() == pyatspi.ROLE_ALERT), None)
            return alert is not None or check.name == "Controlla: %d" % (left - 1)
        wait_for("the check", checked)
        trace("check %d counted" % (s + 1))
        marks = ""
        said_now = []
        for k in range(10):
            said = wait_for("slot %d's mark" % (k + 1), lambda: player.slot(k).description)
            said_now.append(said)
            if said.startswith("esatto"):
                if code[k] is None:  # a slot locked earlier stays exact
                    code[k] = s
                marks += "*"
            else:
                marks += "?" if said.startswith("presente") else "#"
        played.append((guess, marks))
        if marks == "*" * 10 and alert is None:
            # The counter goes down before the box opens: a winning check shows it next.
            alert = wait_for("the end-of-game box", lambda: next(
                (w for w in player.app if w.getRole() == pyatspi.ROLE_ALERT), None))
        # Every slot whose mark changed told the screen reader so, by an event.
        changed = {k for k in range(10) if said_now[k] != said_before[k]}
        if s == 0 and len(changed) != 10:
            fail("the first check left marks unchanged: %s" % said_now)
        wait_for("the marks of slots %s announced" % sorted(k + 1 for k in changed),
                 lambda: changed <= player.announced)

        # The history reads back as played, row by row.
        wait_for("row %d in the table" % len(played), lambda: table.queryTable().nRows
                 == len(played))
        grid = table.queryTable()
        for r, (g, m) in enumerate(played):
            if grid.getRowDescription(r) != "Riga %d" % (r + 1):
                fail("row %d is described as %r" % (r, grid.getRowDescription(r)))
            for c in range(10):
                want = "Casella %d: %s, %s" % (c + 1, SYMBOLS[g[c]], MARKS[m[c]])
                if c == 0:  # the first cell names its row
                    want = "Riga %d, %s" % (r + 1, want)
                got = grid.getAccessibleAt(r, c).name
                if got != want:
                    fail("row %d, cell %d reads %r, not %r" % (r + 1, c + 1, got, want))
        if s == 0:
            player.listen("after the first check")
        if alert is not None:
            won = alert
            break
    if won is None:
        fail("no end-of-game box after finding the whole code %s" % code)

    texts = [n.name for n in nodes(won)]
    if "YOU WIN! (Hai Vinto!)" not in texts:
        fail("the box says %s" % texts)
    player.listen("message box open")
    secret = "".join(str(d) for d in code)
    if any(secret in text for text in player.heard):
        fail("the code %s was read out" % secret)
    ok = wait_for("the box's OK", lambda: player.find(pyatspi.ROLE_PUSH_BUTTON, "OK", won))
    player.press(ok)
    wait_for("the box to close", lambda: all(
        w.getRole() != pyatspi.ROLE_ALERT for w in player.app))
    wait_for("a fresh board", lambda: table.queryTable().nRows == 0
             and check.name == "Controlla: 30")
    player.listen("after the game")
    print("atspi: won in %d checks, code %s never read out, %d announcements, %.1f s"
          % (len(played), secret, player.descriptions, time.monotonic() - STARTED))


if __name__ == "__main__":
    main()
