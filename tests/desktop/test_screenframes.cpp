// The sunken frames of the palette cells and the guess slots as a dense X screen shows them:
// read back from the X server, not from the window's own painting.
// .ci/desktop.sh runs it under Xvfb and openbox with QT_SCALE_FACTOR 2 and 3.
#include <QApplication>
#include <QScreen>
#include <QTest>

#include "../common/boarddriver.h"
#include "../common/framedlook.h"
#include "../common/windowtest.h"

using namespace QuorvaneTest;

namespace {

// What the X server holds where the widget is, as plain device pixels.
QImage onScreen(const QWidget* widget)
{
    // Whatever the window painted has been put to the server by now: the grab below goes down
    // the same connection after it, and the server answers requests in order.
    QApplication::processEvents();
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    QImage image = widget->screen()
                       ->grabWindow(0, at.x(), at.y(), widget->width(), widget->height())
                       .toImage()
                       .convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    return image;
}

} // namespace

class TestScreenFrames : public WindowTest {
    Q_OBJECT

private slots:
    void framesInBoardPixels();
};

void TestScreenFrames::framesInBoardPixels()
{
    BoardDriver board;
    const qreal ratio = board.win()->devicePixelRatioF();
    QVERIFY2(ratio >= 2, "run with QT_SCALE_FACTOR=2 or more: the frames of dense screens");
    const QRect shown = board.win()->screen()->geometry();
    QVERIFY2(shown.contains(board.win()->frameGeometry()), "the window does not fit the screen");
    QVERIFY(QTest::qWaitForWindowActive(board.win()));
    board.inizia();
    for (int k : {0, 9})
        verifyLook(onScreen(board.cell(k)), expectedFramed(PaletteBrown, k, ratio),
                   QStringLiteral("palette cell %1").arg(k));
    verifyLook(onScreen(board.slot(3)), expectedFramed(StartGreen, 0, ratio),
               QStringLiteral("slot 3 at the start"));
    // Selected (no frame), given another symbol, then framed again when another is selected.
    board.clickSlot(3);
    board.pickSymbol(9);
    board.clickSlot(4);
    verifyLook(onScreen(board.slot(3)), expectedFramed(StartGreen, 9, ratio),
               QStringLiteral("slot 3 framed again"));
    // Marked by a check: new colour, same frame.
    board.clickSlot(0);
    board.pickSymbol(7);
    BoardDriver::plantCode("0812345677");
    QVERIFY(!board.pressCheck().shown);
    verifyLook(onScreen(board.slot(3)), expectedFramed(Black, 9, ratio),
               QStringLiteral("slot 3 marked absent"));
}

QTEST_MAIN(TestScreenFrames)
#include "test_screenframes.moc"
