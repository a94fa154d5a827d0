// Painting band by band leaves the very pixels of painting in one go, in bands low enough to stay
// on the painting thread, and paints in one go where bands would leave seams.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTest>

#include "rowbands.h"

namespace {

// A tall rounded part, as the scroll bar's thumb: a gradient fill, a rim and a border.
void paintPart(QPainter& painter, const QRect& r)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts a line one pixel wide on pixel centres at ratio 1.
    const QRectF frame = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(frame, 3, 3);
    // The gradient runs from left to right, so its colours do not depend on the row.
    QLinearGradient body(frame.left(), 0, frame.right(), 0);
    body.setColorAt(0.0, QColor(250, 240, 200));
    body.setColorAt(1.0, QColor(120, 60, 10));
    painter.fillPath(outline, body);
    // The rim is translucent, so a row painted twice would come out lighter and give away
    // overlapping bands.
    painter.setPen(QPen(QColor(255, 255, 255, 90), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame.adjusted(1, 1, -1, -1), 2, 2);
    painter.setPen(QPen(QColor(60, 30, 0), 1.0));
    painter.drawPath(outline);
}

QImage painted(QSize size, qreal ratio, const std::function<void(QPainter&)>& paint)
{
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(qRgb(20, 140, 60));
    QPainter painter(&image);
    paint(painter);
    return image;
}

} // namespace

// The tests cover three promises: equal pixels, bands as tall as the span limit allows, and a
// single unclipped call where the ratio is not whole. Expected counts come from
// RowBands::rowsPerBand() itself, whose own limits are checked separately.
class TestRowBands : public QObject {
    Q_OBJECT

private slots:
    void bandsPaintAsOneCall_data();
    void bandsPaintAsOneCall();
    void bandsStayUnderTheThreadedSize_data();
    void bandsStayUnderTheThreadedSize();
    void oneCallBetweenWholeRatios();
};

void TestRowBands::bandsPaintAsOneCall_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("spansPerRow");
    QTest::addColumn<QRect>("part");
    for (const qreal ratio : {1.0, 2.0, 3.0}) {
        for (const int spans : {RowBands::CopySpansPerRow, RowBands::OutlineSpansPerRow}) {
            QTest::addRow("thumb at %g, %d spans a row", ratio, spans)
                << ratio << spans << QRect(0, 17, 17, 311);
            QTest::addRow("odd offset at %g, %d spans a row", ratio, spans)
                << ratio << spans << QRect(3, 5, 40, 201);
            // A part exactly one band high must take one call, not a second one for an empty band.
            QTest::addRow("exactly one band at %g, %d spans", ratio, spans)
                << ratio << spans << QRect(0, 0, 20, RowBands::rowsPerBand(ratio, spans));
        }
    }
}

void TestRowBands::bandsPaintAsOneCall()
{
    QFETCH(qreal, ratio);
    QFETCH(int, spansPerRow);
    QFETCH(QRect, part);
    const QSize size(part.right() + 4, part.bottom() + 4);
    const QImage whole = painted(size, ratio, [&](QPainter& p) { paintPart(p, part); });
    int calls = 0;
    // The callback is told nothing about the band and paints the whole part each time, so keeping
    // each call to its own rows is left to RowBands::paint().
    const QImage banded = painted(size, ratio, [&](QPainter& p) {
        RowBands::paint(p, part, spansPerRow, [&] {
            ++calls;
            paintPart(p, part);
        });
    });
    QCOMPARE(banded, whole);
    const int rows = RowBands::rowsPerBand(ratio, spansPerRow);
    // Division rounded up: 311 rows in bands of 10 would be (311 + 9) / 10 = 32 calls. It needs
    // rows above zero, which holds for the whole ratios used here.
    QCOMPARE(calls, (part.height() + rows - 1) / rows);
}

void TestRowBands::bandsStayUnderTheThreadedSize_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("spansPerRow");
    // The large span counts reach the floor: at ratio 2, one row with 50 spans already makes 100.
    for (const qreal ratio : {1.0, 2.0, 3.0, 4.0})
        for (const int spans : {RowBands::CopySpansPerRow, RowBands::OutlineSpansPerRow, 50, 200})
            QTest::addRow("%g, %d spans", ratio, spans) << ratio << spans;
}

void TestRowBands::bandsStayUnderTheThreadedSize()
{
    QFETCH(qreal, ratio);
    QFETCH(int, spansPerRow);
    const int rows = RowBands::rowsPerBand(ratio, spansPerRow);
    QVERIFY(rows >= 1);
    // A band that makes 96 spans would go to the thread pool; one row a band is the floor.
    QVERIFY(rows == 1 || rows * ratio * spansPerRow <= RowBands::MostSpans);
    // One more row would pass the limit, so together with the check above this pins the band to
    // the tallest allowed height.
    QVERIFY((rows + 1) * ratio * spansPerRow > RowBands::MostSpans);
}

void TestRowBands::oneCallBetweenWholeRatios()
{
    // At these ratios a logical row is not a whole number of device pixels: at 1.25 the first row
    // ends a quarter of the way into a pixel. Zero rows per band means no bands.
    for (const qreal ratio : {1.25, 1.5, 1.75, 2.5, 0.5}) {
        QCOMPARE(RowBands::rowsPerBand(ratio, RowBands::CopySpansPerRow), 0);
        int calls = 0;
        painted(QSize(20, 400), ratio, [&](QPainter& p) {
            RowBands::paint(p, QRect(0, 0, 20, 400), RowBands::CopySpansPerRow, [&] {
                ++calls;
                // The single call must get the painter without a clip; the picture itself is not
                // looked at here.
                QCOMPARE(p.hasClipping(), false);
            });
        });
        QCOMPARE(calls, 1);
    }
}

QTEST_MAIN(TestRowBands)
#include "test_rowbands.moc"
