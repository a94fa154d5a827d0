// Keyboard play on the board: Tab from group to group, the arrows within the palette and the
// slots, digits for the palette's symbols, the scrolling keys for the history.
#pragma once

#include <QList>
#include <QMetaObject>

#include <array>
#include <functional>

class QAbstractSlider;
class QKeyEvent;
class QWidget;

class BoardNavigator {
public:
    // The board's controls, as the window made them.
    struct Board {
        QWidget* board = nullptr; // switched off between games, when it takes no keys
        QList<QWidget*> palette;
        QList<QWidget*> guess;
        QWidget* check = nullptr;
        QAbstractSlider* scroll = nullptr;
    };
    // selectedSlot tells where focus enters the slots the first time; pickSymbol(d) does what a
    // click on palette symbol d does.
    BoardNavigator(Board board, std::function<int()> selectedSlot,
                   std::function<void(int)> pickSymbol);
    ~BoardNavigator();
    BoardNavigator(const BoardNavigator&) = delete;
    BoardNavigator& operator=(const BoardNavigator&) = delete;

    // Whether the board takes Tab and the keys now: only while a game is played.
    bool active() const;
    // Tab (next) or Shift+Tab: the focus goes to the next group that has a control to take it.
    bool tab(bool next);
    // The board's keys that no control took; false leaves the key to the window.
    bool keyPress(QKeyEvent* event);

private:
    // The groups of the board in Tab order.
    enum Group { PaletteGroup, SlotGroup, CheckGroup, ScrollGroup, GroupCount };
    QList<QWidget*> group(int which) const;
    int groupOf(const QWidget* widget) const;
    QWidget* entry(int which) const;
    void moveWithin(int step);

    Board board;
    std::function<int()> selectedSlot;
    std::function<void(int)> pickSymbol;
    std::array<QWidget*, GroupCount> lastFocus{}; // the cell of each group that had focus last
    QMetaObject::Connection focusWatch;
};
