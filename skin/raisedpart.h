// A raised, rounded part of the scroll bar: an arrow button or the thumb.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace RaisedPart {

struct Look {
    QColor face;          // the part's colour
    QColor border;        // its outline
    QColor hot;           // the colour the outline leans to under the mouse
    bool down = false;    // pressed: shaded the other way, with no sheen
    bool hovered = false; // under the mouse: a lighter face
};

// Paints `part` (logical pixels) where it crosses `rows`, the rows being painted, with the painter
// clipped to them. Past the rows its rounded ends reach, every row of a part is the same: there,
// at a whole pixel ratio, it is filled as plain columns, to the pixels the rounded outline gives
// at a fraction of the cost (a tall thumb is painted in many bands, each of which would otherwise
// rasterise the whole outline).
void paint(QPainter& painter, const QRect& part, const Look& look, const QRect& rows);

} // namespace RaisedPart
