// The board on a dense screen: pictures, crosses and history rows at the screen's own pixels.
// Runs with QT_SCALE_FACTOR set (2 in CI) on two screens, the second 1.5 times denser still.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "../common/boarddriver.h"
#include "../common/framedlook.h"
#include "../common/windowtest.h"

using namespace QuorvaneTest;

namespace {

// True when every aligned 2 x 2 block of the rectangle is one colour: a picture painted for
// half the pixels and doubled, as a design-pixel image looks when blown up to a dense screen.
bool pixelDoubled(const QImage& image, QRect area)
{
    for (int y = area.top(); y + 1 <= area.bottom(); y += 2)
        for (int x = area.left(); x + 1 <= area.right(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p
                || image.pixel(x + 1, y + 1) != p)
                return false;
        }
    return true;
}

// What the screen shows of a widget, as plain device pixels.
QImage grabbed(QWidget* widget)
{
    QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    return image;
}

// The device pixels of a design-pixel rectangle of a grab.
QImage devicePart(const QImage& image, QRect designRect, qreal ratio)
{
    return image.copy(QRect(qRound(designRect.x() * ratio), qRound(designRect.y() * ratio),
                            qRound(designRect.width() * ratio),
                            qRound(designRect.height() * ratio)));
}

const QScreen* screenOtherThan(const QScreen* screen)
{
    for (const QScreen* other : QGuiApplication::screens())
        if (other != screen && other->devicePixelRatio() != screen->devicePixelRatio())
            return other;
    return nullptr;
}

} // namespace

class TestPixelRatio : public QuorvaneTest::WindowTest {
    Q_OBJECT

private slots:
    void initTestCase();

    void symbolsAtScreenResolution();
    void crossAtScreenResolution();
    void boardRowCopiesTheSlotsPixelForPixel();
    void anotherScreenPaintsEverythingAgain();
    void framesInBoardPixels_data();
    void framesInBoardPixels();

private:
    // Plays one check whose slot 0 is exact (a cross) and slot 1 elsewhere, on a known code.
    static void playOneCheck(const BoardDriver& board);
    // The board's first row and each slot, from what the screen shows.
    static void compareRowWithSlots(const BoardDriver& board);
};

void TestPixelRatio::initTestCase()
{
    WindowTest::initTestCase();
    QVERIFY2(qApp->devicePixelRatio() >= 2,
             "run with QT_SCALE_FACTOR=2 or more: these checks are about dense screens");
}

void TestPixelRatio::playOneCheck(const BoardDriver& board)
{
    board.inizia();
    BoardDriver::plantCode("0812345677");
    board.enterGuess("0100000000");
    QVERIFY(!board.pressCheck().shown);
    QVERIFY(!board.slot(0)->isEnabled()); // exact, so crossed and locked
}

void TestPixelRatio::symbolsAtScreenResolution()
{
    BoardDriver board;
    const qreal ratio = board.win()->devicePixelRatioF();
    for (int k : {0, 4, 8}) {
        const QImage cell = grabbed(board.cell(k));
        const QRect inner(2, 2, 32, 32);
        QVERIFY2(!pixelDoubled(cell, QRect(inner.topLeft() * ratio, inner.size() * ratio)),
                 qPrintable(QStringLiteral("palette symbol %1 is pixel-doubled").arg(k)));
        // Drawn over the cell by the window's painter: the same within blending's rounding.
        QVERIFY2(sameLook(devicePart(cell, inner, ratio), expectedSlot(PaletteBrown, k, ratio)),
                 qPrintable(QStringLiteral("palette symbol %1 is not its painting").arg(k)));
    }
    const QImage slot = grabbed(board.slot(3));
    QCOMPARE(slot.size(), QSize(36, 36) * ratio);
    QVERIFY2(!pixelDoubled(slot, QRect(QPoint(4, 4), QSize(32, 32) * ratio)),
             "the slot's symbol is pixel-doubled");
    QCOMPARE(devicePart(slot, QRect(2, 2, 32, 32), ratio), expectedSlot(StartGreen, 0, ratio));
}

void TestPixelRatio::crossAtScreenResolution()
{
    BoardDriver board;
    playOneCheck(board);
    const qreal ratio = board.win()->devicePixelRatioF();
    PictureBox* slot = board.slot(0);
    const QImage look = grabbed(slot);
    const QPoint inner = slot->innerRect().topLeft() * ratio;
    // The slot's top-left corner holds only the cross and the background, no symbol.
    const QRect corner(inner, QSize(8, 8) * ratio);
    const QImage part = look.copy(corner);
    bool red = false;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            red = red || (part.pixel(x, y) & 0xFFFFFF) == (Red & 0xFFFFFF);
    QVERIFY2(red, "no cross in the slot's corner");
    QVERIFY2(!pixelDoubled(look, corner), "the cross is drawn with design-pixel steps");
    // The cross runs corner to corner at the screen's pixels: the very corner pixels are red.
    const QSize side = slot->innerRect().size() * ratio;
    QCOMPARE(look.pixel(inner) & 0xFFFFFF, Red & 0xFFFFFF);
    QCOMPARE(look.pixel(inner + QPoint(side.width() - 1, side.height() - 1)) & 0xFFFFFF,
             Red & 0xFFFFFF);
}

void TestPixelRatio::compareRowWithSlots(const BoardDriver& board)
{
    const qreal ratio = board.board()->devicePixelRatioF();
    const QImage row = grabbed(board.board());
    for (int m = 0; m < 10; ++m) {
        PictureBox* slot = board.slot(m);
        const QImage slotLook = grabbed(slot);
        const QImage shown = slotLook.copy(
            QRect(slot->innerRect().topLeft() * ratio, slot->innerRect().size() * ratio));
        const QImage cell = devicePart(row, QRect(40 * m, 0, 32, 32), ratio);
        QVERIFY2(cell == shown,
                 qPrintable(QStringLiteral("board cell %1 differs from slot %1").arg(m)));
        QVERIFY2(
            !pixelDoubled(row, QRect(QPoint(qRound(40 * m * ratio), 0), QSize(32, 32) * ratio)),
            qPrintable(QStringLiteral("board cell %1 is pixel-doubled").arg(m)));
    }
}

void TestPixelRatio::boardRowCopiesTheSlotsPixelForPixel()
{
    BoardDriver board;
    playOneCheck(board);
    compareRowWithSlots(board);
}

void TestPixelRatio::anotherScreenPaintsEverythingAgain()
{
    BoardDriver board;
    playOneCheck(board);
    const QScreen* other = screenOtherThan(board.win()->screen());
    QVERIFY2(other, "the test needs a second screen of another pixel ratio");
    board.win()->windowHandle()->setScreen(const_cast<QScreen*>(other));
    board.win()->move(other->geometry().topLeft() + QPoint(40, 40));
    QApplication::processEvents();
    const qreal ratio = board.win()->devicePixelRatioF();
    QCOMPARE(ratio, other->devicePixelRatio());
    // Drawn on the first screen (slot 2 was marked absent), shown on the second at its own
    // resolution.
    QCOMPARE(devicePart(grabbed(board.slot(2)), QRect(2, 2, 32, 32), ratio),
             expectedSlot(Black, 0, ratio));
    QCOMPARE(grabbed(board.slot(1)).size(), QSize(36, 36) * ratio);
    compareRowWithSlots(board);
}

void TestPixelRatio::framesInBoardPixels_data()
{
    QTest::addColumn<bool>("denserScreen");
    QTest::newRow("ratio 2") << false;
    QTest::newRow("ratio 3") << true;
}

void TestPixelRatio::framesInBoardPixels()
{
    QFETCH(bool, denserScreen);
    BoardDriver board;
    if (denserScreen) {
        const QScreen* other = screenOtherThan(board.win()->screen());
        QVERIFY2(other, "the test needs a second screen of another pixel ratio");
        board.win()->windowHandle()->setScreen(const_cast<QScreen*>(other));
        board.win()->move(other->geometry().topLeft() + QPoint(40, 40));
        QApplication::processEvents();
    }
    const qreal ratio = board.win()->devicePixelRatioF();
    QCOMPARE(ratio, denserScreen ? 3.0 : 2.0);
    board.inizia();
    for (int k : {0, 9})
        verifyLook(grabbed(board.cell(k)), expectedFramed(PaletteBrown, k, ratio),
                   QStringLiteral("palette cell %1").arg(k));
    verifyLook(grabbed(board.slot(3)), expectedFramed(StartGreen, 0, ratio),
               QStringLiteral("slot 3 at the start"));
    // Selected (no frame), given another symbol, then framed again when another is selected:
    // nothing of the frameless look may stay behind the frame or around the picture.
    board.clickSlot(3);
    board.pickSymbol(9);
    board.clickSlot(4);
    QApplication::processEvents();
    verifyLook(grabbed(board.slot(3)), expectedFramed(StartGreen, 9, ratio),
               QStringLiteral("slot 3 framed again"));
    // Marked by a check: new colour, same frame.
    board.clickSlot(0);
    board.pickSymbol(7);
    BoardDriver::plantCode("0812345677");
    QVERIFY(!board.pressCheck().shown);
    verifyLook(grabbed(board.slot(3)), expectedFramed(Black, 9, ratio),
               QStringLiteral("slot 3 marked absent"));
}

QTEST_MAIN(TestPixelRatio)
#include "test_pixelratio.moc"
