// Fuzzes the game rules with any record and any input, including values play never makes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "gamestate.h"
#include "scoreguess.h"
#include "timeofday.h"

namespace {

// Turns the fuzzer's bytes into one game record, one guess and one last index, scores the guess,
// records the turn and aborts as soon as a result breaks a rule. The lowest bit of the first byte
// chooses the start: a code drawn by NewGame under a clock value from the input, or raw numbers in
// the code cells. The clock value sits at file level because fuzzClock has no parameters to get it
// through.
float fuzzSeconds = 0.0f;
float fuzzClock()
{
    return fuzzSeconds;
}

// Reads from the fuzzer's bytes, giving zeros once they run out.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    template <typename T> T take()
    {
        T value{};
        // Capped at what is left, so at never passes size and size - at cannot wrap. With one byte
        // left, an int16_t gets that byte and a zero.
        const std::size_t n = std::min(sizeof(T), size - at);
        std::memcpy(&value, data + at, n);
        at += n;
        return value;
    }
    std::string_view rest() const { return {reinterpret_cast<const char*>(data + at), size - at}; }
};

void require(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace LibQuorvane;
    Bytes in{data, size};
    GameState game;
    const std::uint8_t mode = in.take<std::uint8_t>();
    if (mode & 1) {
        SetStartupDefaults(game);
        fuzzSeconds = in.take<float>();
        SetTimeOfDay(&fuzzClock);
        NewGame(game);
        for (int p = 0; p < 10; ++p)
            require(game.SecretCode[p] >= 0 && game.SecretCode[p] <= 8);
    } else {
        for (auto& cell : game.SecretCode) // any record at all, the spare cell included
            cell = in.take<std::int16_t>();
    }
    game.MaxTries = in.take<std::int16_t>();
    game.TriesUsed = in.take<std::int16_t>();
    game.WinningMarks.assign(10, '*');
    const std::int16_t lastIndex = in.take<std::int16_t>();
    const std::string digits(in.rest());

    const std::string marks = ScoreGuess(game, digits, lastIndex);
    // Four digits with lastIndex 20 give 3 + 1 = 4 marks, lastIndex -5 gives none, and fifteen
    // digits with lastIndex 12 stop at 10 + 1 = 11.
    const int expected
        = std::clamp<int>(std::min<int>(lastIndex, static_cast<int>(digits.size()) - 1), -1, 10)
          + 1;
    require(static_cast<int>(marks.size()) == expected);
    for (int i = 0; i < expected; ++i) {
        require(marks[i] == MarkExact || marks[i] == MarkElsewhere || marks[i] == MarkAbsent);
        require(game.GuessCode[i] >= 0 && game.GuessCode[i] <= 9);
    }

    // Kept before RecordTurn changes it: a count inside the history rows must grow by one, a count
    // outside them must stay and lose the game.
    const std::int16_t before = game.TriesUsed;
    const TurnOutcome outcome = RecordTurn(game, marks);
    if (before >= 0 && before < GameState::HistoryRows)
        require(game.TriesUsed == before + 1);
    else
        require(game.TriesUsed == before && outcome == TurnOutcome::Lost);
    SetTimeOfDay(nullptr);
    return 0;
}
