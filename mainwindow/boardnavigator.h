// Keyboard play on the board: Tab from group to group, the arrows within the palette and the
// slots, digits for the palette's symbols, the scrolling keys for the history.
#pragma once

#include <QList>
#include <QMetaObject>

#include <array>
#include <functional>
#include <memory>

class QAbstractSlider;
class QKeyEvent;
class QObject;
class QWidget;

class BoardNavigator {
public:
    // The board's controls, as the window made them.
    struct Board {
        QWidget* board = nullptr; // switched off between games, when it takes no keys
        QList<QWidget*> palette;
        QList<QWidget*> guess;
        QWidget* check = nullptr;
        QWidget* history = nullptr; // the table of the rows played, read cell by cell
        QAbstractSlider* scroll = nullptr;
    };
    // What the keys do to the game.
    struct Moves {
        // The slot a pick fills; focus enters the slots there.
        std::function<int()> selectedSlot;
        // What a click on palette symbol d does.
        std::function<void(int d)> pickSymbol;
        // The keyboard brings the focus to slot k, past the locked slots `passed`: on the slots
        // the selection goes with the focus, as in a group of radio buttons.
        std::function<void(int k, const QList<int>& passed)> reachSlot;
        // The focus left slot k.
        std::function<void(int k)> leaveSlot;
        // A key on the history table: moves its current cell; false leaves the key alone.
        std::function<bool(int key)> historyKey;
    };
    BoardNavigator(Board board, Moves moves);
    ~BoardNavigator();
    BoardNavigator(const BoardNavigator&) = delete;
    BoardNavigator& operator=(const BoardNavigator&) = delete;

    // Whether the board takes Tab and the keys now: only while a game is played.
    bool active() const;
    // Tab (next) or Shift+Tab: the focus goes to the next group that has a control to take it.
    bool tab(bool next);
    // The board's keys that no control took; false leaves the key to the window.
    bool keyPress(QKeyEvent* event);
    // Whether the player's last press was a key rather than a mouse button, anywhere in the
    // program (menus and message boxes too): where the focus goes next may depend on it.
    bool keyboardInUse() const;

private:
    // The groups of the board in Tab order.
    enum Group { PaletteGroup, SlotGroup, CheckGroup, HistoryGroup, ScrollGroup, GroupCount };
    QList<QWidget*> group(int which) const;
    int groupOf(const QWidget* widget) const;
    QWidget* entry(int which) const;
    void moveWithin(int step);
    // Moves the focus to slot k from the keyboard, the selection with it.
    void focusSlot(int k, const QList<int>& passed, Qt::FocusReason reason);

    Board board;
    Moves moves;
    std::array<QWidget*, GroupCount> lastFocus{}; // the cell of each group that had focus last
    QMetaObject::Connection focusWatch;
    std::unique_ptr<QObject> inputWatch; // notes whether keys or the mouse were used last
};
