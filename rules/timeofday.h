// The clock that seeds each new game, with a seam so tests can fix it.
#pragma once

namespace LibQuorvane {

using TimeOfDayFn = float (*)();

// Seconds since local midnight, fraction included, as the game has always seeded from.
float SecondsSinceMidnight();

// The clock NewGame reads; the program always uses SecondsSinceMidnight.
TimeOfDayFn TimeOfDay();

// Tests only: replaces the clock; nullptr brings back the real one.
void SetTimeOfDay(TimeOfDayFn clock);

} // namespace LibQuorvane
