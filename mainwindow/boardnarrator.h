// What a screen reader is told of the board: the names and states of the slots and symbols,
// the check button's caption as it is meant, the history as a table of the painted rows, and
// the news of the game as it happens (a pick, a check, a start and an end), spoken at once.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <span>
#include <string>

class Announcer;
class QObject;
class QPoint;
class QSize;
class QStandardItemModel;
class QWidget;

class BoardNarrator {
public:
    // The history's rows live as long as owner.
    explicit BoardNarrator(QObject* owner);
    BoardNarrator(const BoardNarrator&) = delete;
    BoardNarrator& operator=(const BoardNarrator&) = delete;

    // The table assistive tools read for the history board.
    QStandardItemModel* historyRows() const { return rows; }

    // What a mark says, as a screen reader reads it out.
    static QString markName(char mark);
    // The check button's caption as it is meant, without the spaces between its letters.
    static QString spokenCaption(int checksLeft);
    // Palette symbol k, by the digit key that picks it and its picture.
    static QString symbolName(int k);
    // Guess slot k: which slot, which symbol, what the last check said, whether it is locked
    // and whether the next pick fills it; `note` is said after, for the moment the slot is
    // reached.
    static void describeSlot(QWidget& slot, int k, int symbol, char mark, bool locked,
                             bool selected, const QString& note = {});

    // The news, as spoken. Slots are counted from 1 as on the board's labels, symbols by name.
    // Slot k now shows symbol.
    static QString picked(int k, int symbol);
    // A pick refused: slot k is locked on symbol.
    static QString pickRefused(int k, int symbol);
    // Check number `check` (from 1) gave these marks; `hidden` are the symbols it took out of
    // the palette; `checksLeft` as the button shows it; `over` when the check ended the game
    // (the end is said with it, ahead of the box, where no burst of events can drown it).
    static QString checkSummary(int check, const std::string& marks, const QList<int>& hidden,
                                int checksLeft, bool over = false);
    // A game begins with `checks` checks, slot k (showing symbol) the one a pick fills.
    static QString gameStarted(int checks, int k, int symbol);
    // The board waits for the next game: after an end-of-game box, or after "Termina".
    static QString gameOver(bool abandoned);
    // The same, as "Inizia" says it when the keys reach it.
    static QString gameOverNote(bool abandoned);
    // The locked slots an arrow key went past to reach the next open one.
    static QString passedLocked(const QList<int>& places);

    // From now on the news is spoken through announcer.
    void speakThrough(Announcer* announcer) { voice = announcer; }
    // Speaks text at once, wherever the focus is.
    void say(const QString& text) const;

    // The history is empty again, as at the start of a game.
    void clearHistory();
    // Row `row` painted with these symbols and marks; each cell covers `cell` from its place.
    void addHistoryRow(int row, std::span<const std::int16_t> symbols, const std::string& marks,
                       const QSize& cell);

private:
    QStandardItemModel* rows;
    Announcer* voice = nullptr;
};
