// What a guess slot shows of the last check, so the next check redraws only what changed.
#pragma once

#include <QtGlobal>

struct SlotDrawn {
    char mark = 0; // the mark of the last check, 0 before one in this game
    // The slot's picture revision once its green and cross were drawn: a slot locked on its right
    // symbol and untouched since shows them already.
    quint64 crossedAt = 0;
};
