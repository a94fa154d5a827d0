// Painting in bands low enough for Qt's raster engine to paint on the calling thread.
#pragma once

#include <QPaintDevice>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace RowBands {

// Qt's raster engine hands a fill or copy of 96 spans or more (runs of pixels on one row) to its
// thread pool and waits for the pool's threads. For the sizes the skin paints, waking them takes
// longer than the pixels take to paint: a first frame at scale 2 lost some 3 ms so. A copy or a
// plain fill makes one span a row; an antialiased outline several, one for each edge pixel.
inline constexpr int MostSpans = 95;
inline constexpr int CopySpansPerRow = 1;
// A rounded shape filled or stroked: its edge pixels and the run between.
inline constexpr int OutlineSpansPerRow = 4;

// Logical rows per band on a device of the given pixel ratio, for painting that makes up to
// `spansPerRow` spans a device row; 0 (paint in one go) between whole ratios, where a band's
// edge would fall inside a device row and leave a seam.
// Whether each logical pixel is whole device pixels at this ratio.
inline bool wholeRatio(qreal ratio)
{
    const int whole = int(std::lround(ratio));
    return whole >= 1 && std::abs(ratio - whole) <= 1e-9;
}

inline int rowsPerBand(qreal ratio, int spansPerRow)
{
    if (!wholeRatio(ratio) || spansPerRow < 1)
        return 0;
    return std::max(1, MostSpans / spansPerRow / int(std::lround(ratio)));
}

// Calls paint() once per band of `area` (the painter's logical coordinates), the painter
// clipped to the band within its own clip, which leaves every pixel as one call would paint it;
// once and unclipped when `area` is low enough already or the ratio is not whole.
template <typename Paint>
void paint(QPainter& painter, const QRect& area, int spansPerRow, Paint&& paint)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int rows = rowsPerBand(ratio, spansPerRow);
    if (rows == 0 || area.height() <= rows) {
        paint();
        return;
    }
    for (int top = area.top(); top <= area.bottom(); top += rows) {
        painter.save();
        painter.setClipRect(
            QRect(area.left(), top, area.width(), std::min(rows, area.bottom() + 1 - top)),
            Qt::IntersectClip);
        paint();
        painter.restore();
    }
}

} // namespace RowBands
