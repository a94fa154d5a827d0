// The one record of game data, and the bookkeeping of a game: start-up, new code, one check.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace LibQuorvane {

// What a recorded check means for the game.
enum class TurnOutcome { Continue, Won, Lost };

// All game data. The windows read and write these fields in place; there are no accessors.
// Spare cells (SecretCode[10], GuessCode[10], DisplayOptions[2..9], MoveHistory row 30)
// are kept so the record has the same shape as the game's data always had.
struct GameState {
    static constexpr int Slots = 10; // symbols in a code and in a guess
    // The range of MaxTries the options offer; SetStartupDefaults gives StartTries.
    static constexpr int FewestTries = 2;
    static constexpr int MostTries = 30;
    static constexpr int StartTries = 5;
    static constexpr int HistoryRows = MostTries + 1; // rows 0..29 can be used; row 30 is spare
    // The two used cells of DisplayOptions, each 1 for on and 0 for off.
    static constexpr std::size_t HideMoves = 0;  // scored guesses are not painted on the board
    static constexpr std::size_t HideAbsent = 1; // symbols found absent leave the palette

    std::array<std::int16_t, 11> SecretCode{}; // cells 0..9: the hidden code, each 0..8
    std::array<std::int16_t, 11> GuessCode{};  // cells 0..9: the last scored guess, each 0..9
    std::string WinningMarks;                  // ten "*": the marks of a winning check
    std::int16_t TriesUsed = 0;                // checks recorded in this game
    std::int16_t MaxTries = 0;                 // checks allowed per game, Fewest..MostTries
    std::int16_t SelectedSlot = 0;             // slot that the next palette click fills
    std::array<std::array<std::string, Slots>, HistoryRows> MoveHistory{}; // one mark per cell
    std::array<std::int16_t, 10> DisplayOptions{}; // [HideMoves], [HideAbsent]; 2..9 spare
};

// Program start: 5 checks, every move painted, absent symbols leave the palette.
void SetStartupDefaults(GameState& game);

// A fresh game: reseeds the generator from the time of day, draws a new code and clears the
// bookkeeping. GuessCode, MaxTries, DisplayOptions and SecretCode[10] are left alone.
void NewGame(GameState& game);

// Stores the marks of the check just scored as row TriesUsed, counts the check and tells
// whether it won (tested first), lost (no checks left) or the game goes on.
// A check past the last row (TriesUsed outside 0..30) has nowhere to go: nothing is stored,
// the count stays and the result is Lost. Missing marks are stored as empty cells and
// marks beyond the tenth are ignored, so no call can write outside the record.
TurnOutcome RecordTurn(GameState& game, std::string_view marks);

// The record the whole program shares, zeroed until the main window's load fills it.
GameState& Game();

} // namespace LibQuorvane
