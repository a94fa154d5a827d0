// Plays the real main window for the benchmarks: guesses through its own controls, no game end.
#pragma once

#include <QString>

#include <random>

#include "gamestate.h"

class CommandXP;
class FrmMain;
class PictureBox;
class QAction;

// Keeps a game going for as many checks as a benchmark wants. Every game gets a planted code
// and slot 9 is never guessed right, so no check ever wins or opens a message box; a game is
// ended from the menu ("Termina", then "Inizia") before its last allowed check.
class BenchPlayer {
public:
    static constexpr int AllowedChecks = LibQuorvane::GameState::MostTries;

    explicit BenchPlayer(FrmMain& window, unsigned seed = 1);

    // A new game from the menu, with a planted code.
    void startGame();
    // The next guess, put in with slot and palette clicks (a slot, then a symbol); starts a new
    // game first when the current one has no check to spare, or `rowLimit` rows are used.
    void prepareCheck(int rowLimit = AllowedChecks - 1);
    // The check button's own click, through cmdControlla_Click.
    void check();

    CommandXP* checkButton() const { return checkButton_; }
    PictureBox* slot(int k) const;
    PictureBox* board() const;
    int triesUsed() const;

private:
    FrmMain& window_;
    CommandXP* checkButton_;
    QAction* inizia_;
    QAction* termina_;
    std::mt19937 random_;
};
