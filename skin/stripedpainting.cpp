// A painting kept as its ends and a strip of its repeated middle.
#include "stripedpainting.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

StripedPainting StripedPainting::paint(QSize size, qreal ratio, int endWidth,
                                       const Painter& painter)
{
    StripedPainting kept;
    kept.size_ = size;
    const int whole = qRound(ratio);
    if (whole >= 1 && qFuzzyCompare(ratio, qreal(whole)) && endWidth > 0
        && size.width() > 2 * endWidth + StripWidth) {
        // The left end with the strip, then the right end beside them, each painted as the
        // whole would be and clipped to itself: nothing the size of the whole is made.
        QImage ends((2 * endWidth + StripWidth) * whole, size.height() * whole,
                    QImage::Format_ARGB32_Premultiplied);
        ends.setDevicePixelRatio(whole);
        ends.fill(Qt::transparent);
        QPainter p(&ends);
        p.setClipRect(QRect(0, 0, endWidth + StripWidth, size.height()));
        painter(p);
        p.setClipRect(QRect(endWidth + StripWidth, 0, endWidth, size.height()));
        p.translate(-(size.width() - 2 * endWidth - StripWidth), 0);
        painter(p);
        p.end();
        const int from = endWidth * whole, to = (endWidth + StripWidth) * whole;
        bool repeats = true;
        for (int y = 0; repeats && y < ends.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(ends.constScanLine(y));
            repeats = std::all_of(row + from, row + to, [&](QRgb c) { return c == row[from]; });
        }
        if (repeats) {
            kept.pixels_ = QPixmap::fromImage(std::move(ends));
            kept.endWidth_ = endWidth;
            return kept;
        }
    }
    kept.pixels_ = QPixmap((QSizeF(size) * ratio).toSize());
    kept.pixels_.setDevicePixelRatio(ratio);
    kept.pixels_.fill(Qt::transparent);
    QPainter p(&kept.pixels_);
    painter(p);
    return kept;
}

void StripedPainting::draw(QPainter& painter) const
{
    if (endWidth_ == 0) {
        painter.drawPixmap(0, 0, pixels_);
        return;
    }
    // Design pixels, each whole screen pixels: every piece is copied pixel for pixel.
    const qreal ratio = pixels_.devicePixelRatio();
    const int width = size_.width(), height = size_.height(), end = endWidth_;
    const auto piece = [&](int x, int fromX, int columns) {
        painter.drawPixmap(QRectF(x, 0, columns, height), pixels_,
                           QRectF(fromX * ratio, 0, columns * ratio, height * ratio));
    };
    piece(0, 0, end);
    for (int x = end; x < width - end; x += StripWidth)
        piece(x, end, std::min(StripWidth, width - end - x));
    piece(width - end, end + StripWidth, end);
}
