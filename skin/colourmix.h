// Colour arithmetic shared by the skinned controls' painting.
#pragma once

#include <QColor>

// Mixes b into a by t (0 keeps a, 1 gives b).
inline QColor mixColour(const QColor& a, const QColor& b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

// A control switched off keeps the lightness of its colours but loses their hue.
inline QColor greyedColour(const QColor& c)
{
    const int grey = qGray(c.rgb());
    return mixColour(QColor(grey, grey, grey), QColor(Qt::white), 0.25);
}
