// One thing the random player does, with what the failure log tells of it.
#pragma once

#include <QPoint>

#include <string>

namespace RandomPlay {

// How the options dialog is left.
enum class Leave { Ok, Annulla, Close };

// What the player sets in the options dialog before leaving it.
struct OptionsChoice {
    int listIndex = 0;  // entry of the list of checks: 0 is "02"
    int hideMoves = 0;  // the first check box, 1 ticked
    int hideAbsent = 0; // the second check box, 1 ticked
    Leave leave = Leave::Ok;
    int toggles = 0; // extra check-box clicks on the way, changing one's mind
};

// To add a kind of event: a Kind, its fields if it needs any, its line in describe(), where
// RandomPlayer::randomEvent makes it and the case of RandomPlayer::perform that does it.
struct Event {
    enum Kind {
        ClickSlot,  // index: slot
        PickSymbol, // index: palette symbol, hidden or not
        Check,
        ArrowUp,
        ArrowDown,
        TrackAbove,
        TrackBelow,
        DragThumb, // pixels, moves
        Wheel,     // notches, at
        ClickAt,   // at
        Menu,      // index: item of "Partita"; viaBar
        Options,   // options; viaBar
        Recreate,
        Key, // key, keypad: one key pressed and released, to whatever has the focus
    } kind;

    int index = 0;       // the slot, symbol or menu item
    int pixels = 0;      // a drag of the thumb: how far down (negative: up)
    int moves = 0;       // a drag of the thumb: mouse moves on the way
    int notches = 0;     // the wheel: notches down (negative: up)
    QPoint at;           // a wheel turn or click: the point in the window
    bool viaBar = false; // a menu item or the options: chosen from the menu bar
    OptionsChoice options;
    int key = 0;         // a key press: the Qt::Key
    bool keypad = false; // a key press: from the number pad

    explicit Event(Kind kind, int index = 0) : kind(kind), index(index) { }

    static Event menu(int item, bool viaBar)
    {
        Event e(Menu, item);
        e.viaBar = viaBar;
        return e;
    }
    static Event drag(int pixels, int moves)
    {
        Event e(DragThumb);
        e.pixels = pixels;
        e.moves = moves;
        return e;
    }
    static Event wheel(int notches, QPoint at)
    {
        Event e(Wheel);
        e.notches = notches;
        e.at = at;
        return e;
    }
    static Event clickAt(QPoint at)
    {
        Event e(ClickAt);
        e.at = at;
        return e;
    }
    static Event optionsDialog(const OptionsChoice& choice, bool viaBar)
    {
        Event e(Options);
        e.options = choice;
        e.viaBar = viaBar;
        return e;
    }

    static Event keyPress(int key, bool keypad = false)
    {
        Event e(Key);
        e.key = key;
        e.keypad = keypad;
        return e;
    }

    std::string describe() const;
};

} // namespace RandomPlay
