// How a framed box must look at a pixel ratio, and where a look on screen differs from it.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QTest>

#include "picturebox.h"
#include "ratiopicture.h"
#include "symbolart.h"

namespace QuorvaneTest {

// A slot's inner area as it must look: its colour with the symbol drawn for the screen over it.
inline QImage expectedSlot(QRgb background, int symbolIndex, qreal ratio)
{
    const QPixmap art = RatioPicture::forRatio(SymbolArt::symbolPicture(symbolIndex), ratio);
    QImage look(art.size(), QImage::Format_RGB32);
    look.fill(background);
    QImage pixels = art.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    pixels.setDevicePixelRatio(1.0); // compared pixel for pixel
    QPainter painter(&look);
    painter.drawImage(0, 0, pixels);
    return look;
}

// A framed box as scale 1 shows it, blown up to the ratio: the sunken frame two design pixels
// wide (its light lines own the top-right and bottom-left corners), the inside the slot's look.
inline QImage expectedFramed(QRgb background, int symbolIndex, qreal ratio)
{
    constexpr int Side = 36;
    QImage plain(Side, Side, QImage::Format_RGB32);
    plain.fill(qRgb(0, 0, 0));
    auto fill = [&plain](QRect r, QRgb c) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                plain.setPixel(x, y, c);
    };
    fill(QRect(0, 0, 1, Side - 1), PictureBox::FrameOuterDark);
    fill(QRect(0, 0, Side - 1, 1), PictureBox::FrameOuterDark);
    fill(QRect(0, Side - 1, Side, 1), PictureBox::FrameOuterLight);
    fill(QRect(Side - 1, 0, 1, Side), PictureBox::FrameOuterLight);
    fill(QRect(1, 1, 1, Side - 3), PictureBox::FrameInnerDark);
    fill(QRect(1, 1, Side - 3, 1), PictureBox::FrameInnerDark);
    fill(QRect(1, Side - 2, Side - 2, 1), PictureBox::FrameInnerLight);
    fill(QRect(Side - 2, 1, 1, Side - 2), PictureBox::FrameInnerLight);
    const int device = qRound(Side * ratio);
    QImage look = plain.scaled(device, device, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPainter painter(&look);
    painter.drawImage(qRound(2 * ratio), qRound(2 * ratio),
                      expectedSlot(background, symbolIndex, ratio));
    return look;
}

// Where two looks differ, for the failure message.
inline QString firstDifference(const QImage& shown, const QImage& expected)
{
    if (shown.size() != expected.size())
        return QStringLiteral("size %1 x %2, expected %3 x %4")
            .arg(shown.width())
            .arg(shown.height())
            .arg(expected.width())
            .arg(expected.height());
    int wrong = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if ((shown.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF)) {
                if (wrong++ == 0)
                    first = QPoint(x, y);
            }
    if (wrong == 0)
        return {};
    return QStringLiteral("%1 device pixels differ, the first at (%2, %3): #%4, expected #%5")
        .arg(wrong)
        .arg(first.x())
        .arg(first.y())
        .arg(shown.pixel(first) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
        .arg(expected.pixel(first) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

inline void verifyLook(const QImage& shown, const QImage& expected, const QString& what)
{
    const QString difference = firstDifference(shown, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(what + QStringLiteral(": ") + difference));
}

} // namespace QuorvaneTest
