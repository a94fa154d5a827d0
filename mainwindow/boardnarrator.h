// What a screen reader is told of the board: the names and states of the slots and symbols,
// the check button's caption as it is meant, and the history as a table of the painted rows.
#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <string>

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
    // Palette symbol k, by its place and picture.
    static QString symbolName(int k);
    // Guess slot k: which slot, which symbol, and what the last check said.
    static void describeSlot(QWidget& slot, int k, int symbol, char mark, bool locked);

    // The history is empty again, as at the start of a game.
    void clearHistory();
    // Row `row` painted with these symbols and marks; each cell covers `cell` from its place.
    void addHistoryRow(int row, std::span<const std::int16_t> symbols, const std::string& marks,
                       const QSize& cell);

private:
    QStandardItemModel* rows;
};
