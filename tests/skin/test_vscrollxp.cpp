// The skinned scroll bar: arrows, track, keys, wheel and thumb move value within 0..max and raise
// Change or Scroll; a switched-off board blocks it.
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <memory>

#include "../common/pixels.h"
#include "skinshots.h"
#include "vscrollxp.h"

using QuorvaneTest::countColour;

namespace {

// The history board's scroll bar as the game window sets it up.
constexpr int BarWidth = 17;
constexpr int BarHeight = 345;
constexpr int Max = 320;
constexpr int SmallChange = 34;
constexpr int LargeChange = 128;
constexpr int X = BarWidth / 2;
constexpr int UpArrowY = 8;
// Eight pixels up from the bottom edge is y 337, well inside the down arrow's square, which covers
// rows 328 to 344.
constexpr int DownArrowY = BarHeight - 8;
constexpr int TrackTop = BarWidth;                    // right under the up arrow
constexpr int TrackLength = BarHeight - 2 * BarWidth; // 311
// The thumb takes the page's share of Max + LargeChange, because Max is the highest value and not
// the whole length: 311 * 128 / 448 is 88.86, cut to 88. The multiplication has to come first,
// since 128 / 448 alone would be 0 in integers.
constexpr int ThumbLength = TrackLength * LargeChange / (Max + LargeChange); // 88
// The rows the thumb's top moves through while value goes from 0 to Max. One pixel is worth 320 /
// 223, about 1.43 values, so a value worked out from a pixel can be off by one.
constexpr int ThumbTravel = TrackLength - ThumbLength;                       // 223

// Delivers a move with no button held straight to the widget, so the test does not depend on where
// the real mouse pointer is.
void sendHover(QWidget* w, QPoint pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

void sendWheel(QWidget* w, int notches)
{
    const QPointF pos(X, BarHeight / 2.0);
    // Qt counts 120 units of angle for one notch, and a positive angle turns away from the user,
    // so notches = 1 scrolls up and -1 scrolls down. The pixel delta stays empty, as with a plain
    // mouse wheel.
    QWheelEvent wheel(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
}

} // namespace

class TestVScrollXP : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs init before and cleanup after each test function and each of its data rows, so
    // no value, hover or press carries over from one row to the next.
    void init();
    void cleanup();
    void gameValues();
    void clicksStepWithinRange_data();
    void clicksStepWithinRange();
    void holdingRepeatsUntilTheThumbArrives_data();
    void holdingRepeatsUntilTheThumbArrives();
    void keysMoveIt_data();
    void keysMoveIt();
    void wheelMovesIt();
    void thumbLengthShowsThePage_data();
    void thumbLengthShowsThePage();
    void dragScrollsThenChangesOnce();
    void dragBackToStartRaisesNoChange();
    void grabbingTheThumbNeverMovesIt();
    void shorterRangeClampsValue();
    void disabledBoardBlocksEveryInput();
    void hoverLightsTheArrow();

private:
    // Owns the bar through Qt's parent link; bar_ only points into it.
    std::unique_ptr<QWidget> board_;
    VScrollXP* bar_ = nullptr;
};

void TestVScrollXP::init()
{
    board_ = std::make_unique<QWidget>();
    board_->resize(433, 377);
    bar_ = new VScrollXP(board_.get());
    bar_->setGeometry(408, 16, BarWidth, BarHeight);
    bar_->setMax(Max);
    bar_->setSmallchange(SmallChange);
    bar_->setLargechange(LargeChange);
    // Colours are numbers with red in the lowest byte: 32768 is 0x8000, a green of 128, and the
    // hover colour 255 is pure red, which hoverLightsTheArrow counts.
    bar_->setBackcolor(32768);
    bar_->setBordercolor(7617536);
    bar_->setFacecolor(49152);
    bar_->setForecolor(6);
    bar_->setForehover(255);
    board_->show();
}

void TestVScrollXP::cleanup()
{
    // Deleting the board deletes the bar with it, so bar_ must be cleared too or it would dangle
    // until the next init.
    board_.reset();
    bar_ = nullptr;
}

void TestVScrollXP::gameValues()
{
    QCOMPARE(bar_->value(), 0);
    QCOMPARE(bar_->minimum(), 0);
    // Reading through property() also proves that the names are registered with Qt's property
    // system, not just that the C++ getters work.
    QCOMPARE(bar_->property("max").toInt(), Max);
    QCOMPARE(bar_->property("smallchange").toInt(), SmallChange);
    QCOMPARE(bar_->property("largechange").toInt(), LargeChange);
    QCOMPARE(bar_->property("forecolor").toInt(), 6);
    QCOMPARE(bar_->upArrowRect(), QRect(0, 0, BarWidth, BarWidth));
    QCOMPARE(bar_->downArrowRect(), QRect(0, BarHeight - BarWidth, BarWidth, BarWidth));
    // At value 0 the thumb starts right under the up arrow and covers rows 17 to 104; the click
    // tests choose their track points from this.
    QCOMPARE(bar_->thumbRect(), QRect(0, TrackTop, BarWidth, ThumbLength));
    saveSkinShot(*bar_, QStringLiteral("vscrollxp-rest"));
}

void TestVScrollXP::clicksStepWithinRange_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("changes");
    // Arrow rows move by 34 and stop at the ends: 20 - 34 gives 0 and 300 + 34 gives 320. A step
    // cut short still counts as one change, while a click that leaves the value alone counts none.
    QTest::newRow("down arrow") << 0 << DownArrowY << 34 << 1;
    QTest::newRow("down arrow again") << 34 << DownArrowY << 68 << 1;
    QTest::newRow("up arrow") << 68 << UpArrowY << 34 << 1;
    QTest::newRow("up arrow at the top") << 0 << UpArrowY << 0 << 0;
    QTest::newRow("up arrow near the top") << 20 << UpArrowY << 0 << 1;
    QTest::newRow("down arrow near the end") << 300 << DownArrowY << Max << 1;
    QTest::newRow("down arrow at the end") << Max << DownArrowY << Max << 0;
    // Track rows move by a page of 128 towards the click. From 250 the thumb ends near row 278, so
    // y 320 is below it and 378 is cut to 320; from 320 it starts at row 240, so y 25 is above it
    // and the value drops to 192.
    QTest::newRow("track below the thumb") << 0 << 320 << 128 << 1;
    QTest::newRow("track below, near the end") << 250 << 320 << Max << 1;
    QTest::newRow("track above the thumb") << Max << 25 << 192 << 1;
    QTest::newRow("track above, near the top") << 100 << 20 << 0 << 1;
}

void TestVScrollXP::clicksStepWithinRange()
{
    QFETCH(int, start);
    QFETCH(int, y);
    QFETCH(int, expected);
    QFETCH(int, changes);
    // The start value is set before the spies exist, so they count what the click raises and
    // nothing from this call.
    bar_->setValue(start);
    QSignalSpy change(bar_, &VScrollXP::Change);
    QSignalSpy scroll(bar_, &VScrollXP::Scroll);
    QTest::mouseClick(bar_, Qt::LeftButton, {}, QPoint(X, y));
    QCOMPARE(bar_->value(), expected);
    QCOMPARE(change.count(), changes);
    // Steps by click report through Change alone; Scroll is kept for dragging.
    QCOMPARE(scroll.count(), 0);
}

void TestVScrollXP::holdingRepeatsUntilTheThumbArrives_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("repeats");
    QTest::newRow("down arrow") << DownArrowY << true;
    // One page moves the thumb to about rows 106 to 193, still short of 320, so the press goes on
    // repeating. The next row presses at 111, which that same page already covers.
    QTest::newRow("track far below the thumb") << 320 << true;
    // One page brings the thumb over this point, so holding it there pages no further.
    QTest::newRow("track just below the thumb") << TrackTop + ThumbLength + 6 << false;
}

void TestVScrollXP::holdingRepeatsUntilTheThumbArrives()
{
    QFETCH(int, y);
    QFETCH(bool, repeats);
    QTest::mousePress(bar_, Qt::LeftButton, {}, QPoint(X, y));
    // Checked straight after the press, without waiting for a timer: by then the first step is
    // done and the bar has decided whether to repeat.
    QCOMPARE(bar_->isRepeating(), repeats);
    saveSkinShot(*bar_, QStringLiteral("vscrollxp-pressed"));
    QTest::mouseRelease(bar_, Qt::LeftButton, {}, QPoint(X, y));
    QVERIFY(!bar_->isRepeating());
}

void TestVScrollXP::keysMoveIt_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("down") << 0 << int(Qt::Key_Down) << 34;
    QTest::newRow("up") << 100 << int(Qt::Key_Up) << 66;
    QTest::newRow("page down") << 0 << int(Qt::Key_PageDown) << 128;
    // 100 - 128 is cut to 0. Each row here really moves the value, which is why keysMoveIt can
    // expect exactly one Change for all of them.
    QTest::newRow("page up near the top") << 100 << int(Qt::Key_PageUp) << 0;
    QTest::newRow("end") << 10 << int(Qt::Key_End) << Max;
    QTest::newRow("home") << 200 << int(Qt::Key_Home) << 0;
}

void TestVScrollXP::keysMoveIt()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);
    bar_->setValue(start);
    QSignalSpy change(bar_, &VScrollXP::Change);
    QTest::keyClick(bar_, Qt::Key(key));
    QCOMPARE(bar_->value(), expected);
    QCOMPARE(change.count(), 1);
}

void TestVScrollXP::wheelMovesIt()
{
    // The lines per notch are a system setting, so the step is computed: 3 lines give 102, while 4
    // would give 136 and are held to one page, 128.
    const int step = qMin(QApplication::wheelScrollLines() * SmallChange, LargeChange);
    QSignalSpy change(bar_, &VScrollXP::Change);
    sendWheel(bar_, -1); // towards the user: further down the board
    QCOMPARE(bar_->value(), step);
    QCOMPARE(change.count(), 1);
    sendWheel(bar_, 1);
    QCOMPARE(bar_->value(), 0);
    QCOMPARE(change.count(), 2);
    // A notch at the top has nowhere to go, so the count of changes stays at 2.
    sendWheel(bar_, 1);
    QCOMPARE(bar_->value(), 0);
    QCOMPARE(change.count(), 2);
}

void TestVScrollXP::thumbLengthShowsThePage_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("largechange");
    QTest::addColumn<int>("length");
    QTest::newRow("board at load") << 320 << 128 << 88;
    // 311 * 128 / 803 is 49.57, cut to 49. With max 0 the page is the whole range and the thumb
    // fills the track; with 1 / 100001 the share rounds to 0 and the minimum of 12 pixels takes
    // over.
    QTest::newRow("taller board") << 675 << 128 << 49;
    QTest::newRow("nothing to scroll") << 0 << 128 << TrackLength;
    QTest::newRow("tiny page keeps a grip") << 100000 << 1 << 12;
}

void TestVScrollXP::thumbLengthShowsThePage()
{
    QFETCH(int, max);
    QFETCH(int, largechange);
    QFETCH(int, length);
    bar_->setMax(max);
    bar_->setLargechange(largechange);
    QCOMPARE(bar_->thumbRect().height(), length);
    bar_->setValue(max);
    // The last row is 327 whatever the thumb's length, since the down arrow starts at 328.
    QCOMPARE(bar_->thumbRect().bottom(), BarHeight - BarWidth - 1); // resting on the down arrow
    if (max == 675)
        saveSkinShot(*bar_, QStringLiteral("vscrollxp-675-end"));
}

void TestVScrollXP::dragScrollsThenChangesOnce()
{
    QSignalSpy change(bar_, &VScrollXP::Change);
    QSignalSpy scroll(bar_, &VScrollXP::Scroll);
    const int grabY = TrackTop + ThumbLength / 2;

    QTest::mousePress(bar_, Qt::LeftButton, {}, QPoint(X, grabY));
    QVERIFY(bar_->isSliderDown());

    // A quarter, a half and the whole of the thumb's travel, then past the end.
    const struct {
        int dy;
        int value;
    } steps[] = {
        {ThumbTravel / 4, 80}, {ThumbTravel / 2, 160}, {ThumbTravel, Max}, {ThumbTravel + 40, Max}};
    int scrolls = 0;
    int last = 0;
    for (const auto& step : steps) {
        QTest::mouseMove(bar_, QPoint(X, grabY + step.dy));
        // A quarter of the travel is 55 whole pixels, worth 78.9 rather than 80, hence the
        // tolerance of one.
        QVERIFY2(qAbs(bar_->value() - step.value) <= 1, qPrintable(QString::number(bar_->value())));
        // Scroll is expected only when the value moved: the step past the end stays at 320 and
        // must not raise another.
        if (bar_->value() != last)
            ++scrolls;
        last = bar_->value();
        QCOMPARE(scroll.count(), scrolls);
        QCOMPARE(change.count(), 0);
    }
    saveSkinShot(*bar_, QStringLiteral("vscrollxp-dragged-end"));
    // Going back to the middle adds one more Scroll; the release then raises the single Change for
    // the whole drag.
    QTest::mouseMove(bar_, QPoint(X, grabY + ThumbTravel / 2));
    QTest::mouseRelease(bar_, Qt::LeftButton, {}, QPoint(X, grabY + ThumbTravel / 2));
    QVERIFY(!bar_->isSliderDown());
    QVERIFY(qAbs(bar_->value() - Max / 2) <= 1);
    QCOMPARE(change.count(), 1);
    QCOMPARE(scroll.count(), scrolls + 1);
}

void TestVScrollXP::dragBackToStartRaisesNoChange()
{
    bar_->setValue(128);
    QSignalSpy change(bar_, &VScrollXP::Change);
    QSignalSpy scroll(bar_, &VScrollXP::Scroll);
    const QPoint grab = bar_->thumbRect().center();
    QTest::mousePress(bar_, Qt::LeftButton, {}, grab);
    // 50 pixels are worth about 72 values, so the drag reaches about 200 and returns. Both moves
    // raise Scroll, but the release finds the value of the press and raises no Change.
    QTest::mouseMove(bar_, grab + QPoint(0, 50));
    QTest::mouseMove(bar_, grab);
    QTest::mouseRelease(bar_, Qt::LeftButton, {}, grab);
    QCOMPARE(bar_->value(), 128);
    QCOMPARE(scroll.count(), 2);
    QCOMPARE(change.count(), 0);
}

void TestVScrollXP::grabbingTheThumbNeverMovesIt()
{
    // Every value, for the designed range and the game's: a press on the thumb and a move that
    // stays at the same height must not round the value to a neighbour.
    for (int max : {Max, 675}) {
        bar_->setMax(max);
        // At 1.43 values per pixel, or about 2.6 when max is 675, neighbouring values share a
        // thumb position. A value recomputed from the pixel would often be wrong, so each one is
        // tried.
        for (int v = 0; v <= max; ++v) {
            bar_->setValue(v);
            QSignalSpy change(bar_, &VScrollXP::Change);
            const QPoint grab = bar_->thumbRect().center();
            QTest::mousePress(bar_, Qt::LeftButton, {}, grab);
            // Built by hand to carry the held left button at an unchanged position, which makes
            // the bar handle a drag of zero pixels.
            QMouseEvent stay(QEvent::MouseMove, QPointF(grab), bar_->mapToGlobal(QPointF(grab)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(bar_, &stay);
            QTest::mouseRelease(bar_, Qt::LeftButton, {}, grab);
            QCOMPARE(bar_->value(), v);
            QCOMPARE(change.count(), 0);
        }
    }
}

void TestVScrollXP::shorterRangeClampsValue()
{
    bar_->setValue(Max);
    bar_->setMax(100);
    QCOMPARE(bar_->value(), 100);
    // A negative max is taken as 0, which leaves 0 as the one possible value.
    bar_->setMax(-5);
    QCOMPARE(bar_->max(), 0);
    QCOMPARE(bar_->value(), 0);
}

void TestVScrollXP::disabledBoardBlocksEveryInput()
{
    QSignalSpy change(bar_, &VScrollXP::Change);
    QSignalSpy scroll(bar_, &VScrollXP::Scroll);
    const QImage rest = bar_->grab().toImage();
    // Disabling the parent disables the bar through Qt, without touching the bar's own enabled
    // flag.
    board_->setEnabled(false);

    QTest::mouseClick(bar_, Qt::LeftButton, {}, QPoint(X, DownArrowY));
    QTest::mouseClick(bar_, Qt::LeftButton, {}, QPoint(X, 320));
    QTest::keyClick(bar_, Qt::Key_PageDown);
    sendWheel(bar_, -1);
    QTest::mousePress(bar_, Qt::LeftButton, {}, QPoint(X, TrackTop + 10));
    QTest::mouseMove(bar_, QPoint(X, TrackTop + 150));
    QTest::mouseRelease(bar_, Qt::LeftButton, {}, QPoint(X, TrackTop + 150));
    sendHover(bar_, QPoint(X, DownArrowY));

    QCOMPARE(bar_->value(), 0);
    QCOMPARE(change.count(), 0);
    QCOMPARE(scroll.count(), 0);
    QCOMPARE(bar_->hoveredPart(), VScrollXP::Part::None);
    QCOMPARE(bar_->grab().toImage(), rest); // keeps its colours while the board is off

    board_->setEnabled(true);
    // The same click works once the board is on again, and a value of exactly 34 shows that none
    // of the blocked input was kept for later.
    QTest::mouseClick(bar_, Qt::LeftButton, {}, QPoint(X, DownArrowY));
    QCOMPARE(bar_->value(), SmallChange);
    QCOMPARE(change.count(), 1);

    bar_->setEnabled(false);
    saveSkinShot(*bar_, QStringLiteral("vscrollxp-disabled"));
}

void TestVScrollXP::hoverLightsTheArrow()
{
    const QColor hot(255, 0, 0);
    const QRect downArrow = bar_->downArrowRect();
    QCOMPARE(countColour(bar_->grab(downArrow).toImage(), hot), 0);

    sendHover(bar_, QPoint(X, DownArrowY));
    QCOMPARE(bar_->hoveredPart(), VScrollXP::Part::DownArrow);
    // The hover colour must appear in the arrow under the pointer and nowhere in the other one.
    QVERIFY(countColour(bar_->grab(downArrow).toImage(), hot) >= 10);
    QCOMPARE(countColour(bar_->grab(bar_->upArrowRect()).toImage(), hot), 0);
    saveSkinShot(*bar_, QStringLiteral("vscrollxp-hover-down"));

    sendHover(bar_, bar_->thumbRect().center());
    QCOMPARE(bar_->hoveredPart(), VScrollXP::Part::Thumb);
    QCOMPARE(countColour(bar_->grab(downArrow).toImage(), hot), 0);
    saveSkinShot(*bar_, QStringLiteral("vscrollxp-hover-thumb"));

    // Moves only report positions inside the bar, so the hover ends through a Leave event.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar_, &leave);
    QCOMPARE(bar_->hoveredPart(), VScrollXP::Part::None);
}

QTEST_MAIN(TestVScrollXP)
#include "test_vscrollxp.moc"
