// What a screen reader finds in the window: never the secret code, never the hidden controls.
#include <QAccessibleActionInterface>
#include <QAccessibleTableInterface>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "../common/accessiblewalk.h"
#include "../common/boarddriver.h"
#include "../common/windowtest.h"
#include "symbolart.h"

using namespace QuorvaneTest;

namespace {

// Plays on a real board through BoardDriver and asks Qt's accessibility interfaces, in the same
// process, what they tell at each stage. Some tests look for silence: no node may read out the ten
// digits of the code, and the controls listed here may neither appear, speak nor take the focus.
// The others compare roles, names, descriptions, states and actions with the game as it goes from
// idle through checks to its end. Where marks matter the code is planted, so that the expected
// words can be worked out by hand.
const QStringList HiddenControls = {"Text1", "Text2", "Text3", "CommandXP1"};

// Climbs the parents, so a part nested at any depth inside a hidden control counts as hidden too.
// Null gives false, which callers rely on for nodes without an object and for a window without a
// focus widget.
bool insideHiddenControl(const QObject* object)
{
    for (const QObject* o = object; o; o = o->parent())
        if (HiddenControls.contains(o->objectName()))
            return true;
    return false;
}

// Read from the game record at the moment of the call, so it is right for a drawn code as well as
// for a planted one. Each cell must hold 0 to 9 to come out as a digit.
QString liveSecret()
{
    QString digits;
    for (int k = 0; k < 10; ++k) // the record keeps a spare cell after the ten
        digits += QChar(u'0' + LibQuorvane::Game().SecretCode[k]);
    return digits;
}

} // namespace

// Qt Test runs the private slots in the order they are declared here, and calls the slot ending in
// _data first to fill the rows for the test of the same name.
class TestAccessibility : public QuorvaneTest::WindowTest {
    Q_OBJECT
private slots:
    void secretAndHiddenControlsNeverInTheTree();
    void hiddenControlsTellNothingWhenAskedDirectly();
    void hiddenControlsTakeNoFocus();
    void slotsAndSymbolsAreButtonsSayingWhatTheyShow();
    void pressActionIsTheClick();
    void checkAnnouncesEverySlotsMark();
    void historyBoardIsATableOfThePaintedRows_data();
    void historyBoardIsATableOfThePaintedRows();
    void endOfGameBoxIsAnAlertWithItsText();

private:
    // Fails the test when any node reads out the code or stands for a hidden control.
    static void expectNoSecret(const BoardDriver& board, const char* when);
};

// Code, mirror and tree are all fetched afresh, so it can be called at any stage of a game. A
// failure leaves only this function: it is recorded against the running test, with the stage named
// by when, and the caller goes on to its next line.
void TestAccessibility::expectNoSecret(const BoardDriver& board, const char* when)
{
    const QString mirror = board.secretMirror();
    const QString secret = liveSecret();
    QCOMPARE(secret.size(), 10);
    const QList<AccessibleNode> nodes = applicationTree();
    // A tree that is empty or cut short would hold no secret either, and would pass without
    // proving anything.
    QVERIFY2(nodes.size() > 30, when); // the board is there to be read
    for (const AccessibleNode& node : nodes) {
        const QObject* object = node.iface->object(); // null for the items of a list
        if (insideHiddenControl(object))
            QFAIL(qPrintable(
                QStringLiteral("%1: %2 is in the tree").arg(when, object->objectName())));
        // The mirror counts only when it has text: every string contains the empty string, so an
        // empty mirror would make the first spoken text fail.
        for (const QString& text : node.texts)
            if (text.contains(secret) || (!mirror.isEmpty() && text.contains(mirror)))
                QFAIL(qPrintable(QStringLiteral("%1: \"%2\" reads out the code").arg(when, text)));
    }
}

void TestAccessibility::secretAndHiddenControlsNeverInTheTree()
{
    BoardDriver board;
    expectNoSecret(board, "idle");
    board.inizia();
    expectNoSecret(board, "playing");
    // The drawn code is replaced in mid-game; the later calls compare with the planted one because
    // they read the record again.
    board.plantCode("3141526535");
    board.enterGuess("5341925639");
    board.pressCheck();
    expectNoSecret(board, "after a check");

    // The end-of-game box and the options dialog are windows of the application too.
    board.enterGuess("3141526535");
    // Set only inside the lambda, so the test fails if no box came up and the tree was never
    // walked with one open.
    bool walked = false;
    ModalCloser closer;
    closer.arm([&](QWidget* modal) {
        expectNoSecret(board, "message box open");
        walked = true;
        QTest::mouseClick(qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok),
                          Qt::LeftButton);
    });
    board.clickOn(board.check());
    QVERIFY(walked);
    expectNoSecret(board, "after the game");

    // Cleared so that the walk done for the message box cannot stand in for the one the options
    // dialog needs.
    walked = false;
    closer.arm([&](QWidget* modal) {
        expectNoSecret(board, "options open");
        walked = true;
        modal->close();
    });
    board.menu(3)->trigger();
    QVERIFY(walked);
    expectNoSecret(board, "options closed");
}

// Being left out of the tree is not enough, since a client may hold on to a widget and query it
// without walking down from the window. Each hidden control and all widgets inside it are asked
// one by one, and must give an invalid interface with no children and no text.
void TestAccessibility::hiddenControlsTellNothingWhenAskedDirectly()
{
    BoardDriver board;
    board.inizia();
    board.clickSlot(3);
    board.pickSymbol(7);
    for (const QString& name : HiddenControls) {
        auto* control = board.find<QWidget>(name);
        // The search is recursive but leaves out the control itself, which is therefore put in
        // front.
        QList<QWidget*> parts = control->findChildren<QWidget*>();
        parts.prepend(control);
        for (QWidget* part : parts) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(part);
            // A part without an interface has nothing to tell, which is as good as one that is
            // invalid.
            if (!iface)
                continue;
            QVERIFY2(!iface->isValid(), qPrintable(name));
            QCOMPARE(iface->childCount(), 0);
            QVERIFY(!iface->textInterface());
            for (const QString& text : spokenTexts(iface))
                QVERIFY2(text.isEmpty(), qPrintable(name + ": " + text));
        }
    }
    // Their parent lists only what is shown.
    QAccessibleInterface* client
        = QAccessible::queryAccessibleInterface(board.find<QWidget>(QStringLiteral("client")));
    QVERIFY(client);
    for (int i = 0; i < client->childCount(); ++i)
        QVERIFY(!insideHiddenControl(client->child(i)->object()));
    QVERIFY(client->childCount() > 0);
}

void TestAccessibility::hiddenControlsTakeNoFocus()
{
    BoardDriver board;
    board.win()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(board.win()));
    board.inizia();
    // The policy is checked on the inner widgets as well, because a child can take the focus even
    // when the control around it refuses it.
    for (const QString& name : HiddenControls) {
        auto* control = board.find<QWidget>(name);
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);
        for (QWidget* part : control->findChildren<QWidget*>())
            QCOMPARE(part->focusPolicy(), Qt::NoFocus);
    }
    // Round the whole Tab chain and back: none of them is ever the focus.
    for (int i = 0; i < 60; ++i) {
        // Thirty steps forward, then thirty back. With no focus widget the key goes to the window,
        // so the walk carries on instead of sending to null.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : board.win(),
                        i < 30 ? Qt::Key_Tab : Qt::Key_Backtab);
        QVERIFY(!insideHiddenControl(QApplication::focusWidget()));
    }
}

namespace {

// Stops the whole run when there is no valid interface: QVERIFY returns without a value, so it
// cannot be used in a function that returns one, and callers use the result unchecked.
QAccessibleInterface* accessible(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (!iface || !iface->isValid())
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

// Asks for the action by name, as assistive software does, with no look at whether the control is
// enabled or offers it. That lets the tests press idle, locked and hidden controls and see them
// refuse.
void press(QObject* control)
{
    QAccessibleActionInterface* actions = accessible(control)->actionInterface();
    QVERIFY(actions);
    actions->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace

void TestAccessibility::slotsAndSymbolsAreButtonsSayingWhatTheyShow()
{
    BoardDriver board;
    // Hides the helper function of the same name in this test; here it is the name of the action
    // to look for.
    const QString press = QAccessibleActionInterface::pressAction();
    // Slots are spoken from 1 and symbols from 0, so with k = 4 the names begin "Casella 5" and
    // "Oggetto 4". Every slot still shows symbol 0, as nothing has been picked.
    for (int k = 0; k < 10; ++k) {
        QAccessibleInterface* slot = accessible(board.slot(k));
        QCOMPARE(slot->role(), QAccessible::Button);
        QCOMPARE(slot->text(QAccessible::Name),
                 QStringLiteral("Casella %1: %2").arg(k + 1).arg(SymbolArt::symbolName(0)));
        // The slot the next pick fills says so in words too: screen readers speak no state
        // of a button's selection.
        QCOMPARE(slot->text(QAccessible::Description),
                 k == 0 ? QStringLiteral("da controllare, selezionata")
                        : QStringLiteral("da controllare"));
        QVERIFY(slot->state().selectable);
        QCOMPARE(bool(slot->state().selected), k == 0); // the slot the next pick fills
        QVERIFY(slot->state().disabled);                // Idle: the board takes nothing
        QVERIFY(!slot->actionInterface()->actionNames().contains(press));

        QAccessibleInterface* symbol = accessible(board.symbol(k));
        QCOMPARE(symbol->role(), QAccessible::Button);
        // Numbered as the digit key that picks it.
        QCOMPARE(symbol->text(QAccessible::Name),
                 QStringLiteral("Oggetto %1: %2").arg(k).arg(SymbolArt::symbolName(k)));
        QVERIFY(symbol->state().disabled);
    }
    // The cells around the symbols and the boards are no buttons.
    QCOMPARE(accessible(board.cell(3))->role(), QAccessible::Pane);
    QCOMPARE(accessible(board.viewport())->role(), QAccessible::Pane);
    board.inizia();
    // Starting the game must turn every slot and symbol from disabled to usable, and press must be
    // the first action each one offers.
    for (int k = 0; k < 10; ++k) {
        for (QWidget* control :
             {static_cast<QWidget*>(board.slot(k)), static_cast<QWidget*>(board.symbol(k))}) {
            QAccessibleInterface* iface = accessible(control);
            QVERIFY(!iface->state().disabled);
            QVERIFY(iface->state().focusable);
            QCOMPARE(iface->actionInterface()->actionNames().value(0), press);
        }
    }
    QAccessibleInterface* check = accessible(board.check());
    QCOMPARE(check->role(), QAccessible::Button);
    QCOMPARE(check->text(QAccessible::Name), QStringLiteral("Controlla: 5"));
    QVERIFY(check->actionInterface()->actionNames().contains(press));
}

void TestAccessibility::pressActionIsTheClick()
{
    BoardDriver board;
    board.plantCode("3141526535");
    press(board.slot(4)); // Idle: nothing
    // Slot 0 is selected from the start, so a press that had worked while idle would show as 4
    // here.
    QCOMPARE(LibQuorvane::Game().SelectedSlot, 0);
    board.inizia();
    press(board.slot(4));
    QCOMPARE(LibQuorvane::Game().SelectedSlot, 4);
    QVERIFY(!board.slot(4)->hasBorder());
    QVERIFY(accessible(board.slot(4))->state().selected);
    QVERIFY(!accessible(board.slot(0))->state().selected);
    press(board.symbol(2));
    QCOMPARE(board.digits(), QStringLiteral("0000200000"));
    QCOMPARE(accessible(board.slot(4))->text(QAccessible::Name),
             QStringLiteral("Casella 5: %1").arg(SymbolArt::symbolName(2)));

    // 3 at slot 0 is right: locked; 7 is nowhere in the code: hidden.
    press(board.slot(0));
    press(board.symbol(3));
    press(board.slot(1));
    press(board.symbol(7));
    press(board.check()); // a button's press is an animated click: it lands a moment later
    QTRY_COMPARE(LibQuorvane::Game().TriesUsed, 1);
    // The painted caption is spaced out letter by letter, which would be spelled out when read
    // aloud; the accessible name carries the same count after the whole word.
    QCOMPARE(board.check()->caption(), QStringLiteral("C o n t r o l l a : 4"));
    QCOMPARE(accessible(board.check())->text(QAccessible::Name), QStringLiteral("Controlla: 4"));
    QAccessibleInterface* locked = accessible(board.slot(0));
    QVERIFY(locked->state().disabled);
    QCOMPARE(locked->text(QAccessible::Description), QStringLiteral("esatto, bloccato"));
    QAccessibleInterface* hidden = accessible(board.symbol(7));
    QVERIFY(hidden->state().invisible);

    // Slot 4 still holds the 2 picked earlier. With it selected, a press that got through on slot
    // 0 would move the selection, and one on symbol 7 would overwrite that 2.
    press(board.slot(4));
    press(board.slot(0)); // locked: refused, as a click is
    QCOMPARE(LibQuorvane::Game().SelectedSlot, 4);
    press(board.symbol(7)); // hidden: refused
    QCOMPARE(board.digits()[4], QChar(u'2'));
}

void TestAccessibility::checkAnnouncesEverySlotsMark()
{
    BoardDriver board;
    board.plantCode("3141526535");
    board.inizia();
    // Against the planted code the 3 in slot 0 is exact. The 5 in slot 8 is elsewhere, as the code
    // has 3 there and 5 in slots 4, 7 and 9. The code has no 0, so the other eight are absent.
    board.enterGuess("3000000050");
    // Qt announces every change of a description; the AT-SPI check in CI hears them.
    board.pressCheck();
    const QStringList said = {"esatto, bloccato",
                              "non presente",
                              "non presente",
                              "non presente",
                              "non presente",
                              "non presente",
                              "non presente",
                              "non presente",
                              "presente in un altro posto",
                              "non presente, selezionata"}; // the last slot the guess filled
    for (int k = 0; k < 10; ++k)
        QCOMPARE(accessible(board.slot(k))->text(QAccessible::Description), said[k]);
    board.enterGuess("3141526535"); // what the mark was stays until the next check
    // Slot 8 now holds the right 3 but still tells the mark its earlier 5 got. The text has no
    // "selezionata", so the selection must also have moved on.
    QCOMPARE(accessible(board.slot(8))->text(QAccessible::Description), said[8]);
}

void TestAccessibility::historyBoardIsATableOfThePaintedRows_data()
{
    // Both rows play the same moves; only the option differs, so the expected number of table rows
    // is the one thing that changes.
    QTest::addColumn<int>("hideMoves");
    QTest::newRow("moves shown") << 0;
    QTest::newRow("moves hidden") << 1;
}

void TestAccessibility::historyBoardIsATableOfThePaintedRows()
{
    QFETCH(int, hideMoves);
    BoardDriver board;
    // Written straight into the game record before the game starts, without going through the
    // options dialog.
    LibQuorvane::Game().DisplayOptions[LibQuorvane::GameState::HideMoves]
        = static_cast<std::int16_t>(hideMoves);
    board.plantCode("3141526535");
    board.inizia();
    QAccessibleInterface* history = accessible(board.board());
    QCOMPARE(history->role(), QAccessible::Table);
    QCOMPARE(history->text(QAccessible::Name), QStringLiteral("Mosse fatte"));
    QAccessibleTableInterface* table = history->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(history->childCount(), 0);

    // Nothing has been picked, so this checks ten zeros. The planted code has no 0, which makes
    // the whole first row absent.
    board.pressCheck();
    board.enterGuess("5341925639");
    board.pressCheck();
    const int rows = hideMoves ? 0 : 2; // exactly the rows painted
    // Asked of the interface fetched before the first move, so it has to follow the game rather
    // than keep the count it had then.
    QCOMPARE(table->rowCount(), rows);
    QCOMPARE(table->columnCount(), 10);
    QCOMPARE(history->childCount(), rows * 10);
    if (rows) {
        QCOMPARE(table->rowDescription(1), QStringLiteral("Riga 2"));
        QCOMPARE(table->columnDescription(3), QStringLiteral("Casella 4"));
        // The second guess against 3141526535, one mark a slot: 4, 1, 2 and 3 are right in slots
        // 2, 3, 5 and 8, the two 9s are nowhere in the code, and the other four digits belong
        // elsewhere.
        const char* marks[] = {"??**#*??*#"};
        const QString guess = QStringLiteral("5341925639");
        for (int m = 0; m < 10; ++m) {
            QAccessibleInterface* cell = table->cellAt(1, m);
            QVERIFY(cell);
            QCOMPARE(cell->role(), QAccessible::Cell);
            // Children are numbered row by row, so cell m of the second row is child 10 + m. The
            // pointers are compared: both ways of asking must give the same object, and looking it
            // up must lead back to that number.
            QCOMPARE(history->child(10 + m), cell);
            QCOMPARE(history->indexOfChild(cell), 10 + m);
            const char mark = marks[0][m];
            const QString said = mark == '*'   ? QStringLiteral("esatto")
                                 : mark == '?' ? QStringLiteral("presente in un altro posto")
                                               : QStringLiteral("non presente");
            // The first cell names its row, as a screen reader reads a new row from it.
            QCOMPARE(cell->text(QAccessible::Name),
                     (m == 0 ? QStringLiteral("Riga 2, ") : QString())
                         + QStringLiteral("Casella %1: %2, %3")
                               .arg(m + 1)
                               .arg(SymbolArt::symbolName(guess[m].digitValue()))
                               .arg(said));
            QCOMPARE(cell->tableCellInterface()->rowIndex(), 1);
            QCOMPARE(cell->tableCellInterface()->columnIndex(), m);
        }
        QCOMPARE(
            table->cellAt(0, 0)->text(QAccessible::Name),
            QStringLiteral("Riga 1, Casella 1: %1, non presente").arg(SymbolArt::symbolName(0)));
        // A cell lies where its row is painted.
        QCOMPARE(table->cellAt(1, 2)->rect().topLeft(), board.board()->mapToGlobal(QPoint(80, 34)));
    }
    // Ending the game must empty the table even for a client that still holds its interface.
    board.termina();
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(history->childCount(), 0);
}

void TestAccessibility::endOfGameBoxIsAnAlertWithItsText()
{
    BoardDriver board;
    board.plantCode("3141526535");
    board.inizia();
    board.enterGuess("3141526535");
    // Set after the checks in the lambda; one that fails leaves the lambda early and seen stays
    // false.
    bool seen = false;
    ModalCloser closer;
    closer.arm([&](QWidget* modal) {
        QAccessibleInterface* box = accessible(modal);
        QCOMPARE(box->role(), QAccessible::AlertMessage);
        // The text may be spoken by the box or by any node below it, so all of them are gathered
        // before looking.
        QStringList spoken;
        for (const AccessibleNode& node : accessibleTree({box}))
            spoken << node.texts;
        QVERIFY(spoken.contains(QStringLiteral("YOU WIN! (Hai Vinto!)")));
        seen = true;
        QTest::mouseClick(qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok),
                          Qt::LeftButton);
    });
    board.clickOn(board.check());
    QVERIFY(seen);
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
