// A scroll bar part painted band by band, its straight middle as plain columns, is pixel for
// pixel the part painted in one go with its rounded outline.
#include <QImage>
#include <QPainter>
#include <QTest>

#include "raisedpart.h"

namespace {

// Three clearly different colours, so a mix-up between face, border and hover colour changes the
// pixels.
const QColor Face(160, 180, 230);
const QColor Border(40, 60, 120);
const QColor Hot(255, 0, 0);

// The part on a plain ground, at `ratio`, in bands of `bandRows` logical rows (0: in one go).
QImage painted(const QRect& part, const RaisedPart::Look& look, qreal ratio, int bandRows)
{
    // right() and bottom() are the last column and row inside the part, so adding 3 leaves two of
    // bare ground beyond it, where stray paint would show.
    const QSize size(part.right() + 3, part.bottom() + 3);
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, painting uses logical coordinates while the image holds device pixels.
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(212, 208, 200));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The reference picture: the band is the whole part and no clip is set.
    if (bandRows == 0) {
        RaisedPart::paint(painter, part, look, part);
        return image;
    }
    for (int top = part.top(); top <= part.bottom(); top += bandRows) {
        // The last band is cut to what remains: 300 rows in bands of 11 give 27 full bands and one
        // of 3.
        const QRect band(part.left(), top, part.width(), qMin(bandRows, part.bottom() + 1 - top));
        // Saving and restoring drops the clip and any painter state changed by the call, so each
        // band starts alike.
        painter.save();
        painter.setClipRect(band);
        RaisedPart::paint(painter, part, look, band);
        painter.restore();
    }
    return image;
}

} // namespace

// Each data row paints one part twice on equal grounds, whole and in bands, and compares the two
// images; the whole painting is the reference, so no stored pictures are needed.
class TestRaisedPart : public QObject {
    Q_OBJECT

private slots:
    void bandsPaintWhatOneGoPaints_data();
    void bandsPaintWhatOneGoPaints();
};

void TestRaisedPart::bandsPaintWhatOneGoPaints_data()
{
    QTest::addColumn<QRect>("part");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("bandRows");
    const QRect thumb(1, 18, 17, 300);
    const QRect arrow(1, 1, 17, 17);
    for (const qreal ratio : {1.0, 2.0, 3.0}) {
        const QByteArray at = "ratio " + QByteArray::number(ratio);
        // Bands of 23 leave a last band of a single row in the 300-row thumb.
        for (const int rows : {1, 5, 11, 23})
            QTest::newRow(at + ", thumb at rest, bands of " + QByteArray::number(rows))
                << thumb << false << false << ratio << rows;
        QTest::newRow(at + ", thumb under the mouse") << thumb << false << true << ratio << 11;
        QTest::newRow(at + ", thumb held") << thumb << true << true << ratio << 11;
        // 17 rows in bands of 3 end with a band of 2, so the lower rounded corners are split.
        QTest::newRow(at + ", arrow pressed") << arrow << true << false << ratio << 3;
        QTest::newRow(at + ", short thumb") << QRect(1, 40, 17, 12) << false << false << ratio << 1;
        // Other lengths and places, as the history's length moves the thumb.
        for (const QRect& other :
             {QRect(1, 37, 17, 13), QRect(0, 19, 16, 51), QRect(1, 60, 17, 101)})
            QTest::newRow(at + ", thumb " + QByteArray::number(other.height()) + " rows at "
                          + QByteArray::number(other.top()))
                << other << false << true << ratio << 7;
    }
}

void TestRaisedPart::bandsPaintWhatOneGoPaints()
{
    QFETCH(QRect, part);
    QFETCH(bool, down);
    QFETCH(bool, hovered);
    QFETCH(qreal, ratio);
    QFETCH(int, bandRows);
    // Both paintings share this one look, leaving the bands as the only difference.
    const RaisedPart::Look look{Face, Border, Hot, down, hovered};
    const QImage whole = painted(part, look, ratio, 0);
    const QImage banded = painted(part, look, ratio, bandRows);
    // The loops run over device pixels, so at ratio 2 a reported (10, 40) is logical (5, 20).
    // Stopping at the first difference names a place to look.
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            if (whole.pixel(x, y) != banded.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2) differs").arg(x).arg(y)));
}

QTEST_MAIN(TestRaisedPart)
#include "test_raisedpart.moc"
