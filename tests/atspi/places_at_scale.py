#!/usr/bin/env python3
"""Checks, on the real window at a display scale above 1, that every place the game gives a
screen reader is where the screen shows it: the window's frame against the X window, a palette
picture and a slot against the pixels of a screenshot, hit-testing the drawn centre of a
picture, a slot and the check button, and the open menu against its own X window.

    python3 places_at_scale.py --log LOG GAME

Run by .ci/atspi.sh with QT_SCALE_FACTOR set, on its own display, session bus and
accessibility bus. Starts GAME itself and stops it when done."""

import argparse
import os
import re
import signal
import subprocess
import sys

import pyatspi

from screenreader_play import (KEY_DOWN, KEY_F10, KEY_RETURN, KEY_TAB, Player, fail, nodes,
                               press_key, trace, wait_for)

BROWN = (192, 64, 0)   # a palette cell, showing through a picture's transparent parts
GREEN = (0, 192, 0)    # a slot at the start of a game
SCREEN = pyatspi.DESKTOP_COORDS
SHOWING = "object:state-changed:showing"
NOTIFIED = []  # the text of every notification as it appeared


def on_showing(event):
    if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
        NOTIFIED.append(event.source.name)
        trace("notification %r" % event.source.name)


def screenshot():
    """The whole screen as (width, height, RGB bytes), read through ImageMagick as a PPM."""
    data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], check=True,
                          capture_output=True).stdout
    # "P6 <width> <height> <maxval>" and one whitespace byte, then the pixels.
    fields, at = [], 0
    while len(fields) < 4:
        match = re.compile(rb"\s*(\S+)").match(data, at)
        fields.append(match.group(1))
        at = match.end()
    if fields[0] != b"P6" or fields[3] != b"255":
        fail("the screenshot is not an 8-bit PPM: %r" % fields)
    return int(fields[1]), int(fields[2]), data[at + 1:]


def pixel(shot, x, y):
    width, height, data = shot
    if not (0 <= x < width and 0 <= y < height):
        return None
    i = (y * width + x) * 3
    return tuple(data[i:i + 3])


def share_of(shot, colour, x, y, w, h):
    """The share of the pixels of the rectangle that have exactly this colour."""
    hits = sum(pixel(shot, i, j) == colour for j in range(y, y + h) for i in range(x, x + w))
    return hits / float(w * h)


def ring(x, y, w, h, width):
    """The pixels of a ring of this width just outside the rectangle."""
    for j in range(y - width, y + h + width):
        for i in range(x - width, x + w + width):
            if not (x <= i < x + w and y <= j < y + h):
                yield i, j


def extents(node):
    box = node.queryComponent().getExtents(SCREEN)
    return box.x, box.y, box.width, box.height


def x_windows():
    """The place of every window the X server shows, frames and popups alike: (x, y, w, h)."""
    out = subprocess.run(["xwininfo", "-root", "-tree"], check=True, capture_output=True,
                         text=True).stdout
    places = set()
    for line in out.splitlines():
        match = re.search(r"\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s+\+(-?\d+)\+(-?\d+)\s*$", line)
        if match:
            w, h, _, _, ax, ay = (int(v) for v in match.groups())
            places.add((ax, ay, w, h))
    return places


def game_window():
    """The game's main window as the X server has it, without the window manager's frame."""
    found = subprocess.run(["xdotool", "search", "--name", "^Quorvane v1.0$"],
                           capture_output=True, text=True).stdout.split()
    if not found:
        return None
    info = subprocess.run(["xwininfo", "-id", found[0]], check=True, capture_output=True,
                          text=True).stdout
    value = {key: int(re.search(key + r":\s+(-?\d+)", info).group(1))
             for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
    return (value["Absolute upper-left X"], value["Absolute upper-left Y"], value["Width"],
            value["Height"])


def expect_drawn(shot, node, colour, size, what):
    """The node's reported place holds what it draws: its background colour shows through the
    picture inside, and none of it just outside."""
    x, y, w, h = extents(node)
    if (w, h) != (size, size):
        fail("%s is reported %dx%d, not the %dx%d it is drawn" % (what, w, h, size, size))
    inside = share_of(shot, colour, x, y, w, h)
    outside = [p for p in ring(x, y, w, h, 2) if pixel(shot, *p) == colour]
    trace("%s at (%d,%d) %dx%d: %.0f%% of its colour inside, %d pixels of it outside"
          % (what, x, y, w, h, 100 * inside, len(outside)))
    if inside < 0.1 or outside:
        fail("%s is reported at (%d,%d) %dx%d but not drawn there: %.0f%% of %s inside, "
             "%d such pixels just outside" % (what, x, y, w, h, 100 * inside, colour,
                                              len(outside)))
    return x + w // 2, y + h // 2


def expect_hit(root, point, node, what):
    hit = root.queryComponent().getAccessibleAtPoint(point[0], point[1], SCREEN)
    if hit is None or hit.name != node.name or hit.getRole() != node.getRole():
        fail("pointing at the drawn centre %s of %s finds %r" % (point, what,
                                                                 hit.name if hit else None))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--log", required=True, help="where the game's output goes")
    parser.add_argument("game", help="the game's binary")
    args = parser.parse_args()
    scale = float(os.environ.get("QT_SCALE_FACTOR", "1"))
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    # Registered before the game starts: Qt's bridge learns what is listened to as it joins.
    pyatspi.Registry.registerEventListener(on_showing, SHOWING)
    with open(args.log, "wb") as log:
        player = None
        try:
            player = Player(args.game, log)
            check_places(player, scale)
        finally:
            if player is not None:
                player.stop()


def check_places(player, scale):
    window = wait_for("the X window", game_window)
    wait_for("the window to take the keyboard",
             lambda: player.window.getState().contains(pyatspi.STATE_ACTIVE))
    if extents(player.window) != window:
        fail("the window is at %s on the screen but reported at %s" % (window,
                                                                      extents(player.window)))
    # The palette is the panel captioned "Oggetti".
    palette = wait_for("the palette", lambda: player.find(pyatspi.ROLE_LABEL, "Oggetti")).parent
    pictures = [n for n in nodes(palette) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                or n.getRole() == pyatspi.ROLE_IMAGE]
    if len(pictures) != 10:
        fail("the palette shows %d pictures: %s" % (len(pictures), [n.name for n in pictures]))
    last = pictures[-1]
    slot = player.slot(6)
    check = wait_for("the check button", lambda: next(player.named("Controlla:"), None))

    shot = screenshot()
    centre = expect_drawn(shot, last, BROWN, round(32 * scale), "the last palette picture %r" % last.name)
    expect_hit(player.window, centre, last, repr(last.name))
    centre = expect_drawn(shot, slot, GREEN, round(36 * scale), "slot 7")  # framed
    expect_hit(player.window, centre, slot, "slot 7")
    x, y, w, h = extents(check)
    expect_hit(player.window, (x + w // 2, y + h // 2), check, "the check button")

    # The menu opens as a window of its own: its frame is that window, its items inside it.
    item = player.menu_item("Inizia")
    press_key(KEY_F10)
    wait_for("the menu to open", lambda: item.getState().contains(pyatspi.STATE_SHOWING))
    menu = item.parent
    place = wait_for("the menu's X window",
                     lambda: extents(menu) if extents(menu) in x_windows() else None)
    trace("the menu is at %s" % (place,))
    x, y, w, h = extents(item)
    mx, my, mw, mh = extents(menu)
    if not (mx <= x and my <= y and x + w <= mx + mw and y + h <= my + mh):
        fail("Inizia at %s lies outside its menu at %s" % ((x, y, w, h), (mx, my, mw, mh)))
    expect_hit(menu, (x + w // 2, y + h // 2), item, "Inizia")

    # The options dialog, from the keyboard: its frame is its X window, its list is labelled
    # by "Max Tiri n." and reads its entry, and a new pick is told at once.
    for _ in range(3):  # Inizia, Termina, Option
        press_key(KEY_DOWN)
    press_key(KEY_RETURN)
    dialog = wait_for("the options dialog", lambda: next(
        (w for w in player.app if w.name == "Option"), None))
    wait_for("the dialog's X window", lambda: extents(dialog) in x_windows())
    press_key(KEY_TAB)  # the second box
    press_key(KEY_TAB)  # the number of checks
    combo = wait_for("the list of checks", lambda: next(
        (n for n in nodes(dialog) if n.getRole() == pyatspi.ROLE_COMBO_BOX
         and n.getState().contains(pyatspi.STATE_FOCUSED)), None))
    labels = [target.name for relation in combo.getRelationSet()
              if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
              for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
    if labels != ["Max Tiri n."]:
        fail("the list of checks is labelled by %s" % labels)
    entry = combo.queryText()
    if entry.getText(0, entry.characterCount) != "05":
        fail("the list reads %r" % entry.getText(0, entry.characterCount))
    x, y, w, h = extents(combo)
    expect_hit(dialog, (x + w // 2, y + h // 2), combo, "the list of checks")
    press_key(KEY_DOWN)
    wait_for("the new pick told", lambda: "06" in NOTIFIED)
    print("atspi: at scale %g the window, a palette picture, a slot, the check button, the "
          "menu and the options dialog are reported where they are drawn; the list is "
          "labelled and a new pick is told" % scale)


if __name__ == "__main__":
    main()
