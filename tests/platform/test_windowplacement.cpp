// Where a frame goes: centred on its anchor, and moved the least needed to stay within reach.
#include <QTest>

#include "windowplacement.h"

// Each row of the table runs one call of WindowPlacement::centredFrame and compares the top-left
// corner it returns. The inputs are a frame size, the rectangle to centre on and the area to stay
// within, so no window is ever opened. Anchor and area are separate columns because a row may
// centre on one rectangle and be held inside another.
class TestWindowPlacement : public QObject {
    Q_OBJECT
private slots:
    void centredFrame_data();
    void centredFrame();
};

void TestWindowPlacement::centredFrame_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");

    const QRect screen(0, 0, 1024, 768);
    // The main window's frame under openbox: 448 x 564 inside 1, 1, 20, 1.
    const QSize game(450, 585);
    // The leftover is 1024 - 450 = 574 across and 768 - 585 = 183 down; halved and rounded down,
    // that gives 287 and 91.
    QTest::newRow("room enough: centred") << game << screen << screen << QPoint(287, 91);
    QTest::newRow("odd leftover splits down")
        << QSize(451, 586) << screen << screen << QPoint(286, 91);
    QTest::newRow("centred on the screen, not on a panel's work area")
        << game << screen << QRect(0, 30, 1024, 738) << QPoint(287, 91);
    QTest::newRow("a panel where the centred frame would be: pushed below it")
        << game << screen << QRect(0, 120, 1024, 648) << QPoint(287, 120);
    QTest::newRow("too short a screen: top edge of the work area")
        << game << QRect(0, 0, 640, 480) << QRect(0, 0, 640, 480) << QPoint(95, 0);
    // Centring gives negative offsets here, and the frame cannot fit either way, so the top-left
    // corner wins over the far edges.
    QTest::newRow("too small both ways: the work area's top-left corner")
        << game << QRect(0, 0, 400, 300) << QRect(0, 24, 400, 276) << QPoint(0, 24);
    QTest::newRow("second screen to the right")
        << game << QRect(1024, 0, 1280, 1024) << QRect(1024, 0, 1280, 1024) << QPoint(1439, 219);
    // The options dialog on its owner, the owner near a corner or half off the screen.
    const QSize dialog(295, 220);
    QTest::newRow("dialog inside: centred on the owner")
        << dialog << QRect(287, 91, 450, 585) << screen << QPoint(364, 273);
    // Centring gives 800 + 77 = 877, but the last x that keeps the dialog on screen is 1024 - 295
    // = 729.
    QTest::newRow("owner over the right edge: against it")
        << dialog << QRect(800, 91, 450, 585) << screen << QPoint(729, 273);
    QTest::newRow("owner above and left of the screen: against both edges")
        << dialog << QRect(-400, -500, 450, 585) << screen << QPoint(0, 0);
    QTest::newRow("owner below the bottom: against it")
        << dialog << QRect(287, 600, 450, 585) << screen << QPoint(364, 548);
}

void TestWindowPlacement::centredFrame()
{
    QFETCH(QSize, frame);
    QFETCH(QRect, anchor);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);

    QCOMPARE(WindowPlacement::centredFrame(frame, anchor, available), expected);
}

QTEST_MAIN(TestWindowPlacement)
#include "test_windowplacement.moc"
