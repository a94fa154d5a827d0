// Whole games played from the keyboard alone, through real key events to the focused control.
#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>

#include "../common/boarddriver.h"
#include "../common/windowtest.h"

using namespace QuorvaneTest;
using LibQuorvane::Game;

namespace {

// Keys as the window system delivers them: to whatever has the focus.
class KeyPlayer {
public:
    explicit KeyPlayer(BoardDriver& board) : board_(board)
    {
        board.win()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(board.win()));
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const
    {
        QTest::keyClick(board_.win()->windowHandle(), key, modifiers);
    }
    static QWidget* focus() { return QApplication::focusWidget(); }

    // "Inizia" through the menu: F10 opens it, Down lights its first item, Enter runs it.
    void inizia() const
    {
        press(Qt::Key_F10);
        QMenu* menu = board_.win()->menuBar()->actions().at(0)->menu();
        QTRY_VERIFY(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(menu->activeAction(), board_.menu(0));
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!menu->isVisible());
    }

    // Tab until the focus is in the group of `member` (a slot, a symbol, the button).
    void tabInto(const char* group) const
    {
        for (int i = 0; i < 6 && !inGroup(focus(), group); ++i)
            press(Qt::Key_Tab);
        QVERIFY2(inGroup(focus(), group), group);
    }

    static bool inGroup(const QWidget* w, const char* group)
    {
        return w && w->objectName().startsWith(QLatin1String(group));
    }
    static int indexOf(const QWidget* w)
    {
        const QString name = w ? w->objectName() : QString();
        return name.section(u'(', 1).section(u')', 0, 0).toInt();
    }

    // Every open slot gets its symbol: Right to the slot, Space selects it, a digit fills it.
    void enterGuess(const char* guess) const
    {
        tabInto("PicMy");
        while (true) { // back to the leftmost open slot
            QWidget* before = focus();
            press(Qt::Key_Left);
            if (focus() == before)
                break;
        }
        for (int k = 0; k < 10; ++k) {
            if (!board_.slot(k)->isEnabled())
                continue; // locked: it holds its symbol already
            while (indexOf(focus()) < k)
                press(Qt::Key_Right);
            QCOMPARE(focus(), board_.slot(k));
            press(Qt::Key_Space);
            QCOMPARE(Game().SelectedSlot, k);
            press(Qt::Key(Qt::Key_0 + (guess[k] - '0')));
        }
    }

    // Tab to the check button and press it with `key`; a game-ending box is closed with Enter.
    BoxSeen check(Qt::Key key = Qt::Key_Space) const
    {
        tabInto("cmdControlla");
        BoxSeen seen;
        ModalCloser closer;
        closer.arm([&seen](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            seen.shown = true;
            seen.text = box ? box->text() : QString();
            QTest::keyClick(modal, Qt::Key_Return); // OK has the focus
        });
        press(key);
        // cleanup() fails the test if the box is still open.
        static_cast<void>(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }));
        return seen;
    }

private:
    BoardDriver& board_;
};

} // namespace

class TestKeyboardPlay : public QuorvaneTest::WindowTest {
    Q_OBJECT
private slots:
    void tabVisitsTheGroupsTopToBottom();
    void arrowsMoveWithinPaletteAndSlots();
    void idleBoardTakesNoKeys();
    void gameWonFromTheKeyboard_data();
    void gameWonFromTheKeyboard();
    void gameLostFromTheKeyboard();
    void endIsToldByIniziaWhenTheKeysReachIt();
    void lockedSlotsAndHiddenSymbolsRefuseKeys();
    void digitsPickOnlyShownSymbols();
    void scrollKeysMoveTheHistory();
    void menuOpensWithF10AndKeepsItsCaptions();
    void slotReachedPastLockedOnesSaysSo();
};

void TestKeyboardPlay::tabVisitsTheGroupsTopToBottom()
{
    BoardDriver board;
    KeyPlayer keys(board);
    keys.inizia();
    QCOMPARE(KeyPlayer::focus(), board.slot(0)); // the game starts where a pick goes
    const QList<QWidget*> order
        = {board.check(), board.board(), board.scroll(), board.symbol(0), board.slot(0)};
    for (int round = 0; round < 2; ++round)
        for (QWidget* stop : order) {
            keys.press(Qt::Key_Tab);
            QCOMPARE(KeyPlayer::focus(), stop);
        }
    for (int i = int(order.size()) - 2; i >= 0; --i) {
        keys.press(Qt::Key_Backtab);
        QCOMPARE(KeyPlayer::focus(), order[i]);
    }
    // Tab comes back to the cell that had the focus last, and to the selected slot.
    keys.tabInto("ImgScelta");
    keys.press(Qt::Key_Right);
    keys.press(Qt::Key_Right);
    QCOMPARE(KeyPlayer::focus(), board.symbol(2));
    keys.press(Qt::Key_Tab);
    keys.press(Qt::Key_Backtab);
    QCOMPARE(KeyPlayer::focus(), board.symbol(2));
    // A focus frame shows where the keyboard went; none was drawn for the mouse alone.
    QVERIFY(board.win()->testAttribute(Qt::WA_KeyboardFocusChange));
}

void TestKeyboardPlay::arrowsMoveWithinPaletteAndSlots()
{
    BoardDriver board;
    KeyPlayer keys(board);
    keys.inizia();
    keys.tabInto("ImgScelta");
    QCOMPARE(KeyPlayer::focus(), board.symbol(0));
    keys.press(Qt::Key_Left); // already at the left end
    QCOMPARE(KeyPlayer::focus(), board.symbol(0));
    for (int k = 1; k < 10; ++k) {
        keys.press(Qt::Key_Right);
        QCOMPARE(KeyPlayer::focus(), board.symbol(k));
    }
    keys.press(Qt::Key_Right); // and at the right end
    QCOMPARE(KeyPlayer::focus(), board.symbol(9));
    keys.tabInto("PicMy");
    keys.press(Qt::Key_Right);
    QCOMPARE(Game().SelectedSlot, 1);
    keys.press(Qt::Key_Right);
    QCOMPARE(KeyPlayer::focus(), board.slot(2));
    // On the slots the selection goes with the focus, as in a group of radio buttons: a digit
    // fills the slot the keyboard is on, and that slot is the one shown without a frame.
    QCOMPARE(Game().SelectedSlot, 2);
    QVERIFY(!board.slot(2)->hasBorder());
    for (int k : {0, 1, 3})
        QVERIFY(board.slot(k)->hasBorder());
    keys.press(Qt::Key_7);
    QCOMPARE(board.digits(), QStringLiteral("0070000000"));
    keys.press(Qt::Key_Space); // as a click on the selected slot: nothing changes
    QCOMPARE(Game().SelectedSlot, 2);
    // Enter on a palette symbol is the symbol's click.
    keys.press(Qt::Key_Backtab);
    QVERIFY(KeyPlayer::inGroup(KeyPlayer::focus(), "ImgScelta"));
    const int focused = KeyPlayer::indexOf(KeyPlayer::focus());
    keys.press(Qt::Key_Return);
    QCOMPARE(board.digits()[2], QChar(u'0' + focused));
}

void TestKeyboardPlay::idleBoardTakesNoKeys()
{
    BoardDriver board;
    KeyPlayer keys(board);
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Right, Qt::Key_Space, Qt::Key_Return,
                        Qt::Key_5, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End}) {
        keys.press(key);
        QWidget* focus = KeyPlayer::focus();
        if (focus && board.picMain()->isAncestorOf(focus))
            QFAIL(qPrintable(focus->objectName() + " took the focus"));
    }
    QCOMPARE(board.digits(), QStringLiteral("0000000000"));
    QCOMPARE(Game().SelectedSlot, 0);
    QCOMPARE(Game().TriesUsed, 0);
    QCOMPARE(board.scroll()->value(), 0);
}

void TestKeyboardPlay::gameWonFromTheKeyboard_data()
{
    QTest::addColumn<Qt::Key>("checkKey");
    QTest::newRow("space on the check button") << Qt::Key_Space;
    QTest::newRow("enter on the check button") << Qt::Key_Return;
}

void TestKeyboardPlay::gameWonFromTheKeyboard()
{
    QFETCH(Qt::Key, checkKey);
    BoardDriver board;
    KeyPlayer keys(board);
    BoardDriver::plantCode("3141526535");
    keys.inizia();
    keys.enterGuess("5341925639");
    BoxSeen seen = keys.check(checkKey);
    QVERIFY(!seen.shown);
    QCOMPARE(Game().TriesUsed, 1);
    QCOMPARE(board.check()->caption(), QStringLiteral("C o n t r o l l a : 4"));
    // Slots 2, 3 and 5 are locked now; the keys walk round them.
    keys.enterGuess("3141526535");
    seen = keys.check(checkKey);
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, QStringLiteral("YOU WIN! (Hai Vinto!)"));
    QVERIFY(!board.picMain()->isEnabled()); // back to Idle
    QCOMPARE(Game().TriesUsed, 0);
}

void TestKeyboardPlay::gameLostFromTheKeyboard()
{
    BoardDriver board;
    KeyPlayer keys(board);
    Game().MaxTries = 2;
    board.win()->Restart();
    BoardDriver::plantCode("3141526535");
    keys.inizia();
    keys.enterGuess("0000000000");
    QVERIFY(!keys.check().shown);
    const BoxSeen seen = keys.check(Qt::Key_Return);
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, QStringLiteral("YOU LOSE (Hai Perso!)"));
    QVERIFY(!board.picMain()->isEnabled());
}

namespace {

QString description(QAction* item)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    return iface ? iface->text(QAccessible::Description) : QStringLiteral("<no interface>");
}

} // namespace

void TestKeyboardPlay::endIsToldByIniziaWhenTheKeysReachIt()
{
    // A screen reader drops news that is not about the focus when the end's reset floods it,
    // but never the focus: from the keys the end is told by "Inizia", where the focus lands.
    BoardDriver board;
    KeyPlayer keys(board);
    QAction* inizia = board.menu(0);
    QWidget* announcer = board.win()->findChild<QWidget*>(QStringLiteral("announcer"));
    QVERIFY(announcer);
    BoardDriver::plantCode("3141526535");
    keys.inizia();
    QCOMPARE(description(inizia), QString()); // a first game has nothing behind it
    keys.enterGuess("3141526535");
    {
        QVERIFY(keys.check().shown);
        QMenu* menu = board.win()->menuBar()->actions().at(0)->menu();
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->activeAction(), inizia);
        QCOMPARE(description(inizia), QStringLiteral("Partita finita. Nuovo codice pronto."));
        // Said once: the notice that would say it again, and might be lost, is left out.
        QCOMPARE(announcer->accessibleName(),
                 QStringLiteral("Controllo 1. Tutte esatte. Controlla: 4. Partita vinta."));
        QTest::keyClick(menu, Qt::Key_Return); // the next game
        QTRY_VERIFY(board.picMain()->isEnabled());
    }
    QCOMPARE(description(inizia), QString());
    // Termina from the keys: "Inizia" says the game was abandoned.
    // (Offscreen, a menu opened by the program leaves the window without the focus once closed.)
    board.win()->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), board.win()->windowHandle());
    keys.press(Qt::Key_F10);
    QMenu* menu = board.win()->menuBar()->actions().at(0)->menu();
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->activeAction(), board.menu(1));
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->activeAction(), inizia);
    QCOMPARE(description(inizia), QStringLiteral("Partita terminata. Nuovo codice pronto."));
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QTest::keyClick(board.win()->menuBar(), Qt::Key_Escape);
}

void TestKeyboardPlay::lockedSlotsAndHiddenSymbolsRefuseKeys()
{
    BoardDriver board;
    KeyPlayer keys(board);
    BoardDriver::plantCode("3141526535");
    keys.inizia();
    // Slot 0 right (locked), symbols 0, 7 and 8 absent (hidden).
    keys.enterGuess("3708000000");
    keys.check();
    QVERIFY(!board.slot(0)->isEnabled());
    QVERIFY(!board.cell(7)->isVisible());
    QVERIFY(!board.cell(8)->isVisible());

    keys.tabInto("PicMy");
    for (int i = 0; i < 10; ++i) {
        keys.press(Qt::Key_Left);
        QVERIFY(KeyPlayer::focus() != board.slot(0));
    }
    QCOMPARE(KeyPlayer::focus(), board.slot(1));
    keys.tabInto("ImgScelta");
    for (int i = 0; i < 10; ++i) {
        keys.press(Qt::Key_Right);
        QVERIFY(KeyPlayer::focus() != board.symbol(7) && KeyPlayer::focus() != board.symbol(8));
    }
    QCOMPARE(KeyPlayer::focus(), board.symbol(9));
    // Space on a locked slot cannot happen: Tab and the arrows never land on it.
    for (int i = 0; i < 12; ++i) {
        keys.press(Qt::Key_Tab);
        QVERIFY(KeyPlayer::focus() != board.slot(0));
    }
}

void TestKeyboardPlay::digitsPickOnlyShownSymbols()
{
    BoardDriver board;
    KeyPlayer keys(board);
    BoardDriver::plantCode("3141526535");
    keys.inizia();
    keys.enterGuess("0700000000");
    keys.check(); // 0 and 7 absent: hidden
    QVERIFY(!board.cell(7)->isVisible());
    keys.tabInto("PicMy");
    QCOMPARE(KeyPlayer::focus(), board.slot(9)); // where the focus was last in the slots
    for (int k = 9; k > 2; --k)
        keys.press(Qt::Key_Left);
    keys.press(Qt::Key_Space); // slot 2
    keys.press(Qt::Key_7);
    QCOMPARE(board.digits()[2], QChar(u'0'));
    keys.press(Qt::Key_4);
    QCOMPARE(board.digits()[2], QChar(u'4'));
    // Digits work from any control of the board, and the keypad's too.
    keys.tabInto("cmdControlla");
    keys.press(Qt::Key_6, Qt::KeypadModifier);
    QCOMPARE(board.digits()[2], QChar(u'6'));
    QCOMPARE(Game().TriesUsed, 1); // a digit is not a check
}

void TestKeyboardPlay::scrollKeysMoveTheHistory()
{
    BoardDriver board;
    KeyPlayer keys(board);
    keys.inizia();
    keys.tabInto("PicMy");
    struct Step {
        Qt::Key key;
        int value;
    };
    const Step steps[]
        = {{Qt::Key_Down, 34},    {Qt::Key_PageDown, 162}, {Qt::Key_Up, 128}, {Qt::Key_End, 675},
           {Qt::Key_PageUp, 547}, {Qt::Key_Home, 0},       {Qt::Key_Down, 34}};
    for (const Step& step : steps) {
        keys.press(step.key);
        QCOMPARE(board.scroll()->value(), step.value);
        QCOMPARE(board.board()->y(), -step.value);
    }
    QVERIFY(KeyPlayer::inGroup(KeyPlayer::focus(), "PicMy")); // the focus stayed put
}

void TestKeyboardPlay::menuOpensWithF10AndKeepsItsCaptions()
{
    BoardDriver board;
    KeyPlayer keys(board);
    QMenuBar* bar = board.win()->menuBar();
    QMenu* menu = bar->actions().at(0)->menu();
    QCOMPARE(bar->actions().at(0)->text(), QStringLiteral("Partita"));
    // Between games Alt alone lights the menu bar, as the desktop's style has it; Enter opens
    // the menu, and Escape twice leaves it.
    keys.press(Qt::Key_Alt);
    QTRY_COMPARE(bar->activeAction(), bar->actions().at(0));
    keys.press(Qt::Key_Return);
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QTest::keyClick(bar, Qt::Key_Escape);
    QTRY_VERIFY(!bar->activeAction());

    keys.inizia();
    QVERIFY(board.picMain()->isEnabled());
    // In a game too, with the focus on a slot: Alt alone lights the bar, Down opens the menu on
    // "Termina" (past the disabled "Inizia"), and Escape twice gives the focus back to the slot.
    // Offscreen, the window gets the focus back from the closed menu only with the next events,
    // and a focus arriving between Alt's press and its release cancels Alt: it comes first.
    QTRY_COMPARE(QGuiApplication::focusWindow(), board.win()->windowHandle());
    QWidget* slot = KeyPlayer::focus();
    QVERIFY(KeyPlayer::inGroup(slot, "PicMy"));
    keys.press(Qt::Key_Alt);
    QTRY_COMPARE(bar->activeAction(), bar->actions().at(0));
    keys.press(Qt::Key_Down);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->activeAction(), board.menu(1));
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QTest::keyClick(bar, Qt::Key_Escape);
    QTRY_VERIFY(!bar->activeAction());
    QCOMPARE(KeyPlayer::focus(), slot);
    // "Termina" from the keyboard: F10, then down past the disabled "Inizia".
    keys.press(Qt::Key_F10);
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->activeAction(), board.menu(1));
    QTest::keyClick(menu, Qt::Key_Return);
    QVERIFY(!board.picMain()->isEnabled());
    // Between games only the menu takes the keys: it opens again, on "Inizia"; left with
    // Escape, the bar stays lit and Enter opens it again.
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->activeAction(), board.menu(0));
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(bar->activeAction(), bar->actions().at(0));
    QTest::keyClick(bar, Qt::Key_Return);
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QTest::keyClick(bar, Qt::Key_Escape);
    // Nothing switched off keeps the focus.
    QVERIFY(!QApplication::focusWidget() || QApplication::focusWidget()->isEnabled());
}

void TestKeyboardPlay::slotReachedPastLockedOnesSaysSo()
{
    BoardDriver board;
    board.plantCode("3141526535");
    KeyPlayer keys(board);
    keys.inizia();
    keys.enterGuess("0140000000"); // slots 2 and 3 exact: locked
    keys.check();
    keys.tabInto("PicMy");
    while (KeyPlayer::focus() != board.slot(0))
        keys.press(Qt::Key_Left);
    const auto said = [&](int k) {
        return QAccessible::queryAccessibleInterface(board.slot(k))->text(QAccessible::Description);
    };
    keys.press(Qt::Key_Right);
    QCOMPARE(KeyPlayer::focus(), board.slot(3));
    QCOMPARE(said(3), QStringLiteral("non presente, selezionata; passate le caselle 2 e 3, "
                                     "bloccate"));
    keys.press(Qt::Key_Left);                          // back past slots 2 and 3 to slot 1
    QCOMPARE(said(3), QStringLiteral("non presente")); // the note was for the arrival only
    QCOMPARE(said(0), QStringLiteral("non presente, selezionata; passate le caselle 2 e 3, "
                                     "bloccate"));
    keys.press(Qt::Key_Tab);
    QCOMPARE(said(0), QStringLiteral("non presente, selezionata"));
}

QTEST_MAIN(TestKeyboardPlay)
#include "test_keyboardplay.moc"
