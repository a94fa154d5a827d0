// Judges a guess against the hidden code, one mark per position.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gamestate.h"

namespace LibQuorvane {

inline constexpr char MarkExact = '*';     // right symbol, right place
inline constexpr char MarkElsewhere = '?'; // symbol still free at a place the guess misses
inline constexpr char MarkAbsent = '#';    // not in the code, or every copy already found

// Parses digits[0..lastIndex] into GuessCode and returns one mark per position.
// Play always passes ten digits and lastIndex 9. Other inputs stay inside the arrays:
// lastIndex is clamped to 10 and below 0 judges nothing; positions past the end of digits
// are not judged (the result is shorter); a character that is not a digit counts as
// symbol 9, which no code holds.
std::string ScoreGuess(GameState& game, std::string_view digits, std::int16_t lastIndex);

} // namespace LibQuorvane
