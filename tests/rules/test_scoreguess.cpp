// The scoring rule: the table of known cases, and a slow obvious reference on random games.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "scoreguess.h"

using LibQuorvane::GameState;
using LibQuorvane::ScoreGuess;

namespace {

GameState withSecret(const std::string& code)
{
    GameState game;
    for (std::size_t i = 0; i < code.size(); ++i)
        game.SecretCode[i] = static_cast<std::int16_t>(code[i] - '0');
    return game;
}

struct ScoreCase {
    const char* secret;
    const char* digits;
    const char* marks;
};

const ScoreCase scoreCases[] = {
    {"0123456780", "0000000000", "*########*"}, // both 0s found exactly: no free 0 left
    {"3141526535", "1111111111", "#*#*######"}, // both 1s found exactly
    {"3141526535", "5341925639", "??**#*??*#"}, // mixed guess
    {"2200000000", "0022111111", "????######"}, // all misplaced, absent 1s
    {"7000000000", "7700000000", "*#********"}, // the only 7 is taken exactly
    {"7888888888", "0777777777", "#?????????"}, // one free 7 serves every guessed 7
    {"7070000000", "7711111111", "*?########"}, // the search passes the exact 7 at 0
    {"3141526535", "3141526535", "**********"}, // a winning guess
    {"0123456780", "9999999999", "##########"}, // 9 is never in a code
};

class ScoreTable : public testing::TestWithParam<ScoreCase> { };

TEST_P(ScoreTable, MarksEveryPositionOnItsOwn)
{
    const ScoreCase& c = GetParam();
    GameState game = withSecret(c.secret);
    EXPECT_EQ(ScoreGuess(game, c.digits, 9), c.marks) << "secret " << c.secret;
}

INSTANTIATE_TEST_SUITE_P(KnownGames, ScoreTable, testing::ValuesIn(scoreCases));

TEST(ScoreGuess, ParsesTheGuessIntoGuessCodeAndChangesNothingElse)
{
    GameState game = withSecret("3141526535");
    game.GuessCode[10] = 7;
    const std::string digits = "5341925639";
    const std::int16_t lastIndex = 9;
    const auto secretBefore = game.SecretCode;

    ScoreGuess(game, digits, lastIndex);

    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(game.GuessCode[i], digits[i] - '0') << "cell " << i;
    EXPECT_EQ(game.GuessCode[10], 7);
    EXPECT_EQ(game.SecretCode, secretBefore);
    EXPECT_EQ(digits, "5341925639");
    EXPECT_EQ(lastIndex, 9);
}

TEST(ScoreGuess, ASmallerLastIndexIgnoresTheSecretBeyondIt)
{
    GameState game = withSecret("0123456780");
    game.GuessCode.fill(4);
    EXPECT_EQ(ScoreGuess(game, "1000000000", 0), "#"); // the 1 at position 1 is out of reach
    EXPECT_EQ(game.GuessCode[0], 1);
    EXPECT_EQ(game.GuessCode[1], 4); // not parsed
}

// The rule written out from its words, as slowly and plainly as possible.
std::string referenceMarks(const std::vector<int>& secret, const std::vector<int>& guess)
{
    std::string marks;
    for (std::size_t i = 0; i < guess.size(); ++i) {
        if (secret[i] == guess[i]) {
            marks += "*";
            continue;
        }
        bool someFreeCopy = false;
        for (std::size_t j = 0; j < secret.size(); ++j)
            if (secret[j] == guess[i] && secret[j] != guess[j])
                someFreeCopy = true;
        marks += someFreeCopy ? "?" : "#";
    }
    return marks;
}

TEST(ScoreGuess, AgreesWithThePlainRuleOnRandomGames)
{
    std::mt19937 random(20261218);
    std::uniform_int_distribution<int> codeSymbol(0, 8), guessSymbol(0, 9), biased(0, 2);
    for (int round = 0; round < 50000; ++round) {
        std::vector<int> secret(10), guess(10);
        std::string digits;
        for (int i = 0; i < 10; ++i) {
            secret[i] = codeSymbol(random);
            // Copy the secret now and then, so exact and exhausted symbols are common.
            guess[i] = biased(random) == 0 ? secret[i] : guessSymbol(random);
            digits += static_cast<char>('0' + guess[i]);
        }
        GameState game;
        for (int i = 0; i < 10; ++i)
            game.SecretCode[i] = static_cast<std::int16_t>(secret[i]);
        ASSERT_EQ(ScoreGuess(game, digits, 9), referenceMarks(secret, guess)) << digits;
    }
}

// Inputs that play never produces still stay inside the record.
struct OddInput {
    const char* name;
    std::string digits;
    int lastIndex;
    std::string marks;
};

class OddInputs : public testing::TestWithParam<OddInput> { };

TEST_P(OddInputs, StayInsideTheArrays)
{
    const OddInput& c = GetParam();
    GameState game = withSecret("0123456780");
    game.SecretCode[10] = 5;
    game.GuessCode[10] = 3;
    EXPECT_EQ(ScoreGuess(game, c.digits, static_cast<std::int16_t>(c.lastIndex)), c.marks);
    EXPECT_EQ(game.SecretCode[10], 5);
    for (int i = 0; i < 11; ++i) {
        EXPECT_GE(game.GuessCode[i], 0) << "cell " << i;
        EXPECT_LE(game.GuessCode[i], 9) << "cell " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OddInputs,
    testing::Values(OddInput{"ShortDigitsJudgeOnlyWhatIsThere", "012", 9, "***"},
                    OddInput{"EmptyDigitsJudgeNothing", "", 9, ""},
                    OddInput{"NonDigitCountsAsAbsentSymbol", "0x2a456780", 9, "*#*#******"},
                    OddInput{"NegativeLastIndexJudgesNothing", "0123456780", -1, ""},
                    OddInput{"VeryNegativeLastIndex", "0123456780", -32768, ""},
                    OddInput{"LastIndexTenJudgesTheSpareCell", "01234567803", 10, "**********#"},
                    OddInput{"LastIndexAboveTenIsClamped", std::string(40, '5'), 32767,
                             "#####*####*"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
