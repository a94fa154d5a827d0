// Pixel helpers of the widget tests: counting, comparing and bounding colours of a picture.
#pragma once

#include <QColor>
#include <QImage>
#include <QtGlobal>

namespace QuorvaneTest {

// How many pixels of the image are exactly this colour.
inline int countColour(const QImage& image, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y).rgb() == colour.rgb();
    return n;
}

// True when c lies, channel by channel, between a and b (with a little slack for rounding).
inline bool between(const QColor& c, const QColor& a, const QColor& b, int slack = 6)
{
    auto inside = [slack](int v, int x, int y) {
        return v >= qMin(x, y) - slack && v <= qMax(x, y) + slack;
    };
    return inside(c.red(), a.red(), b.red()) && inside(c.green(), a.green(), b.green())
           && inside(c.blue(), a.blue(), b.blue());
}

// Images equal within a small rounding difference per channel.
inline bool sameLook(const QImage& a, const QImage& b, int tolerance = 2)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (qAbs(qRed(p) - qRed(q)) > tolerance || qAbs(qGreen(p) - qGreen(q)) > tolerance
                || qAbs(qBlue(p) - qBlue(q)) > tolerance)
                return false;
        }
    return true;
}

// Every pixel of the image is this colour (alpha aside).
inline bool allOf(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF))
                return false;
    return true;
}

} // namespace QuorvaneTest
