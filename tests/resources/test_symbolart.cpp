// Checks the game's pictures: size, transparency, coverage, distinctness, names and the icon.
#include "symbolart.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>

#include <algorithm>
#include <limits>

#include "ratiopicture.h"

namespace {

// A symbol must fill enough of its cell to be seen, and leave some of the cell's colour showing.
constexpr double MinCoverage = 0.25;
constexpr double MaxCoverage = 0.95;

struct AlphaCount {
    int transparent = 0; // alpha 0: the box's background shows through
    int opaque = 0;      // alpha 255
};

AlphaCount countAlpha(const QImage& image)
{
    AlphaCount count;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(image.pixel(x, y));
            count.transparent += a == 0;
            count.opaque += a == 255;
        }
    return count;
}

// Fraction of pixels whose colour or alpha differs clearly between two pictures.
double differingFraction(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int d = qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q))
                          + qAbs(qBlue(p) - qBlue(q)) + qAbs(qAlpha(p) - qAlpha(q));
            differing += d > 96;
        }
    return double(differing) / (a.width() * a.height());
}

// The SVG drawing in the source tree that the build painted the picture at `resource` from.
QString drawingOf(const QString& resource)
{
    const QFileInfo painted(resource);
    return QStringLiteral(QUORVANE_ART_SOURCE_DIR "/%1/%2.svg")
        .arg(painted.dir().dirName(), painted.completeBaseName());
}

// The drawing painted now, as the build paints it: scaled to a transparent square.
QImage paintedNow(const QString& drawing, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(drawing);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, side, side));
    return image;
}

// Largest difference of any channel, alpha included, between two premultiplied pictures.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                                qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}

} // namespace

class TestSymbolArt : public QObject {
    Q_OBJECT

private slots:
    void symbolIsAWellFormedPicture_data();
    void symbolIsAWellFormedPicture();
    void symbolsDifferFromOneAnother();
    void symbolIsRenderedOnceAndShared();
    void paintingAtItsRatioIsSharedNotCopied_data();
    void paintingAtItsRatioIsSharedNotCopied();
    void outOfRangeIndexIsSafe_data();
    void outOfRangeIndexIsSafe();
    void namesAreTenDistinctWords();
    void windowIconHasSmallAndLargeSizes();
    void picturesMatchTheirDrawings_data();
    void picturesMatchTheirDrawings();
};

void TestSymbolArt::symbolIsAWellFormedPicture_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    const char* const expected[SymbolArt::Count]
        = {"mina",     "cuore", "macchina fotografica", "valigetta", "chiavi",
           "orologio", "libro", "mappamondo",           "scrivania", "persone"};
    for (int k = 0; k < SymbolArt::Count; ++k)
        QTest::addRow("%d-%s", k, expected[k]) << k << QString::fromUtf8(expected[k]);
}

void TestSymbolArt::symbolIsAWellFormedPicture()
{
    QFETCH(int, index);
    QFETCH(QString, name);

    // The drawing itself must parse: a broken file would still give a blank 32x32 pixmap.
    QVERIFY(QSvgRenderer(drawingOf(SymbolArt::symbolPath(index))).isValid());
    QCOMPARE(SymbolArt::symbolName(index), name);

    const QPixmap& pixmap = SymbolArt::symbol(index);
    QVERIFY(!pixmap.isNull());
    QCOMPARE(pixmap.size(), QSize(SymbolArt::Size, SymbolArt::Size));
    QVERIFY(pixmap.hasAlphaChannel());

    const QImage image = pixmap.toImage();
    const AlphaCount count = countAlpha(image);
    const int area = image.width() * image.height();
    QVERIFY2(count.transparent > 0, "the box's colour must show through somewhere");
    QVERIFY2(count.opaque > MinCoverage * area, qPrintable(QString::number(count.opaque)));
    QVERIFY2(count.opaque < MaxCoverage * area, qPrintable(QString::number(count.opaque)));
    // The corners stay clear so the cell's colour frames every picture.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(31, 0)), 0);
}

void TestSymbolArt::symbolsDifferFromOneAnother()
{
    for (int i = 0; i < SymbolArt::Count; ++i)
        for (int j = i + 1; j < SymbolArt::Count; ++j) {
            const double d
                = differingFraction(SymbolArt::symbol(i).toImage(), SymbolArt::symbol(j).toImage());
            QVERIFY2(
                d > 0.15,
                qPrintable(
                    QStringLiteral("symbols %1 and %2 differ in only %3").arg(i).arg(j).arg(d)));
        }
}

void TestSymbolArt::symbolIsRenderedOnceAndShared()
{
    // Repeated calls hand out the same cached pixmap, never a fresh rendering.
    for (int k = 0; k < SymbolArt::Count; ++k) {
        const QPixmap& first = SymbolArt::symbol(k);
        const QPixmap& again = SymbolArt::symbol(k);
        QCOMPARE(&first, &again);
        QCOMPARE(first.cacheKey(), again.cacheKey());
    }
}

void TestSymbolArt::paintingAtItsRatioIsSharedNotCopied_data()
{
    QTest::addColumn<int>("scale");
    for (int scale = 1; scale <= SymbolArt::MaxScale; ++scale)
        QTest::addRow("ratio %d", scale) << scale;
}

// Every box showing a symbol on a screen of a whole pixel ratio gets the one painting for it,
// with that ratio, not a copy of its own.
void TestSymbolArt::paintingAtItsRatioIsSharedNotCopied()
{
    QFETCH(int, scale);
    for (int k = 0; k < SymbolArt::Count; ++k) {
        const QPixmap& painting = SymbolArt::symbol(k, scale);
        QCOMPARE(painting.size(), QSize(SymbolArt::Size, SymbolArt::Size) * scale);
        QCOMPARE(painting.devicePixelRatio(), qreal(scale));
        // Two boxes, each with an icon of its own.
        const QPixmap first = RatioPicture::forRatio(SymbolArt::symbolPicture(k), scale);
        const QPixmap second = RatioPicture::forRatio(SymbolArt::symbolPicture(k), scale);
        QCOMPARE(first.cacheKey(), painting.cacheKey());
        QCOMPARE(second.cacheKey(), painting.cacheKey());
        QCOMPARE(first.devicePixelRatio(), qreal(scale));
    }
}

void TestSymbolArt::outOfRangeIndexIsSafe_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    QTest::newRow("count") << SymbolArt::Count;
    QTest::newRow("11") << 11;
    QTest::newRow("int min") << std::numeric_limits<int>::min();
    QTest::newRow("int max") << std::numeric_limits<int>::max();
}

void TestSymbolArt::outOfRangeIndexIsSafe()
{
    QFETCH(int, index);
    QVERIFY(SymbolArt::symbol(index).isNull());
    QVERIFY(SymbolArt::symbolName(index).isEmpty());
    QVERIFY(SymbolArt::symbolPath(index).isEmpty());
}

void TestSymbolArt::namesAreTenDistinctWords()
{
    QSet<QString> names;
    for (int k = 0; k < SymbolArt::Count; ++k) {
        const QString name = SymbolArt::symbolName(k);
        QVERIFY(!name.trimmed().isEmpty());
        QCOMPARE(name, name.toLower());
        names.insert(name);
    }
    QCOMPARE(names.size(), SymbolArt::Count);
}

void TestSymbolArt::windowIconHasSmallAndLargeSizes()
{
    const QIcon icon = SymbolArt::windowIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (int side : {16, 32}) {
        QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
        const QImage image = icon.pixmap(side, side).toImage();
        QCOMPARE(image.size(), QSize(side, side));
        const AlphaCount count = countAlpha(image);
        QVERIFY(count.transparent > 0);
        QVERIFY(count.opaque > MinCoverage * side * side / 2);
    }
    // The 16 px icon is its own drawing, not the 32 px one shrunk.
    QVERIFY(
        QSvgRenderer(QStringLiteral(QUORVANE_ART_SOURCE_DIR "/icons/quorvane-16.svg")).isValid());
    QVERIFY(QSvgRenderer(QStringLiteral(QUORVANE_ART_SOURCE_DIR "/icons/quorvane.svg")).isValid());
    const QImage small
        = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(largestDifference(
                 small, paintedNow(drawingOf(QStringLiteral(":/icons/quorvane-16.rgba")), 16)),
             0);
}

void TestSymbolArt::picturesMatchTheirDrawings_data()
{
    QTest::addColumn<int>("index");
    for (int k = 0; k < SymbolArt::Count; ++k)
        QTest::addRow("%d", k) << k;
}

void TestSymbolArt::picturesMatchTheirDrawings()
{
    // The build paints the drawings once; what the game shows must be exactly that painting,
    // not a stale or re-rounded copy.
    QFETCH(int, index);
    const QString drawing = drawingOf(SymbolArt::symbolPath(index));
    QVERIFY2(QFileInfo::exists(drawing), qPrintable(drawing));
    const QImage shown
        = SymbolArt::symbol(index).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(largestDifference(shown, paintedNow(drawing, SymbolArt::Size)), 0);
}

QTEST_MAIN(TestSymbolArt)
#include "test_symbolart.moc"
