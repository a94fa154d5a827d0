// Judges a guess: every position on its own, occurrences neither counted nor used up.
#include "scoreguess.h"

#include <algorithm>

namespace LibQuorvane {

// Stores the whole parsed guess in the game before judging anything, because judging one position
// also looks at the guess cells after it.
std::string ScoreGuess(GameState& game, std::string_view digits, std::int16_t lastIndex)
{
    const int last = std::min<int>({lastIndex, static_cast<int>(game.GuessCode.size()) - 1,
                                    static_cast<int>(digits.size()) - 1});
    const auto& secret = game.SecretCode;
    auto& guess = game.GuessCode;

    for (int i = 0; i <= last; ++i) {
        const char c = digits[i];
        guess[i] = static_cast<std::int16_t>(c >= '0' && c <= '9' ? c - '0' : 9);
    }

    std::string marks;
    marks.reserve(last < 0 ? 0 : last + 1);
    for (int i = 0; i <= last; ++i) {
        if (secret[i] == guess[i]) {
            marks += MarkExact;
            continue;
        }
        bool freeElsewhere = false;
        for (int j = 0; j <= last && !freeElsewhere; ++j)
            freeElsewhere = secret[j] == guess[i] && secret[j] != guess[j];
        marks += freeElsewhere ? MarkElsewhere : MarkAbsent;
    }
    return marks;
}

} // namespace LibQuorvane
