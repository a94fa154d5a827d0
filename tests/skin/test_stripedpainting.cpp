// A painting kept as its ends and a strip of its middle draws the very pixels of the whole.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTest>

#include "stripedpainting.h"

namespace {

enum class Drawing { RoundedFace, SidewaysGradient, TextInTheMiddle };

// A push button's face: a rounded outline filled top to bottom, a rim and a border.
void paintDrawing(QPainter& painter, Drawing drawing, QSize size)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(frame, 3, 3);
    const bool sideways = drawing == Drawing::SidewaysGradient;
    QLinearGradient body(0, 0, sideways ? size.width() : 0, sideways ? 0 : size.height());
    body.setColorAt(0.0, QColor(250, 240, 200));
    body.setColorAt(0.45, QColor(230, 180, 90));
    body.setColorAt(1.0, QColor(120, 60, 10));
    painter.fillPath(outline, body);
    painter.setPen(QPen(QColor(255, 255, 255, 110), 1.0));
    painter.drawRoundedRect(frame.adjusted(1, 1, -1, -1), 2, 2);
    painter.setPen(QPen(QColor(60, 30, 0), 1.0));
    painter.drawPath(outline);
    if (drawing == Drawing::TextInTheMiddle)
        painter.fillRect(QRectF(size.width() / 2.0 - 3, 4, 6, size.height() - 8), Qt::blue);
}

// On an opaque ground, so the ends' soft edges are blended as the screen blends them.
QImage shownOnGround(QSize size, qreal ratio, const std::function<void(QPainter&)>& draw)
{
    QImage ground((QSizeF(size) * ratio).toSize() + QSize(2, 2), QImage::Format_RGB32);
    ground.setDevicePixelRatio(ratio);
    ground.fill(qRgb(20, 140, 60));
    QPainter painter(&ground);
    draw(painter);
    return ground;
}

} // namespace

class TestStripedPainting : public QObject {
    Q_OBJECT

private slots:
    void drawsAsTheWhole_data();
    void drawsAsTheWhole();
};

void TestStripedPainting::drawsAsTheWhole_data()
{
    QTest::addColumn<Drawing>("drawing");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("inPieces");
    for (const qreal ratio : {1.0, 2.0, 3.0}) {
        QTest::addRow("face %g", ratio) << Drawing::RoundedFace << QSize(433, 25) << ratio << true;
        QTest::addRow("face odd width %g", ratio)
            << Drawing::RoundedFace << QSize(77, 25) << ratio << true;
        QTest::addRow("sideways gradient %g", ratio)
            << Drawing::SidewaysGradient << QSize(433, 25) << ratio << false;
        QTest::addRow("mark in the middle %g", ratio)
            << Drawing::TextInTheMiddle << QSize(60, 25) << ratio << false;
        QTest::addRow("too narrow %g", ratio)
            << Drawing::RoundedFace << QSize(44, 25) << ratio << false;
    }
    for (const qreal ratio : {1.25, 1.5})
        QTest::addRow("face %g", ratio) << Drawing::RoundedFace << QSize(433, 25) << ratio << false;
}

void TestStripedPainting::drawsAsTheWhole()
{
    QFETCH(Drawing, drawing);
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    QFETCH(bool, inPieces);
    const auto paint = [&](QPainter& painter) { paintDrawing(painter, drawing, size); };

    const StripedPainting kept = StripedPainting::paint(size, ratio, 6, paint);
    QCOMPARE(kept.inPieces(), inPieces);
    // In pieces it keeps the two ends and the strip between them, whatever the width.
    if (inPieces)
        QCOMPARE(kept.keptPixels(), qRound((6 + 32 + 6) * ratio) * qRound(size.height() * ratio));

    // The whole painting, drawn as a push button drew its face before.
    QPixmap whole((QSizeF(size) * ratio).toSize());
    whole.setDevicePixelRatio(ratio);
    whole.fill(Qt::transparent);
    {
        QPainter painter(&whole);
        paint(painter);
    }
    const QImage expected
        = shownOnGround(size, ratio, [&](QPainter& painter) { painter.drawPixmap(0, 0, whole); });
    const QImage shown = shownOnGround(size, ratio, [&](QPainter& painter) { kept.draw(painter); });
    QCOMPARE(shown, expected);
}

QTEST_MAIN(TestStripedPainting)
#include "test_stripedpainting.moc"
