// Start-up values, new games and the bookkeeping of one check.
#include "gamestate.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "timeofday.h"

namespace LibQuorvane {
namespace {

// The generator of the current game, reseeded by every NewGame.
std::mt19937_64& Generator()
{
    static std::mt19937_64 engine;
    return engine;
}

// Uniform in [0, 1) with 53 random bits. std::generate_canonical may round up to exactly
// 1.0, which would let floor(r * 9) reach 9, a symbol no code may hold.
double NextUniform()
{
    return static_cast<double>(Generator()() >> 11) * 0x1.0p-53;
}

// The float's bits as an integer. Copied, not std::bit_cast: the C++ library of the WebAssembly
// build (emscripten's libc++ 13) has no std::bit_cast.
std::uint32_t BitsOf(float value)
{
    static_assert(sizeof(float) == sizeof(std::uint32_t));
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

void SetStartupDefaults(GameState& game)
{
    game.MaxTries = GameState::StartTries;
    game.DisplayOptions[GameState::HideMoves] = 0;
    game.DisplayOptions[GameState::HideAbsent] = 1;
}

void NewGame(GameState& game)
{
    // The float's bits make the seed, so any two different times give different games.
    const float seconds = TimeOfDay()();
    std::seed_seq seed{BitsOf(seconds)};
    Generator().seed(seed);

    game.WinningMarks.assign(GameState::Slots, '*');
    game.TriesUsed = 0;
    game.SelectedSlot = 0;
    for (auto& row : game.MoveHistory)
        for (auto& cell : row)
            cell.clear();
    for (int p = 0; p < GameState::Slots; ++p) // nine values: symbol 9 never occurs in a code
        game.SecretCode[p] = static_cast<std::int16_t>(std::floor(NextUniform() * 9));
}

TurnOutcome RecordTurn(GameState& game, std::string_view marks)
{
    if (game.TriesUsed < 0 || game.TriesUsed >= GameState::HistoryRows)
        return TurnOutcome::Lost;

    auto& row = game.MoveHistory[game.TriesUsed];
    for (int m = 0; m < GameState::Slots; ++m)
        row[m] = m < static_cast<int>(marks.size()) ? std::string(1, marks[m]) : std::string();
    ++game.TriesUsed;

    if (marks == game.WinningMarks) // the win test comes first: a last-try win is a win
        return TurnOutcome::Won;
    if (game.TriesUsed >= game.MaxTries)
        return TurnOutcome::Lost;
    return TurnOutcome::Continue;
}

GameState& Game()
{
    static GameState record;
    return record;
}

} // namespace LibQuorvane
