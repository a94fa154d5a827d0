// Image control: sized by its picture, clicks, and the holder's colour behind it.
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "clickcases.h"
#include "imagebox.h"
#include "picturebox.h"

using QuorvaneTest::ClickCase;

namespace {

// Checks that an ImageBox takes its picture's size, that it signals a click for a left press and
// release inside it or for Space or Return while focused, and that its holder's colour shows where
// the picture is clear. halfPixmap serves all three tests; its clear half gives the click test a
// see-through spot to hit and the drawing test a place to look for the holder. The click cases are
// acted out by performClick, and signal spies count the result.
constexpr QRgb Blue = qRgb(0, 0, 255);
constexpr QRgb CellBrown = qRgb(192, 64, 0);

// Left half opaque blue, right half fully transparent.
QPixmap halfPixmap(QSize size = {32, 32})
{
    QImage img(size, QImage::Format_ARGB32);
    // A new QImage's memory is not initialised, so the clear half has to be filled as well.
    img.fill(Qt::transparent);
    // The painter is a temporary, so it has finished with the image before the next line converts
    // it.
    QPainter(&img).fillRect(0, 0, size.width() / 2, size.height(), QColor(Blue));
    return QPixmap::fromImage(img);
}

QRgb rgbAt(const QImage& img, QPoint p)
{
    // Forces full alpha, which the qRgb constants have, so that colour alone is compared.
    return img.pixel(p) | 0xff000000u;
}

} // namespace

class TestImageBox : public QObject {
    Q_OBJECT

private slots:
    void sizeFromPixmap_data();
    void sizeFromPixmap();
    void clicks_data();
    void clicks();
    void holderShowsThrough_data();
    void holderShowsThrough();
};

void TestImageBox::sizeFromPixmap_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("symbol") << QSize(32, 32);
    // Unequal sides show up a width and height that were swapped.
    QTest::newRow("not square") << QSize(16, 24);
}

void TestImageBox::sizeFromPixmap()
{
    QFETCH(QSize, size);
    QWidget holder;
    ImageBox image(&holder);
    image.move(3, 4);
    // A wrong size first, so that the right one afterwards must come from setPixmap.
    image.resize(100, 100);

    image.setPixmap(halfPixmap(size));

    QCOMPARE(image.size(), size);
    QCOMPARE(image.sizeHint(), size);
    QCOMPARE(image.pos(), QPoint(3, 4));
    QCOMPARE(image.pixmap().size(), size);
}

void TestImageBox::clicks_data()
{
    QTest::addColumn<ClickCase>("kind");
    QTest::addColumn<int>("clicks");
    QTest::newRow("one click") << ClickCase::Plain << 1;
    QTest::newRow("two clicks") << ClickCase::Twice << 2;
    QTest::newRow("board disabled") << ClickCase::ParentDisabled << 0;
    QTest::newRow("image disabled") << ClickCase::SelfDisabled << 0;
    QTest::newRow("cell hidden") << ClickCase::Hidden << 0;
    QTest::newRow("released outside") << ClickCase::ReleasedOutside << 0;
    QTest::newRow("right button") << ClickCase::RightButton << 0;
    QTest::newRow("space with focus") << ClickCase::SpaceKey << 1;
    QTest::newRow("enter with focus") << ClickCase::EnterKey << 1;
    QTest::newRow("key without focus") << ClickCase::KeyUnfocused << 0;
    QTest::newRow("key, board off") << ClickCase::KeyBoardOff << 0;
}

void TestImageBox::clicks()
{
    QFETCH(ClickCase, kind);
    QFETCH(int, clicks);
    QWidget board;
    board.resize(100, 100);
    PictureBox cell(&board);
    cell.setBorder(true);
    cell.resize(36, 36);
    ImageBox image(&cell);
    image.move(cell.innerRect().topLeft());
    image.setPixmap(halfPixmap());
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    QSignalSpy spy(&image, &ImageBox::clicked);
    QSignalSpy cellSpy(&cell, &PictureBox::clicked);
    // The transparent half takes clicks too: the whole square is the symbol.
    const QPoint inside(24, 10);

    // x 24 is in the clear half, which starts at 16, and x 40 is past the picture's right edge at
    // 32.
    QuorvaneTest::performClick(kind, image, board, cell, inside, QPoint(40, 10));
    QCOMPARE(spy.count(), clicks);
    // The click is the image's alone: the cell that holds it reacts to nothing.
    QCOMPARE(cellSpy.count(), 0);
}

void TestImageBox::holderShowsThrough_data()
{
    QTest::addColumn<bool>("pictureBoxHolder"); // else a plain widget with a filled palette
    QTest::newRow("palette cell") << true;
    QTest::newRow("plain widget") << false;
}

void TestImageBox::holderShowsThrough()
{
    QFETCH(bool, pictureBoxHolder);
    QWidget window;
    window.resize(100, 100);
    PictureBox cell(&window);
    QWidget plain(&window);
    QWidget* holder = &plain;
    if (pictureBoxHolder) {
        cell.setBorder(true);
        cell.resize(36, 36);
        cell.setBackColor(QColor(CellBrown));
        holder = &cell;
    } else {
        QPalette pal = plain.palette();
        pal.setColor(QPalette::Window, QColor(CellBrown));
        plain.setPalette(pal);
        // Without this a child widget does not paint its palette's window colour, and the clear
        // half would not show brown.
        plain.setAutoFillBackground(true);
        plain.resize(36, 36);
    }
    ImageBox image(holder);
    const QPoint origin(2, 2);
    image.move(origin);
    image.setPixmap(halfPixmap());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QVERIFY(!image.autoFillBackground());
    // grab() renders the holder and its children alone, so the unused holder at the same place
    // stays out of the picture.
    const QImage shown = holder->grab().toImage();
    QCOMPARE(rgbAt(shown, origin + QPoint(5, 10)), Blue);
    QCOMPARE(rgbAt(shown, origin + QPoint(25, 10)), CellBrown);
    QCOMPARE(rgbAt(shown, origin + QPoint(31, 31)), CellBrown);
}

QTEST_MAIN(TestImageBox)
#include "test_imagebox.moc"
