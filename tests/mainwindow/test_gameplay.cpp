// Whole games through the real window: start-up, menu, guess entry, checks, board and results.
#include <QPlainTextEdit>
#include <QTest>

#include "../common/boarddriver.h"
#include "../common/windowtest.h"
#include "scoreguess.h"

using namespace QuorvaneTest;
using LibQuorvane::Game;
using LibQuorvane::GameState;

namespace {

// A cross is drawn corner to corner: its centre and corners are red, the middle of an edge not.
bool showsCross(const QImage& slot)
{
    // Masks out alpha on both sides, so only the colour counts.
    auto red = [&](int x, int y) { return (slot.pixel(x, y) & 0xFFFFFF) == (Red & 0xFFFFFF); };
    // Points lie one pixel inside a 32 x 32 picture. The two edge middles must not be red, or a
    // picture filled with red or framed in it would pass as a cross.
    return red(16, 16) && red(1, 1) && red(30, 1) && red(1, 30) && red(30, 30) && !red(16, 1)
           && !red(1, 16);
}

// The result has its alpha byte cleared, so an expected colour must be masked with 0xFFFFFF as
// well before the two are compared.
QRgb colourAt(const QImage& image, QPoint p)
{
    return image.pixel(p) & 0xFFFFFF;
}

} // namespace

// Plays games through clicks and menu actions, then compares the shared Game() state with what
// slots, palette, board and caption show. Tests that need known marks call plantCode() before
// inizia(), because starting plays the code already present, and termina() or the end of a game
// draws another. Options are changed on Game() after the BoardDriver exists. Tests that need a
// different draw move gameClock() first, since the draw depends on it.
class TestGameplay : public QuorvaneTest::WindowTest {
    Q_OBJECT
private slots:
    void startsIdleWithAFreshBoard();
    void iniziaPlaysTheCodeAlreadyDrawn();
    void terminaWhileIdleDrawsAFreshCode();
    void terminaDuringAGameResetsTheBoardSilently();
    void chiudiClosesTheWindow();
    void slotClickMovesTheFrameMark();
    void paletteClickFillsTheSelectedSlot();
    void firstCheckScoresSymbolZeroEverywhere();
    void checkColoursLocksAndHides();
    void symbolFoundEverywhereLeavesThePaletteToo();
    void lockedSlotRefusesSelectionAndChanges();
    void lockedSlotKeepsItsCrossAtLaterChecks();
    void restartGivesEveryFrameBack();
    void rowPaintedAtItsPlaceWhileScrolled();
    void hideMovesLeavesTheBoardEmpty();
    void keepAbsentSymbolsLeavesColoursAlone();
    void captionCountsDown();
    void winOnTheLastAllowedCheck();
    void lossShowsZeroUntilTheBoxCloses();
    void historyDumpAppendsTwoLinesPerCheck();
    void allThirtyRowsCanBeScrolledIntoView();
    void scrollPositionSurvivesRestart();
};

void TestGameplay::startsIdleWithAFreshBoard()
{
    BoardDriver board;
    QVERIFY(!board.picMain()->isEnabled());
    QVERIFY(board.menu(0)->isEnabled());
    QVERIFY(board.menu(3)->isEnabled());
    QVERIFY(board.menu(1)->isEnabled());
    QVERIFY(board.menu(5)->isEnabled());
    QCOMPARE(board.check()->caption(), QStringLiteral("C o n t r o l l a : 5"));
    QCOMPARE(board.digits(), QStringLiteral("0000000000"));
    // The secret code as text, one digit per slot; it must agree with Game().SecretCode digit by
    // digit.
    const QString mirror = board.secretMirror();
    QCOMPARE(mirror.size(), 10);
    for (int k = 0; k < 10; ++k) {
        // The upper bound is 8, not 9: the palette has ten symbols, but the last is not expected
        // in a drawn code.
        QVERIFY(mirror[k] >= u'0' && mirror[k] <= u'8');
        QCOMPARE(mirror[k].digitValue(), Game().SecretCode[k]);
        QVERIFY(sameLook(board.slot(k)->image(), BoardDriver::slotLook(StartGreen, 0)));
        QVERIFY(board.cell(k)->isVisible());
    }
    QVERIFY(allOf(board.board()->image(), StartGreen));
    QCOMPARE(Game().MaxTries, 5);
    QCOMPARE(Game().DisplayOptions[GameState::HideMoves], 0);
    QCOMPARE(Game().DisplayOptions[GameState::HideAbsent], 1);
}

void TestGameplay::iniziaPlaysTheCodeAlreadyDrawn()
{
    BoardDriver board;
    // Text and code are both recorded before the start, to be compared with what is there
    // afterwards.
    const QString mirror = board.secretMirror();
    const auto code = Game().SecretCode;
    gameClock().set(50000.5f); // a new draw now would give another code
    board.inizia();
    QVERIFY(board.picMain()->isEnabled());
    // During a game "Inizia" and "Option" are off, while "Termina" stays available.
    QVERIFY(!board.menu(0)->isEnabled());
    QVERIFY(!board.menu(3)->isEnabled());
    QVERIFY(board.menu(1)->isEnabled());
    QCOMPARE(board.secretMirror(), mirror);
    QCOMPARE(Game().SecretCode, code);
}

void TestGameplay::terminaWhileIdleDrawsAFreshCode()
{
    BoardDriver board;
    const QString mirror = board.secretMirror();
    // Moves the clock off its earlier reading, so that the new draw has a different starting point
    // and the comparison below means something.
    gameClock().set(50000.5f);
    board.termina();
    QVERIFY(board.secretMirror() != mirror);
    QVERIFY(!board.picMain()->isEnabled());
    QVERIFY(board.menu(0)->isEnabled());
}

void TestGameplay::terminaDuringAGameResetsTheBoardSilently()
{
    BoardDriver board;
    board.plantCode("3141526535");
    board.inizia();
    board.enterGuess("5341925639");
    // Selects a slot other than 0, so the reset must also give back a missing border. Slot 6 is
    // marked "?" and is not locked by the check.
    board.clickSlot(6);
    board.pressCheck();
    QCOMPARE(Game().TriesUsed, 1);

    // Armed before termina(), because a modal box would run its own event loop and the test would
    // wait inside that call. Closing whatever appears lets the test go on and fail at the check of
    // "seen".
    ModalCloser anyBox;
    anyBox.arm([](QWidget* modal) { modal->close(); });
    gameClock().set(61000.0f);
    board.termina();
    // Gives events still queued a chance to run before the absence of a box is judged.
    QApplication::processEvents();
    QVERIFY(!anyBox.seen); // no message, the code stays secret

    QVERIFY(!board.picMain()->isEnabled());
    QVERIFY(board.menu(0)->isEnabled());
    QCOMPARE(Game().TriesUsed, 0);
    QCOMPARE(board.digits(), QStringLiteral("0000000000"));
    QCOMPARE(board.check()->caption(), QStringLiteral("C o n t r o l l a : 5"));
    QVERIFY(allOf(board.board()->image(), StartGreen));
    for (int k = 0; k < 10; ++k) {
        // Asks for the state up to picMain without counting picMain itself. Plain isEnabled()
        // would be false for every slot here, as the parent is disabled while idle.
        QVERIFY(board.slot(k)->isEnabledTo(board.picMain())); // unlocked, waiting for "Inizia"
        QVERIFY(board.slot(k)->hasBorder());
        QVERIFY(board.cell(k)->isVisible());
        QVERIFY(board.symbol(k)->isVisible());
        QVERIFY2(sameLook(board.slot(k)->image(), BoardDriver::slotLook(StartGreen, 0)),
                 "no colour or cross of the abandoned game is left");
    }
    board.inizia();
    board.clickSlot(2); // a slot that was exact takes clicks again
    QCOMPARE(Game().SelectedSlot, 2);
}

void TestGameplay::chiudiClosesTheWindow()
{
    // Closing must work the same idle and in play. Each pass needs a new driver, since the window
    // of the previous one has been closed.
    for (bool playing : {false, true}) {
        BoardDriver board;
        if (playing)
            board.inizia();
        board.menu(5)->trigger();
        QVERIFY(!board.win()->isVisible());
    }
    BoardDriver board;
    // close() returns true only if the window accepted the close event.
    QVERIFY(board.win()->close()); // the title bar's button asks nothing either
    QVERIFY(!board.win()->isVisible());
}

void TestGameplay::slotClickMovesTheFrameMark()
{
    BoardDriver board;
    board.inizia();
    // The position is noted first, to show that losing the border shrinks the slot without moving
    // it.
    const QPoint corner = board.slot(3)->pos();
    board.clickSlot(3);
    QCOMPARE(Game().SelectedSlot, 3);
    for (int k = 0; k < 10; ++k) {
        QCOMPARE(board.slot(k)->hasBorder(), k != 3);
        // The border is 2 px on each side, so without it 36 px become 32.
        QCOMPARE(board.slot(k)->size(), k == 3 ? QSize(32, 32) : QSize(36, 36));
    }
    QCOMPARE(board.slot(3)->pos(), corner);
    // The picture now sits at the slot's own corner.
    QVERIFY(sameLook(board.slot(3)->grab().toImage(), BoardDriver::slotLook(StartGreen, 0)));

    board.clickSlot(3); // again: nothing to see
    QVERIFY(!board.slot(3)->hasBorder());
    board.clickSlot(8);
    // Selecting another slot gives the former one its border and full size back, so one slot at
    // most appears marked.
    QVERIFY(board.slot(3)->hasBorder());
    QCOMPARE(board.slot(3)->size(), QSize(36, 36));
    QVERIFY(!board.slot(8)->hasBorder());
}

void TestGameplay::paletteClickFillsTheSelectedSlot()
{
    BoardDriver board;
    board.inizia();
    board.pickSymbol(6); // before any slot click, slot 0 is the selected one
    QCOMPARE(board.digits(), QStringLiteral("6000000000"));
    QVERIFY(sameLook(board.slot(0)->image(), BoardDriver::slotLook(StartGreen, 6)));

    board.clickSlot(4);
    board.pickSymbol(9);
    board.pickSymbol(2); // further clicks refill the same slot
    QCOMPARE(board.digits(), QStringLiteral("6000200000"));
    QCOMPARE(Game().SelectedSlot, 4);
    QVERIFY(sameLook(board.slot(4)->image(), BoardDriver::slotLook(StartGreen, 2)));
    // Picking the symbol the slot already holds changes nothing; in particular it does not toggle
    // back to 0.
    board.pickSymbol(2);
    QCOMPARE(board.digits(), QStringLiteral("6000200000"));

    // Puts symbol k in slot k, so a slot mixed up with another would show the wrong picture.
    board.enterGuess("0123456789");
    QCOMPARE(board.digits(), QStringLiteral("0123456789"));
    for (int k = 0; k < 10; ++k)
        QVERIFY(sameLook(board.slot(k)->image(), BoardDriver::slotLook(StartGreen, k)));
}

void TestGameplay::firstCheckScoresSymbolZeroEverywhere()
{
    BoardDriver board;
    board.plantCode("0123456780");
    board.inizia();
    // No symbol has been picked, so the guess is ten times 0. The code has 0 at slots 0 and 9
    // only, and both are exact. Slot 1 gets "#" although 0 occurs in the code, because no
    // unmatched 0 is left for it.
    board.pressCheck();
    QCOMPARE(QString::fromStdString(Game().MoveHistory[0][0] + Game().MoveHistory[0][9]),
             QStringLiteral("**"));
    QCOMPARE(QString::fromStdString(Game().MoveHistory[0][1]), QStringLiteral("#"));
}

void TestGameplay::checkColoursLocksAndHides()
{
    BoardDriver board;
    board.plantCode("3141526535");
    board.inizia();
    board.enterGuess("5341925639"); // gives ? ? * * # * ? ? * #
    board.pressCheck();

    // Worked out against 3141526535: slots 2, 3, 5 and 8 match exactly. The code digits left over
    // are 3, 1, 5, 6, 5, 5, which cover the guessed 5, 3, 5 and 6 at slots 0, 1, 6 and 7. The two
    // 9s find nothing.
    const QString marks = QStringLiteral("??**#*??*#");
    const QString guess = QStringLiteral("5341925639");
    for (int k = 0; k < 10; ++k) {
        const QImage look = board.slot(k)->image();
        const int symbol = guess[k].digitValue();
        switch (marks[k].toLatin1()) {
        case '*':
            // An exact slot is locked and crossed, so its picture is tested for the cross and not
            // against the plain slotLook().
            QCOMPARE(board.slot(k)->backColor(), QColor(ExactGreen));
            QVERIFY(!board.slot(k)->isEnabled());
            QVERIFY2(showsCross(look), qPrintable(QString::number(k)));
            break;
        case '?':
            // Right symbol, wrong place: the slot stays open for another try.
            QCOMPARE(board.slot(k)->backColor(), QColor(Orange));
            QVERIFY(board.slot(k)->isEnabled());
            QVERIFY(sameLook(look, BoardDriver::slotLook(Orange, symbol)));
            break;
        default:
            QCOMPARE(board.slot(k)->backColor(), QColor(Black));
            QVERIFY(sameLook(look, BoardDriver::slotLook(Black, symbol)));
            break;
        }
        // Row 0 of the board is a copy of every slot as it now looks.
        QVERIFY(sameLook(board.board()->image().copy(40 * k, 0, 32, 32), look, 0));
    }
    for (int s = 0; s < 10; ++s) // only symbol 9 was marked absent
        QCOMPARE(board.cell(s)->isVisible(), s != 9);
    // One check fills a single 34 px band; the other 986 px must still be untouched green.
    QVERIFY(allOf(board.board()->image().copy(0, 34, 393, 1020 - 34), StartGreen));
    QCOMPARE(board.check()->caption(), QStringLiteral("C o n t r o l l a : 4"));
    QVERIFY(board.picMain()->isEnabled());

    // A hidden palette cell takes no clicks: the slot keeps its symbol.
    board.clickSlot(0);
    // Slot 0 was marked "?" and could still be changed, so only the hidden cell can be the reason
    // that its 5 stays.
    board.clickOn(board.cell(9));
    QCOMPARE(board.digits()[0], u'5');
}

void TestGameplay::symbolFoundEverywhereLeavesThePaletteToo()
{
    BoardDriver board;
    board.plantCode("1111111411"); // symbol 4 only at slot 7
    board.inizia();
    // Slot 7 matches the only 4 exactly, so the extra 4 at slot 2 is marked "#". That mark hides
    // symbol 4 although the code contains it: nothing is left to find with it.
    board.enterGuess("1141111411");
    board.pressCheck();
    QCOMPARE(board.slot(2)->backColor(), QColor(Black));
    QVERIFY(!board.cell(4)->isVisible());
    QVERIFY(!board.slot(7)->isEnabled());
}

void TestGameplay::lockedSlotRefusesSelectionAndChanges()
{
    BoardDriver board;
    board.plantCode("0123456780");
    board.inizia();
    board.clickSlot(1);
    board.pickSymbol(1); // slot 1 is right, and stays selected through the check
    board.pressCheck();
    QVERIFY(!board.slot(1)->isEnabled());
    // A check does not move the selection, which is how a locked slot can still be the selected
    // one when a symbol is picked.
    QCOMPARE(Game().SelectedSlot, 1);

    board.pickSymbol(5); // would take the right symbol out of a locked slot
    QCOMPARE(board.digits()[1], u'1');
    QCOMPARE(board.slot(1)->backColor(), QColor(ExactGreen));
    QVERIFY(showsCross(board.slot(1)->image()));

    board.clickSlot(4);
    board.clickSlot(1); // a locked slot cannot be selected
    QCOMPARE(Game().SelectedSlot, 4);
    // The refused click leaves both the selection and the border mark on slot 4.
    QVERIFY(!board.slot(4)->hasBorder());
    QVERIFY(board.slot(1)->hasBorder());
}

void TestGameplay::lockedSlotKeepsItsCrossAtLaterChecks()
{
    BoardDriver board;
    board.plantCode("0123456780");
    board.inizia();
    board.pressCheck(); // slots 0 and 9 exact
    // Slot 3 becomes exact at the second check only, so it can be told apart from slots 0 and 9,
    // which were locked by the first.
    board.clickSlot(3);
    board.pickSymbol(3);
    board.pressCheck();
    for (int k : {0, 9, 3}) {
        QVERIFY(showsCross(board.slot(k)->image()));
        // The second check writes row 1, at y 34, and earlier locked slots appear there with their
        // crosses again.
        QVERIFY(showsCross(board.board()->image().copy(40 * k, 34, 32, 32)));
    }
    // Row 0 keeps the picture of its own check: slot 3 was wrong then, and a later check does not
    // repaint it.
    QVERIFY(!showsCross(board.board()->image().copy(40 * 3, 0, 32, 32)));
}

void TestGameplay::restartGivesEveryFrameBack()
{
    BoardDriver board;
    board.inizia();
    board.clickSlot(5);
    // Has to restore the border of slot 5 and also put the selection back to slot 0, which the
    // pick further down relies on.
    board.termina();
    for (int k = 0; k < 10; ++k)
        QVERIFY(board.slot(k)->hasBorder());
    board.inizia();
    board.pickSymbol(3); // slot 0, the one the selection really is on
    QCOMPARE(board.digits(), QStringLiteral("3000000000"));
}

void TestGameplay::rowPaintedAtItsPlaceWhileScrolled()
{
    BoardDriver board;
    board.plantCode("8888888888");
    board.inizia();
    board.pressCheck();                            // row 0
    board.clickOn(board.scroll(), QPoint(8, 340)); // one row down
    QCOMPARE(board.scroll()->value(), 34);
    QCOMPARE(board.board()->pos(), QPoint(0, -34));
    // Slots 7 to 9 are exact and the others absent, so row 1 holds two different looks and differs
    // from row 0.
    board.enterGuess("1234567888");
    board.pressCheck(); // row 1, whatever is in view

    const QImage view = board.viewport()->grab().toImage();
    for (int k = 0; k < 10; ++k) {
        const QImage slot = board.slot(k)->image();
        // Board coordinates: the row stays at y 34 however far the board is scrolled.
        QVERIFY(sameLook(board.board()->image().copy(40 * k, 34, 32, 32), slot, 0));
        // Row 1 starts at the viewport's top edge now.
        QVERIFY(sameLook(view.copy(40 * k, 0, 32, 32), slot, 0));
    }
    QCOMPARE(colourAt(view, QPoint(35, 10)), StartGreen & 0xFFFFFF); // gap between columns
}

void TestGameplay::hideMovesLeavesTheBoardEmpty()
{
    BoardDriver board;
    // Set before the game starts, so that it holds for both checks.
    Game().DisplayOptions[GameState::HideMoves] = 1;
    board.plantCode("0123456780");
    board.inizia();
    board.pressCheck();
    // The second check shows that tries are counted although no row is painted.
    board.pressCheck();
    QCOMPARE(Game().TriesUsed, 2);
    QCOMPARE(board.check()->caption(), QStringLiteral("C o n t r o l l a : 3"));
    QVERIFY(allOf(board.board()->image(), StartGreen));
    QVERIFY(allOf(board.viewport()->grab().toImage(), StartGreen));
    QCOMPARE(board.slot(0)->backColor(), QColor(ExactGreen)); // the slots still show marks
}

void TestGameplay::keepAbsentSymbolsLeavesColoursAlone()
{
    BoardDriver board;
    Game().DisplayOptions[GameState::HideAbsent] = 0;
    board.plantCode("2200000000");
    board.inizia();
    // The code has two 2s and eight 0s. The 0s and 2s guessed are present but misplaced, and the
    // 1s do not occur at all.
    board.enterGuess("0022111111"); // ? ? ? ? # # # # # #
    board.pressCheck();
    QCOMPARE(board.slot(0)->backColor(), QColor(Orange));
    // Slot 5 was marked "#", yet with the option off it does not turn black, as that would give
    // the mark away.
    QCOMPARE(board.slot(5)->backColor(), QColor(StartGreen));
    for (int s = 0; s < 10; ++s)
        QVERIFY(board.cell(s)->isVisible());
    board.clickSlot(0);
    board.pickSymbol(9); // now absent: the slot keeps the orange of its earlier mark
    board.pressCheck();
    QCOMPARE(board.slot(0)->backColor(), QColor(Orange));
    for (int s = 0; s < 10; ++s)
        QVERIFY(board.cell(s)->isVisible());
}

void TestGameplay::captionCountsDown()
{
    BoardDriver board;
    board.plantCode("0123456780");
    board.inizia();
    // Stops at 1 because the fifth check would use up the tries and open the result box. The guess
    // stays all zeros, which the planted code is not, so no win ends the game early.
    for (int left = 4; left >= 1; --left) {
        board.pressCheck();
        QCOMPARE(board.check()->caption(), QStringLiteral("C o n t r o l l a : %1").arg(left));
    }
}

void TestGameplay::winOnTheLastAllowedCheck()
{
    BoardDriver board;
    // Makes the second check the last one allowed, so winning and running out of tries fall
    // together; the win must take precedence.
    Game().MaxTries = 2;
    board.plantCode("3141526535");
    board.inizia();
    board.pressCheck();
    board.enterGuess("3141526535");
    // Moved before the last check because closing the box draws the next code, which is then
    // expected to differ from the planted one.
    gameClock().set(70000.0f);
    // Returns once the box is closed. What was on screen while it was open is available only
    // through the BoxSeen fields.
    const BoxSeen box = board.pressCheck();
    QVERIFY(box.shown);
    QCOMPARE(box.text, QStringLiteral("YOU WIN! (Hai Vinto!)"));
    QCOMPARE(box.title, QStringLiteral("Quorvane"));
    QCOMPARE(box.icon, QMessageBox::Warning);
    // Caption 0 and two tries while the box is open show that the reset waits until it is closed.
    QCOMPARE(box.captionWhileOpen, QStringLiteral("C o n t r o l l a : 0"));
    QCOMPARE(box.triesWhileOpen, 2);

    // Closed: back to Idle with a fresh code and the full count.
    QVERIFY(!board.picMain()->isEnabled());
    QVERIFY(board.menu(0)->isEnabled());
    QVERIFY(board.menu(3)->isEnabled());
    QCOMPARE(Game().TriesUsed, 0);
    // The count starts again from MaxTries, which stays 2 across games.
    QCOMPARE(board.check()->caption(), QStringLiteral("C o n t r o l l a : 2"));
    QVERIFY(board.secretMirror() != QStringLiteral("3141526535"));
    QVERIFY(allOf(board.board()->image(), StartGreen));
}

void TestGameplay::lossShowsZeroUntilTheBoxCloses()
{
    BoardDriver board;
    board.plantCode("3141526535");
    board.inizia();
    // Guesses all zeros, a symbol the code does not contain; the first four misses must not open a
    // box.
    for (int k = 0; k < 4; ++k)
        QVERIFY(!board.pressCheck().shown);
    const BoxSeen box = board.pressCheck();
    QVERIFY(box.shown);
    QCOMPARE(box.text, QStringLiteral("YOU LOSE (Hai Perso!)"));
    QCOMPARE(box.title, QStringLiteral("Quorvane"));
    // Critical marks a loss, where a win uses Warning.
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.captionWhileOpen, QStringLiteral("C o n t r o l l a : 0"));
    QCOMPARE(board.check()->caption(), QStringLiteral("C o n t r o l l a : 5"));
    QVERIFY(!board.picMain()->isEnabled());
    QCOMPARE(Game().TriesUsed, 0);
}

void TestGameplay::historyDumpAppendsTwoLinesPerCheck()
{
    BoardDriver board;
    auto* dumpButton = board.find<CommandXP>(QStringLiteral("CommandXP1"));
    auto* log = board.find<QPlainTextEdit>(QStringLiteral("Text2"));
    // Called directly, because the button is hidden and a mouse click could not reach it.
    dumpButton->click();
    QVERIFY(log->toPlainText().isEmpty()); // nothing recorded yet

    board.plantCode("3141526535");
    board.inizia();
    board.pressCheck();
    board.enterGuess("5341925639");
    board.pressCheck();
    dumpButton->click();
    // Each check gives a line of marks and a line of digits. The digits are the guess in the slots
    // at the time of the dump, so 5341925639 also stands under the first check, which was made
    // with all zeros.
    const QString rows = QStringLiteral("##########") + " - \n5341925639\n"
                         + QStringLiteral("??**#*??*#") + " - \n5341925639\n";
    QCOMPARE(log->toPlainText(), rows);
    dumpButton->click(); // appended again, never emptied first
    QCOMPARE(log->toPlainText(), rows + rows);

    // Stopping empties both the text and the recorded moves, so the dump that follows has nothing
    // to add.
    board.termina();
    QVERIFY(log->toPlainText().isEmpty());
    dumpButton->click();
    QVERIFY(log->toPlainText().isEmpty());
}

void TestGameplay::allThirtyRowsCanBeScrolledIntoView()
{
    BoardDriver board;
    Game().MaxTries = GameState::MostTries;
    Game().DisplayOptions[GameState::HideAbsent] = 0; // keep the whole palette for thirty guesses
    board.termina();                                  // caption and board for thirty checks
    // Must come after termina(), which draws a code of its own. With 8 in every place none of the
    // symbols 0 to 7 used below is exact, so slot 0 is never locked.
    board.plantCode("8888888888");
    board.inizia();
    // Leaves one try of the thirty, so that the last row can be examined on its own.
    for (int k = 0; k < 29; ++k) {
        board.clickSlot(0);
        board.pickSymbol(k % 8); // every row differs from the one before
        QVERIFY(!board.pressCheck().shown);
    }
    QCOMPARE(Game().TriesUsed, 29);
    const QImage row28Look = board.slot(0)->image();

    // Twenty clicks would do: 19 * 34 = 646 is still short of 675, and the next step is cut off
    // there. The extra clicks show that the bar stays at its end.
    for (int step = 0; step < 25; ++step) // the down arrow, until it stops
        board.clickOn(board.scroll(), QPoint(8, 340));
    QCOMPARE(board.scroll()->value(), 1020 - 345);
    QCOMPARE(board.board()->y(), -(1020 - 345));

    const QImage view = board.viewport()->grab().toImage();
    // 952 - 675 = 277, the row's top edge within the viewport.
    const int row28Top = 34 * 28 - (1020 - 345);
    QVERIFY(sameLook(view.copy(0, row28Top, 32, 32), row28Look, 0));

    // The thirtieth check lands in row 29, the last, whole at the viewport's bottom.
    board.clickSlot(0);
    board.pickSymbol(7);
    // This check ends the game and the board is cleared once the box closes, so row and slot are
    // compared through pictures taken while it was open.
    const BoxSeen box = board.pressCheck();
    QVERIFY(box.shown);
    // 986 - 675 = 311. With its 32 px picture the row ends at 343, inside the 345 px viewport.
    const int row29Top = 34 * 29 - (1020 - 345);
    QCOMPARE(row29Top + 32, 343);
    QVERIFY(sameLook(box.viewWhileOpen.copy(0, row29Top, 32, 32), box.slot0WhileOpen, 0));
    // Row 28 holds symbol 4 (28 % 8) and this one symbol 7, so the match above cannot come from
    // the earlier row's picture.
    QVERIFY(!sameLook(box.slot0WhileOpen, row28Look, 0));
}

void TestGameplay::scrollPositionSurvivesRestart()
{
    BoardDriver board;
    board.inizia();
    board.clickOn(board.scroll(), QPoint(8, 340));
    board.clickOn(board.scroll(), QPoint(8, 340));
    board.termina();
    // Two arrow clicks of 34 px each. Stopping resets the board's content but leaves bar and board
    // where the player scrolled them.
    QCOMPARE(board.scroll()->value(), 68);
    QCOMPARE(board.board()->y(), -68);
}

QTEST_MAIN(TestGameplay)
#include "test_gameplay.moc"
