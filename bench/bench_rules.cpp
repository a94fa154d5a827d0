// How long the rules take for one check: scoring a guess and recording the turn.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "gamestate.h"
#include "scoreguess.h"

namespace {

void BM_Check(benchmark::State& state)
{
    LibQuorvane::GameState game;
    LibQuorvane::SetStartupDefaults(game);
    LibQuorvane::NewGame(game);
    game.MaxTries = LibQuorvane::GameState::MostTries;
    // A spread of guesses: exact, misplaced and absent symbols in every check.
    const std::array<std::string, 4> guesses
        = {"0123456789", "5341925639", "9999999999", "1111122222"};
    std::size_t k = 0;
    for (auto _ : state) {
        const std::string marks = LibQuorvane::ScoreGuess(game, guesses[k++ & 3], 9);
        benchmark::DoNotOptimize(LibQuorvane::RecordTurn(game, marks));
        if (game.TriesUsed >= LibQuorvane::GameState::MostTries) // a fresh game's bookkeeping,
                                                                 // without drawing a code
            game.TriesUsed = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Check);

void BM_ScoreGuess(benchmark::State& state)
{
    LibQuorvane::GameState game;
    LibQuorvane::NewGame(game);
    const std::string digits = "5341925639";
    for (auto _ : state)
        benchmark::DoNotOptimize(LibQuorvane::ScoreGuess(game, digits, 9));
}
BENCHMARK(BM_ScoreGuess);

void BM_NewGame(benchmark::State& state)
{
    LibQuorvane::GameState game;
    for (auto _ : state) {
        LibQuorvane::NewGame(game);
        benchmark::DoNotOptimize(game.SecretCode);
    }
}
BENCHMARK(BM_NewGame);

} // namespace

BENCHMARK_MAIN();
