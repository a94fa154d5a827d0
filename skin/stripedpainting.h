// A painting kept as its two ends and a strip of its middle, when the middle is one column over
// and over: a push button's face, say, many times wider than its rounded ends.
#pragma once

#include <QPixmap>
#include <QSize>

#include <functional>

class QPainter;

class StripedPainting {
public:
    // Design pixels, with the painter set up for the given ratio.
    using Painter = std::function<void(QPainter&)>;

    StripedPainting() = default;

    // Paints a transparent `size` (design pixels) at `ratio`. At a whole ratio, where each
    // design pixel is whole screen pixels, it paints only the two ends of `endWidth` and a strip
    // beside the left one, and keeps them so if every column of the strip is the same; else,
    // or between whole ratios, it paints and keeps the whole.
    static StripedPainting paint(QSize size, qreal ratio, int endWidth, const Painter& painter);

    // Draws it with its top-left at the origin, the same pixels the whole painting would give.
    void draw(QPainter& painter) const;

    bool isNull() const { return pixels_.isNull(); }
    bool inPieces() const { return endWidth_ > 0; }
    // The screen pixels kept.
    qint64 keptPixels() const { return qint64(pixels_.width()) * pixels_.height(); }

private:
    static constexpr int StripWidth = 32; // design pixels of the middle kept

    QPixmap pixels_;
    QSize size_;
    int endWidth_ = 0; // 0: pixels_ is the whole painting
};
