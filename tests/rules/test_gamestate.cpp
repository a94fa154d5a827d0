// Start-up values, new games and the bookkeeping of a check.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "../common/fixedclock.h"
#include "gamestate.h"

using LibQuorvane::GameState;
using LibQuorvane::NewGame;
using LibQuorvane::RecordTurn;
using LibQuorvane::SetStartupDefaults;
using LibQuorvane::TurnOutcome;

namespace {

// Drives the game record through its free functions: defaults are set, a new game draws a code,
// and recorded checks fill the history until the game is won, lost or still open. Tests that
// depend on the drawn code put a fixed clock in place first, because the time of day is the seed.
// The turn cases are a table run by one parameterised test, which replays a list of mark strings
// and checks the record after each one.
const std::string win = "**********";
// Eight exact marks, one elsewhere and one absent, so all three kinds of mark pass through the
// history.
const std::string miss = "*?#*******";

// Writes the played slots as digits, which makes a whole code comparable with one literal. The
// spare cell 10 is left out.
std::string codeOf(const GameState& game)
{
    std::string code;
    for (int p = 0; p < GameState::Slots; ++p)
        code += static_cast<char>('0' + game.SecretCode[p]);
    return code;
}

// The defaults come first because NewGame keeps MaxTries as it finds it, and a fresh record holds
// 0 there.
GameState startedGame()
{
    GameState game;
    SetStartupDefaults(game);
    NewGame(game);
    return game;
}

// Rows before fromRow are not looked at, so a test can pass the number of checks made and prove
// that nothing was written after them.
bool historyEmpty(const GameState& game, int fromRow = 0)
{
    for (int r = fromRow; r < GameState::HistoryRows; ++r)
        for (const auto& cell : game.MoveHistory[r])
            if (!cell.empty())
                return false;
    return true;
}

TEST(GameState, StartsZeroedAndEmpty)
{
    const GameState game;
    EXPECT_EQ(game.MaxTries, 0);
    EXPECT_EQ(game.TriesUsed, 0);
    EXPECT_TRUE(game.WinningMarks.empty());
    EXPECT_TRUE(historyEmpty(game));
    EXPECT_EQ(&LibQuorvane::Game(), &LibQuorvane::Game()); // one record for the whole run
}

// The options offer 2..30 checks a game and the program starts with 5; the two used cells of
// DisplayOptions are its first two. Everything else reads these names.
TEST(GameState, NamedRangeAndCells)
{
    EXPECT_EQ(GameState::FewestTries, 2);
    EXPECT_EQ(GameState::MostTries, 30);
    EXPECT_EQ(GameState::StartTries, 5);
    EXPECT_EQ(GameState::HistoryRows, 31);
    EXPECT_EQ(GameState::HideMoves, 0U);
    EXPECT_EQ(GameState::HideAbsent, 1U);
}

TEST(GameState, StartUpValues)
{
    const GameState game = startedGame();
    EXPECT_EQ(game.MaxTries, 5);
    // The cells not listed are zero, so this also checks that the eight unused options start
    // cleared.
    EXPECT_EQ(game.DisplayOptions, (std::array<std::int16_t, 10>{0, 1}));
    EXPECT_EQ(game.TriesUsed, 0);
    EXPECT_EQ(game.SelectedSlot, 0);
    EXPECT_EQ(game.WinningMarks, win);
    EXPECT_TRUE(historyEmpty(game));
    for (int p = 0; p < 10; ++p) {
        EXPECT_GE(game.SecretCode[p], 0);
        EXPECT_LE(game.SecretCode[p], 8);
    }
    // The draw covers slots 0 to 9 only; the eleventh cell keeps its zero.
    EXPECT_EQ(game.SecretCode[10], 0);
    EXPECT_EQ(game.GuessCode, (std::array<std::int16_t, 11>{}));
}

TEST(NewGame, CodesUseNineSymbolsWithSomeRepeatedAndEvenlySpread)
{
    QuorvaneTest::FixedClock clock(0.0f);
    GameState game;
    std::array<int, 10> seen{};
    const int games = 20000;
    for (int g = 0; g < games; ++g) {
        // The last time is 19999 * 4.3 + 0.125, about 85996 seconds, so the whole run stays within
        // one day of 86400.
        clock.set(static_cast<float>(g) * 4.3f + 0.125f); // many different times of day
        NewGame(game);
        std::set<int> distinct;
        for (int p = 0; p < 10; ++p) {
            ASSERT_GE(game.SecretCode[p], 0);
            ASSERT_LE(game.SecretCode[p], 8) << "symbol 9 must never be drawn";
            ++seen[game.SecretCode[p]];
            distinct.insert(game.SecretCode[p]);
        }
        ASSERT_LT(distinct.size(), 10u) << "ten slots, nine symbols: one must repeat";
    }
    EXPECT_EQ(seen[9], 0);
    const double expected = games * 10 / 9.0;
    for (int s = 0; s < 9; ++s) { // 22222 draws each: 5% is far beyond chance
        EXPECT_GT(seen[s], expected * 0.95) << "symbol " << s;
        EXPECT_LT(seen[s], expected * 1.05) << "symbol " << s;
    }
}

TEST(NewGame, SameTimeSameCodeDifferentTimeDifferentCode)
{
    QuorvaneTest::FixedClock clock(43200.5f);
    GameState a, b;
    NewGame(a);
    NewGame(b);
    EXPECT_EQ(a.SecretCode, b.SecretCode);

    // Record a keeps the code of 43200.5 while b is redrawn. Each comparison adds 0 or 1, so a
    // total of 4 means that every other time gave another code.
    int differing = 0;
    for (float t : {43200.75f, 43201.5f, 100.0f, 86399.9f}) {
        clock.set(t);
        NewGame(b);
        differing += a.SecretCode != b.SecretCode;
    }
    EXPECT_EQ(differing, 4);
}

// The seed is the time's float bits (43200.5 is 0x4728C080), not its value: every build, the
// browser's included, draws these codes at these times. A seed taken from the value would give
// 43200.5 and 43200.75 one code.
TEST(NewGame, TheCodeOfATimeIsTheSameOnEveryBuild)
{
    QuorvaneTest::FixedClock clock(43200.5f);
    GameState game;
    NewGame(game);
    EXPECT_EQ(codeOf(game), "1553452576");
    clock.set(43200.75f);
    NewGame(game);
    EXPECT_EQ(codeOf(game), "5200418148");
}

TEST(NewGame, ClearsTheGameAndKeepsTheOptionsAndLastGuess)
{
    GameState game = startedGame();
    game.MaxTries = 12;
    game.DisplayOptions[GameState::HideMoves] = 1;
    game.DisplayOptions[GameState::HideAbsent] = 0;
    // Nonzero values, the spare cells included, so that a NewGame which cleared them would be
    // noticed.
    game.GuessCode = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 4};
    game.SecretCode[10] = 3;
    game.SelectedSlot = 6;
    // Two checks fill rows 0 and 1 and raise TriesUsed to 2, which gives the reset something to
    // clear.
    RecordTurn(game, miss);
    RecordTurn(game, miss);

    NewGame(game);

    EXPECT_EQ(game.TriesUsed, 0);
    EXPECT_EQ(game.SelectedSlot, 0);
    EXPECT_TRUE(historyEmpty(game));
    EXPECT_EQ(game.MaxTries, 12);
    EXPECT_EQ(game.DisplayOptions[GameState::HideMoves], 1);
    EXPECT_EQ(game.DisplayOptions[GameState::HideAbsent], 0);
    EXPECT_EQ(game.GuessCode, (std::array<std::int16_t, 11>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 4}));
    EXPECT_EQ(game.SecretCode[10], 3);
}

TEST(NewGame, UsesTheRealClockWhenNoneIsSet)
{
    const float now = LibQuorvane::SecondsSinceMidnight();
    EXPECT_GE(now, 0.0f);
    EXPECT_LT(now, 86401.0f);
    // Compares the clock in use with the real one, so this fails if a clock set by an earlier test
    // in the same process is still in place.
    EXPECT_EQ(LibQuorvane::TimeOfDay(), &LibQuorvane::SecondsSinceMidnight);
}

// One game: the limit, the marks of each check in order, the outcome of the last check, and the
// tries then left. Every check before the last must give Continue.
struct TurnCase {
    const char* name;
    int maxTries;
    std::vector<std::string> checks;
    TurnOutcome last;
    int left;
};

class Turns : public testing::TestWithParam<TurnCase> { };

TEST_P(Turns, CountAndDecide)
{
    const TurnCase& c = GetParam();
    GameState game = startedGame();
    game.MaxTries = static_cast<std::int16_t>(c.maxTries);
    TurnOutcome outcome = TurnOutcome::Continue;
    for (std::size_t k = 0; k < c.checks.size(); ++k) {
        if (k > 0) {
            ASSERT_EQ(outcome, TurnOutcome::Continue) << "game ended early at check " << k;
        }
        outcome = RecordTurn(game, c.checks[k]);
        ASSERT_EQ(game.TriesUsed, static_cast<int>(k + 1));
        // Reads ten marks by index, so each string in the table must hold at least ten.
        for (int m = 0; m < 10; ++m) { // check k lands in row k
            ASSERT_EQ(game.MoveHistory[k][m], std::string(1, c.checks[k][m]));
        }
    }
    EXPECT_EQ(outcome, c.last);
    EXPECT_EQ(game.MaxTries - game.TriesUsed, c.left);
    EXPECT_TRUE(historyEmpty(game, static_cast<int>(c.checks.size())));
}

// Builds n checks of which the last is lastOne: misses(30, win) is 29 misses and a win. n must be
// at least 1, since n - 1 becomes an unsigned length.
std::vector<std::string> misses(int n, const std::string& lastOne)
{
    std::vector<std::string> checks(n - 1, miss);
    checks.push_back(lastOne);
    return checks;
}

INSTANTIATE_TEST_SUITE_P(
    Games, Turns,
    testing::Values(
        TurnCase{"FirstMissGoesOn", 2, {miss}, TurnOutcome::Continue, 1},
        TurnCase{"SecondMissOfTwoLoses", 2, {miss, miss}, TurnOutcome::Lost, 0},
        TurnCase{"WinOnTheLastCheckIsAWin", 2, {miss, win}, TurnOutcome::Won, 0},
        TurnCase{"WinAtOnce", 5, {win}, TurnOutcome::Won, 4},
        TurnCase{"NineExactAndOneElsewhereIsNoWin", 5, {"*********?"}, TurnOutcome::Continue, 4},
        TurnCase{"NineExactAndOneAbsentIsNoWin", 1, {"#*********"}, TurnOutcome::Lost, 0},
        TurnCase{"ThirtyMissesFillRowsZeroToTwentyNine", 30, misses(30, miss), TurnOutcome::Lost,
                 0},
        TurnCase{"WinOnTheThirtiethCheck", 30, misses(30, win), TurnOutcome::Won, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordTurn, PastTheLastRowStoresNothing)
{
    // The rows run from 0 to 30, so 31 is the first index past them. Even winning marks return
    // Lost here, and the count stays as it was.
    for (std::int16_t used : {std::int16_t{31}, std::int16_t{200}, std::int16_t{-1}}) {
        GameState game = startedGame();
        game.MaxTries = 30;
        game.TriesUsed = used;
        EXPECT_EQ(RecordTurn(game, win), TurnOutcome::Lost) << used;
        EXPECT_EQ(game.TriesUsed, used);
        EXPECT_TRUE(historyEmpty(game));
    }
}

// Two marks fill two cells and leave the others empty. Of eleven, the last must not spill into row
// 2, which the final check would show.
TEST(RecordTurn, OddMarkLengthsStayInTheirRow)
{
    GameState game = startedGame();
    EXPECT_EQ(RecordTurn(game, "*?"), TurnOutcome::Continue);
    EXPECT_EQ(game.MoveHistory[0][0], "*");
    EXPECT_EQ(game.MoveHistory[0][1], "?");
    EXPECT_EQ(game.MoveHistory[0][2], "");
    EXPECT_EQ(RecordTurn(game, win + "#"), TurnOutcome::Continue); // eleven marks are no win
    EXPECT_EQ(game.MoveHistory[1][9], "*");
    EXPECT_TRUE(historyEmpty(game, 2));
}

} // namespace
