// The options dialog as the main window uses it: opened from the menu, between games only.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "../common/boarddriver.h"
#include "../common/optionsdriver.h"
#include "../common/windowtest.h"
#include "frmoption.h"

using namespace QuorvaneTest;
using LibQuorvane::Game;
using LibQuorvane::GameState;

namespace {

// What the player does in the dialog before leaving it.
struct Choice {
    // The text must be spelled as the list has it, "02" and not "2": findText() gives -1 for a
    // text it does not find, and setting index -1 would clear the selection.
    QString tries;      // entry of the list to pick, empty to leave it
    int hideMoves = -1; // 0 or 1 to set the first box, -1 to leave it
    int hideAbsent = -1;
    enum Leave { Ok, Annulla, CloseButton } leave = Ok;
};

// What the dialog showed on opening, read before the choice is applied. `opened` stays false if no
// options dialog came up, so tests of the values check it too or compare values that the defaults
// would not match.
struct Seen {
    bool opened = false;
    QString tries;
    bool hideMoves = false;
    bool hideAbsent = false;
};

// Opens the dialog from the menu, makes the choice and leaves it as told.
Seen useOptions(const BoardDriver& board, const Choice& choice)
{
    Seen seen;
    ModalCloser closer;
    // Armed before the menu item is triggered: the handler has to run while trigger() is still
    // busy with the modal dialog, and it fills `seen` by reference before useOptions() returns it.
    closer.arm([&](QWidget* modal) {
        auto* dialog = qobject_cast<frmOption*>(modal);
        // Any other modal window is closed untouched, so that it cannot hold up the test; `opened`
        // then stays false.
        if (!dialog) {
            modal->close();
            return;
        }
        seen.opened = true;
        const OptionsDriver driver(*dialog);
        seen.tries = driver.tries()->currentText();
        seen.hideMoves = driver.box(0)->isChecked();
        seen.hideAbsent = driver.box(1)->isChecked();
        if (!choice.tries.isEmpty())
            driver.tries()->setCurrentIndex(driver.tries()->findText(choice.tries));
        if (choice.hideMoves >= 0)
            driver.setBox(0, choice.hideMoves == 1);
        if (choice.hideAbsent >= 0)
            driver.setBox(1, choice.hideAbsent == 1);
        switch (choice.leave) {
        case Choice::Ok: driver.press(OptionsDriver::Ok); break;
        case Choice::Annulla: driver.press(OptionsDriver::Annulla); break;
        case Choice::CloseButton: driver.close(); break;
        }
    });
    board.menu(3)->trigger();
    return seen;
}

} // namespace

class TestOptionsFlow : public QuorvaneTest::WindowTest {
    Q_OBJECT
public:
    TestOptionsFlow() : WindowTest(30000.5f) { }

private slots:
    // Runs after every test function and data row. It hides the base class's cleanup(), which is
    // therefore called by name. topLevelWidgets() lists hidden windows too, so a dialog that was
    // only hidden and not destroyed fails here.
    void cleanup()
    {
        WindowTest::cleanup();
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!qobject_cast<frmOption*>(w), "the dialog is gone once closed");
    }

    void firstOpeningShowsTheStartValues();
    void okUnchangedStillStartsAFreshGame();
    void leavingWithoutOkStoresNothing_data();
    void leavingWithoutOkStoresNothing();
    void triesReachTheCaptionAndTheGame_data();
    void triesReachTheCaptionAndTheGame();
    void displayOptionsHoldForLaterGames();
    void optionIsUnavailableWhilePlaying();
};

void TestOptionsFlow::firstOpeningShowsTheStartValues()
{
    BoardDriver board;
    // Annulla leaves the settings as they were, so this only reads them.
    const Seen seen = useOptions(board, {QString(), -1, -1, Choice::Annulla});
    QVERIFY(seen.opened);
    QCOMPARE(seen.tries, QStringLiteral("05"));
    QVERIFY(!seen.hideMoves);
    QVERIFY(seen.hideAbsent);
}

void TestOptionsFlow::okUnchangedStillStartsAFreshGame()
{
    BoardDriver board;
    const QString mirror = board.secretMirror();
    // The clock is moved so that a restart gives another code, which the changed mirror then
    // shows.
    gameClock().set(40000.25f);
    // An empty Choice changes nothing and leaves with OK.
    QVERIFY(useOptions(board, {}).opened);
    QVERIFY(board.secretMirror() != mirror);
    QCOMPARE(Game().MaxTries, 5);
    QVERIFY(!board.picMain()->isEnabled()); // still between games
    QCOMPARE(board.check()->caption(), QStringLiteral("C o n t r o l l a : 5"));
}

void TestOptionsFlow::leavingWithoutOkStoresNothing_data()
{
    QTest::addColumn<int>("leave");
    QTest::newRow("Annulla") << int(Choice::Annulla);
    QTest::newRow("close button") << int(Choice::CloseButton);
}

void TestOptionsFlow::leavingWithoutOkStoresNothing()
{
    QFETCH(int, leave);
    BoardDriver board;
    const QString mirror = board.secretMirror();
    // With the clock moved, an unwanted restart would show up as a different mirror.
    gameClock().set(40000.25f);
    // Each value differs from its start value (17 against 5, 1 against 0, 0 against 1), so storing
    // even one of them would be noticed.
    QVERIFY(useOptions(board, {"17", 1, 0, Choice::Leave(leave)}).opened);
    QCOMPARE(board.secretMirror(), mirror); // no new code
    QCOMPARE(Game().MaxTries, 5);
    QCOMPARE(Game().DisplayOptions[GameState::HideMoves], 0);
    QCOMPARE(Game().DisplayOptions[GameState::HideAbsent], 1);
    // A second opening shows that the dialog has not kept the dropped values either.
    const Seen again = useOptions(board, {QString(), -1, -1, Choice::Annulla});
    QCOMPARE(again.tries, QStringLiteral("05"));
    QVERIFY(!again.hideMoves);
    QVERIFY(again.hideAbsent);
}

void TestOptionsFlow::triesReachTheCaptionAndTheGame_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("tries");
    QTest::newRow("30") << "30" << 30;
    QTest::newRow("02") << "02" << 2;
    QTest::newRow("12") << "12" << 12;
}

void TestOptionsFlow::triesReachTheCaptionAndTheGame()
{
    QFETCH(QString, entry);
    QFETCH(int, tries);
    BoardDriver board;
    useOptions(board, {entry, -1, -1, Choice::Ok});
    // The number is written without padding: entry "02" gives a caption ending in 2.
    QCOMPARE(board.check()->caption(), QStringLiteral("C o n t r o l l a : %1").arg(tries));
    QCOMPARE(useOptions(board, {QString(), -1, -1, Choice::Annulla}).tries, entry);

    // Planted only after the dialog was left with OK, since that draws a new code.
    board.plantCode("3141526535");
    board.inizia();
    // The slots stay at their starting zeros, and the code has no 0, so no check can win. For "02"
    // the loop makes one check without a box, and the next one ends the game.
    for (int k = 1; k < tries; ++k)
        QVERIFY2(!board.pressCheck().shown, "the game allows every check it was given");
    QVERIFY(board.pressCheck().shown);
    // After the loss the caption is back at the full number of tries.
    QCOMPARE(board.check()->caption(), QStringLiteral("C o n t r o l l a : %1").arg(tries));
}

void TestOptionsFlow::displayOptionsHoldForLaterGames()
{
    BoardDriver board;
    useOptions(board, {QString(), 1, 0, Choice::Ok});
    QCOMPARE(Game().DisplayOptions[GameState::HideMoves], 1);
    QCOMPARE(Game().DisplayOptions[GameState::HideAbsent], 0);

    // Through a won game and "Termina": the board stays empty, absent symbols stay.
    for (int round = 0; round < 2; ++round) {
        // Planted again in each round, because the end of a game draws a new code.
        board.plantCode("3141526535");
        board.inizia();
        board.pressCheck(); // all "#" against this code
        // With moves hidden, the check leaves the whole history image in its start colour.
        QVERIFY(allOf(board.board()->image(), StartGreen));
        QCOMPARE(board.slot(0)->backColor(), QColor(StartGreen));
        // Symbol 0 is not in the code, so it would have been hidden with the other option on.
        QVERIFY(board.cell(0)->isVisible());
        // The first round ends with a win, the second is abandoned, so both ways out are covered.
        if (round == 0) {
            board.enterGuess("3141526535");
            QVERIFY(board.pressCheck().shown);
        } else {
            board.termina();
        }
        QCOMPARE(Game().DisplayOptions[GameState::HideMoves], 1);
        QCOMPARE(Game().DisplayOptions[GameState::HideAbsent], 0);
    }
    const Seen seen = useOptions(board, {QString(), -1, -1, Choice::Annulla});
    QVERIFY(seen.hideMoves);
    QVERIFY(!seen.hideAbsent);
}

void TestOptionsFlow::optionIsUnavailableWhilePlaying()
{
    BoardDriver board;
    board.inizia();
    QVERIFY(!board.menu(3)->isEnabled());
    ModalCloser closer;
    // If the dialog did open, this would close it, and `seen` would record it instead of the test
    // hanging.
    closer.arm([](QWidget* modal) { modal->close(); });
    board.menu(3)->trigger(); // a disabled item does nothing
    QApplication::processEvents();
    QVERIFY(!closer.seen);
    // Ending the game is what makes the item available again.
    board.termina();
    QVERIFY(board.menu(3)->isEnabled());
}

QTEST_MAIN(TestOptionsFlow)
#include "test_optionsflow.moc"
