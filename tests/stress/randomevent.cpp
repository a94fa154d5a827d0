// What the failure log says of each event.
#include "randomevent.h"

#include <QKeySequence>

namespace RandomPlay {

// Picks the text by kind and reads just the fields that kind uses; RandomPlayer::report prints the
// result to stderr and writes it to the log file.
std::string Event::describe() const
{
    // Indexed by the menu item's position, so the dashes must stay to keep "Option" at 3 and
    // "Chiudi" at 5; index has to be 0 to 5.
    static const char* const items[] = {"Inizia", "Termina", "-", "Option", "-", "Chiudi"};
    // Same order as Leave, whose value is the index here.
    static const char* const leaves[] = {"Ok", "Annulla", "close"};
    const std::string bar = viaBar ? " (menu bar)" : "";
    switch (kind) {
    case ClickSlot: return "click PicMy(" + std::to_string(index) + ")";
    case PickSymbol: return "pick ImgScelta(" + std::to_string(index) + ")";
    case Check: return "check";
    case ArrowUp: return "scroll arrow up";
    case ArrowDown: return "scroll arrow down";
    case TrackAbove: return "scroll track above thumb";
    case TrackBelow: return "scroll track below thumb";
    case DragThumb:
        return "drag thumb " + std::to_string(pixels) + "px in " + std::to_string(moves) + " moves";
    case Wheel:
        return "wheel " + std::to_string(notches) + " at (" + std::to_string(at.x()) + ","
               + std::to_string(at.y()) + ")";
    case ClickAt: return "click at (" + std::to_string(at.x()) + "," + std::to_string(at.y()) + ")";
    case Menu: return std::string("menu ") + items[index] + bar;
    case Options: {
        // List entry 0 stands for two checks, so listIndex 3 logs as "05" and 8 as "10", padded
        // like the dialog's own entries.
        const int count = options.listIndex + 2;
        const std::string tries = (count < 10 ? "0" : "") + std::to_string(count);
        return std::string("options ") + leaves[static_cast<int>(options.leave)] + " " + tries + " "
               + std::to_string(options.hideMoves) + " " + std::to_string(options.hideAbsent)
               + " (+" + std::to_string(options.toggles) + " toggles)" + bar;
    }
    case Recreate: return "recreate the window";
    case Key:
        // The key code is the same for both sets of digits, so the keypad is named separately.
        return "key " + QKeySequence(key).toString().toStdString() + (keypad ? " (keypad)" : "");
    }
    return "?";
}

} // namespace RandomPlay
