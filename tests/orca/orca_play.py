#!/usr/bin/env python3
"""Wins one whole game of Quorvane from the keyboard alone, knowing only what the Orca screen
reader says, and checks what Orca said on the way: the game's start, the picture after every
digit, the state of every slot reached, one summary after every check, the end-of-game box,
and never ten digits in a row nor the hidden code.

    python3 orca_play.py --orca-log LOG --game-log GAMELOG GAME

Orca must be running with its debug log written line by line to LOG. The player waits for
Orca to listen, starts GAME (its output to GAMELOG), presses keys with xdotool and after each
key waits for the line of speech it expects. Run by .ci/orca.sh, which starts the servers.
Exits non-zero with a reason and the last things Orca said on failure."""

import argparse
import os
import re
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "atspi"))
from screenreader_play import registered_events  # noqa: E402  (the registry, asked the same way)

TIMEOUT = 30.0  # seconds for Orca to say any one thing
SYMBOLS = ["mina", "cuore", "macchina fotografica", "valigetta", "chiavi",
           "orologio", "libro", "mappamondo", "scrivania", "persone"]
TEN_DIGITS = re.compile(r"[0-9]{10}")
CHECKS = 30  # picked in the options: the search below needs up to nine checks
SHOWING = "Object:StateChanged:Showing"  # what Orca listens to for notifications
STARTED = time.monotonic()


class Failure(Exception):
    pass


class OrcaLog:
    """What Orca has said so far, read from its debug log as it grows."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.pending = ""
        self.spoken = []  # (seconds since the start, utterance), in order

    def read(self):
        try:
            with open(self.path, "rb") as log:
                log.seek(self.offset)
                data = log.read()
        except FileNotFoundError:
            return
        self.offset += len(data)
        lines = (self.pending + data.decode("utf-8", "replace")).split("\n")
        self.pending = lines.pop()
        for line in lines:
            said = utterance(line)
            if said is not None:
                self.spoken.append((time.monotonic() - STARTED, said))

    def mark(self):
        """Where the speech stands now: what comes later is news."""
        self.read()
        return len(self.spoken)

    def since(self, mark):
        self.read()
        return [said for _, said in self.spoken[mark:]]

    def wait(self, what, pattern, mark, timeout=TIMEOUT):
        """Waits for Orca to say something matching pattern after mark; returns the match."""
        regex = re.compile(pattern)
        deadline = time.monotonic() + timeout
        while True:
            for said in self.since(mark):
                found = regex.search(said)
                if found:
                    return found
            if time.monotonic() > deadline:
                raise Failure("Orca did not say %s (/%s/); it said since: %s"
                              % (what, pattern, self.since(mark)))
            time.sleep(0.02)


def utterance(line):
    """The text of one SPEECH OUTPUT line of Orca's log, or None for other lines."""
    line = line.rstrip("\r")
    head = "SPEECH OUTPUT: "
    at = line.find(head)
    if at < 0:
        return None
    body = line[at + len(head):]
    body = re.sub(r"\s*\{.*\}\s*$", "", body)  # the voice settings Orca appends
    body = re.sub(r"\s+voice=\w+$", "", body.rstrip())
    if len(body) >= 2 and body[0] == "'" and body[-1] == "'":
        body = body[1:-1]
    return body.strip()


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


class Player:
    def __init__(self, orca_log, game, game_log):
        self.log = OrcaLog(orca_log)
        self.game = None
        self.last_press = 0  # where the speech stood when the last key was pressed
        self.log.wait("that it is on", r"^Screen reader on", 0, timeout=60)
        # Qt's bridge asks which events are listened to when the game joins the bus: Orca's
        # listeners must be known to the registry before.
        deadline = time.monotonic() + TIMEOUT
        while not any(event == SHOWING for _, event in registered_events()):
            if time.monotonic() > deadline:
                raise Failure("the registry never listed Orca's listeners")
            time.sleep(0.05)
        mark = self.log.mark()
        self.game = subprocess.Popen([game], stdin=subprocess.DEVNULL, stdout=game_log,
                                     stderr=subprocess.STDOUT)
        self.log.wait("the window", r"^Quorvane v1\.0 frame", mark)

    def stop(self):
        if self.game is None or self.game.poll() is not None:
            return
        self.game.terminate()
        try:
            self.game.wait(10)
        except subprocess.TimeoutExpired:
            self.game.kill()
            self.game.wait()

    def press(self, name, what, pattern):
        """Presses a key and waits for Orca to say what is expected of it; returns the match."""
        self.last_press = self.log.mark()
        key(name)
        return self.log.wait(what + " after " + name, pattern, self.last_press)


def set_checks(player):
    """Thirty checks, through the options dialog, from the keyboard."""
    player.press("F10", "the menu", r"^Partita")
    player.press("Down", "Inizia", r"^Inizia")
    player.press("Down", "Termina", r"^Termina")
    player.press("Down", "Option", r"^Option")
    player.press("Return", "the options dialog", r"^Option")
    player.press("Tab", "the second box", r"check box")
    player.press("Tab", "the list of checks", r"combo box")
    key("End")  # the last number, 30; the game's first summary tells it took
    player.press("Tab", "the Ok button", r"^Ok")
    player.press("Return", "the window again", r"Quorvane v1\.0|Controlla: %d" % CHECKS)


def summary_pattern(checks_left):
    return r"^notification Controllo (\d+)\. (.*)Controlla: %d\b" % checks_left


def slots_named(text, word):
    """The slot numbers after `word` in a summary, 'Esatte: 1, 4 e 7.', counted from 0."""
    found = re.search(word + r": ([^.]*)\.", text)
    if not found or found.group(1).startswith("nessuna"):
        return set()
    return {int(n) - 1 for n in re.findall(r"\d+", found.group(1))}


def play(player):
    set_checks(player)

    # Inizia: Orca says the game began, and the focus is on the selected slot, slot 1.
    player.press("F10", "the menu", r"^Partita")
    player.press("Down", "Inizia", r"^Inizia")
    mark = player.log.mark()
    key("Return")
    player.log.wait("the start of the game", r"^notification Partita iniziata: %d controlli\. "
                    r"Casella 1 selezionata: mina" % CHECKS, mark)
    at = 0

    code = [None] * 10
    checks_left = CHECKS
    skipped_said = False
    for s in range(9):
        open_slots = [k for k in range(10) if code[k] is None]
        # Walk from the end of the open slots nearest the focus.
        if at != open_slots[0] and at != open_slots[-1]:
            while at != open_slots[0]:
                found = player.press("Left", "the slot on the left", r"^Casella (\d+):")
                at = int(found.group(1)) - 1
        order = open_slots if at == open_slots[0] else list(reversed(open_slots))
        for i, k in enumerate(order):
            if k != at:
                raise Failure("the focus is on slot %d, not %d" % (at + 1, k + 1))
            # The digit fills the slot the keyboard is on, and Orca says its new picture.
            player.press(str(s), "slot %d's new picture" % (k + 1),
                         r"^notification Casella %d: %s\b" % (k + 1, re.escape(SYMBOLS[s])))
            if i + 1 < len(order):
                arrow = "Right" if order[i + 1] > k else "Left"
                found = player.press(arrow, "the next open slot",
                                     r"^Casella (\d+): .*")
                at = int(found.group(1)) - 1
                if abs(order[i + 1] - k) > 1:
                    # Locked slots lay between: Orca says so on arrival.
                    player.log.wait("the locked slots passed", r"bloccat", player.last_press)
                    skipped_said = True
        player.press("Tab", "the check button", r"^Controlla: %d push button" % checks_left)
        mark = player.log.mark()
        key("space")
        checks_left -= 1
        found = player.log.wait("the summary of check %d" % (s + 1),
                                summary_pattern(checks_left), mark)
        text = found.string  # the whole utterance
        exact = slots_named(text, "Esatte")
        if "Tutte esatte" in text:
            exact = set(range(10))
        for k in exact:
            if code[k] is None:
                code[k] = s
        if exact == set(range(10)):
            if "Partita vinta" not in text:
                raise Failure("the winning check did not say the game was won: %r" % text)
            player.log.wait("the end-of-game box", r"YOU WIN! \(Hai Vinto!\)", mark)
            break
        # Only one summary per check.
        summaries = [t for t in player.log.since(mark)
                     if re.search(summary_pattern(checks_left), t)]
        if len(summaries) != 1:
            raise Failure("check %d was summed up %d times: %s" % (s + 1, len(summaries),
                                                                   summaries))
        if s == 0:
            # The history, read with the keys: Tab to the table, a key to its latest row.
            player.press("Tab", "the history table", r"^Mosse fatte")
            player.press("Down", "the first row's header", r"Riga 1")
            player.log.wait("the row's first cell", r"Casella 1: mina, (esatto|presente|non)",
                            player.last_press)
            # The whole row is read out first: the next key's news comes after its last cell.
            player.log.wait("the row's last cell", r"^Casella 10: mina, ", player.last_press)
            player.press("Right", "the next cell", r"^Casella 2: mina, ")
            player.press("shift+Tab", "the check button", r"^Controlla: %d push button"
                         % checks_left)
        # A slot, not a cell of the history, which is read "Casella 2: mina, esatto".
        found = player.press("shift+Tab", "the slots again", r"^Casella (\d+): [^,]* push button")
        at = int(found.group(1)) - 1
    else:
        raise Failure("no win after nine checks; found %s" % code)

    # The box closes; the keys find the menu open on Inizia, which says how the game ended.
    mark = player.log.mark()
    key("Return")
    player.log.wait("the menu open on Inizia", r"^Inizia", mark)
    player.log.wait("the end of the won game", r"^Partita finita\. Nuovo codice pronto\.", mark)
    # Enter starts the next game; a few checks, then Termina abandons it.
    player.press("Return", "the next game", r"^notification Partita iniziata: %d controlli"
                 % CHECKS)
    player.press("Tab", "the check button", r"^Controlla: %d push button" % CHECKS)
    for s in range(1, 4):
        player.press("space", "the summary of check %d of the next game" % s,
                     summary_pattern(CHECKS - s))
    player.press("F10", "the menu", r"^Partita")
    player.press("Down", "Termina", r"^Termina")
    mark = player.log.mark()
    key("Return")
    player.log.wait("the menu open on Inizia after Termina", r"^Inizia", mark)
    player.log.wait("the game abandoned", r"^Partita terminata\. Nuovo codice pronto\.", mark)

    spoken = [said for _, said in player.log.spoken]
    secret = "".join(str(d) for d in code)
    for said in spoken:
        if TEN_DIGITS.search(said):
            raise Failure("Orca read out ten digits: %r" % said)
        if secret in said.replace(" ", ""):
            raise Failure("Orca read out the code %s: %r" % (secret, said))
    print("orca: won in %d checks; Orca said %d things, never the code; locked slots "
          "named when passed: %s; %.1f s"
          % (CHECKS - checks_left, len(spoken), skipped_said, time.monotonic() - STARTED))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--orca-log", required=True, help="Orca's debug log, line by line")
    parser.add_argument("--game-log", required=True, help="where the game's output goes")
    parser.add_argument("game", help="the game's binary")
    args = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    player = None
    with open(args.game_log, "wb") as game_log:
        try:
            player = Player(args.orca_log, args.game, game_log)
            play(player)
        except Failure as failure:
            print("orca: FAILED: %s" % failure, file=sys.stderr)
            if player is not None:
                print("orca: the last things Orca said (seconds from the start):",
                      file=sys.stderr)
                for when, said in player.log.spoken[-30:]:
                    print("  %7.2f %s" % (when, said), file=sys.stderr)
            sys.exit(1)
        finally:
            if player is not None:
                player.stop()


if __name__ == "__main__":
    main()
