// A scale below 1 is refused in one line: Qt draws the game's window only in part there.
#pragma once

#include <QString>

namespace ScaleCheck {

// Needs the application object. Below a device pixel ratio of 1 Qt 6.4 paints widgets into a
// backing store of ratio 1 and leaves black blocks over the palette, the slots, the check button
// and the board; with its QT_WIDGETS_HIGHDPI_DOWNSCALE it paints them at full size into the
// smaller window, cut off at its edges. Neither shows the whole board, so such a scale is
// refused. The line to end with, naming the scale of the first screen below 1 and the variables
// that set scales, or empty when every screen is at 1 or more.
QString refusal();

} // namespace ScaleCheck
