// One picture for every screen: picks, from a picture drawn at several sizes, the one to show.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace RatioPicture {

// The size a picture stands for on the board, in design pixels: its smallest drawing. The larger
// drawings are the same picture for denser screens (twice and three times as many pixels).
QSize designSize(const QIcon& picture);

// The picture for a screen of the given device pixel ratio, carrying that ratio: the drawing
// that fits the screen's pixels exactly, else the next larger one scaled down smoothly (never
// pixel-doubled). Null for a null picture.
QPixmap forRatio(const QIcon& picture, qreal ratio);

} // namespace RatioPicture
