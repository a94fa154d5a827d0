// What a screen reader hears as the game goes: one summary a check, the picture a pick puts in
// its slot, the start and the end, all without the focus moving, and the look left alone.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "../common/boarddriver.h"
#include "../common/windowtest.h"

using namespace QuorvaneTest;

namespace {

// Every message the window's announcer showed, with the text it had as it appeared: what a
// screen reader speaks when it hears the notification appear.
class Heard : public QObject {
public:
    explicit Heard(const BoardDriver& board)
        : announcer(board.win()->findChild<QWidget*>(QStringLiteral("announcer")))
    {
        if (announcer)
            announcer->installEventFilter(this);
    }
    QWidget* announcer;
    QStringList said;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == announcer && event->type() == QEvent::Show) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(announcer);
            said << (iface && iface->role() == QAccessible::Notification
                         ? iface->text(QAccessible::Name)
                         : QStringLiteral("<not a notification>"));
        }
        return false;
    }
};

} // namespace

class TestSpoken : public QuorvaneTest::WindowTest {
    Q_OBJECT
private slots:
    void checkIsSummedUpOnce_data();
    void checkIsSummedUpOnce();
    void pickSaysThePictureInTheSlot();
    void iniziaSaysSoAndFocusesTheSelectedSlotUnseen();
    void endOfGameAndTerminaSaySoAndFocusNothingSwitchedOff();
    void scrollBarTellsTheTopRow();
    void lossIsSaidWithTheLastSummary();
};

void TestSpoken::checkIsSummedUpOnce_data()
{
    QTest::addColumn<QString>("guess");
    QTest::addColumn<int>("hideAbsent");
    QTest::addColumn<QString>("summary");
    // The code is 3141526535 throughout.
    QTest::newRow("exact, elsewhere, absent, a symbol taken out")
        << "3000000050" << 1
        << "Controllo 1. Esatte: 1. Altrove: 9. Assenti: 2, 3, 4, 5, 6, 7, 8 e 10. "
           "Tolti dagli oggetti: mina. Controlla: 4";
    QTest::newRow("several taken out, none exact")
        << "0777777777" << 1
        << "Controllo 1. Esatte: nessuna. Altrove: nessuna. Assenti: 1, 2, 3, 4, 5, 6, 7, 8, 9 e "
           "10. Tolti dagli oggetti: mina e mappamondo. Controlla: 4";
    QTest::newRow("nothing taken out when absent symbols stay")
        << "1400000000" << 0
        << "Controllo 1. Esatte: nessuna. Altrove: 1 e 2. Assenti: 3, 4, 5, 6, 7, 8, 9 e 10. "
           "Controlla: 4";
}

void TestSpoken::checkIsSummedUpOnce()
{
    QFETCH(QString, guess);
    QFETCH(int, hideAbsent);
    QFETCH(QString, summary);
    BoardDriver board;
    LibQuorvane::Game().DisplayOptions[LibQuorvane::GameState::HideAbsent]
        = static_cast<std::int16_t>(hideAbsent);
    board.plantCode("3141526535");
    board.inizia();
    board.enterGuess(qPrintable(guess));
    Heard heard(board);
    QVERIFY(heard.announcer);
    board.check()->setFocus();
    board.pressCheck();
    QCOMPARE(heard.said, QStringList{summary});
    QCOMPARE(QApplication::focusWidget(), board.check()); // the focus stays on the button
}

void TestSpoken::pickSaysThePictureInTheSlot()
{
    BoardDriver board;
    board.plantCode("3141526535");
    board.inizia();
    Heard heard(board);
    board.clickSlot(2);
    board.pickSymbol(4);
    board.pickSymbol(4); // the same picture again is news again: the player asked
    QCOMPARE(heard.said, QStringList({"Casella 3: chiavi", "Casella 3: chiavi"}));
    // A locked slot keeps its picture, and says so.
    board.clickSlot(0);
    board.pickSymbol(3);
    board.pressCheck(); // slot 1 is exact and locked, and stays selected
    heard.said.clear();
    board.pickSymbol(7);
    QCOMPARE(heard.said, QStringList{"Casella 1 bloccata: valigetta"});
}

void TestSpoken::iniziaSaysSoAndFocusesTheSelectedSlotUnseen()
{
    BoardDriver board;
    board.clickSlot(4); // between games a click does nothing: the frames stay as they are
    Heard heard(board);
    board.inizia(); // from the mouse, as a menu click
    QCOMPARE(heard.said,
             QStringList{"Partita iniziata: 5 controlli. Casella 1 selezionata: mina."});
    QCOMPARE(QApplication::focusWidget(), board.slot(0));
    // The mouse's player sees nothing of that focus: no frame, no slot shown selected.
    QVERIFY(!board.win()->testAttribute(Qt::WA_KeyboardFocusChange));
    for (int k = 0; k < 10; ++k)
        QVERIFY(board.slot(k)->hasBorder());
    const QImage focused = board.win()->grab().toImage();
    board.slot(0)->clearFocus();
    QCOMPARE(board.win()->grab().toImage(), focused);
}

void TestSpoken::endOfGameAndTerminaSaySoAndFocusNothingSwitchedOff()
{
    BoardDriver board;
    board.plantCode("3141526535");
    board.inizia();
    board.enterGuess("3141526535");
    Heard heard(board);
    board.check()->setFocus();
    const BoxSeen box = board.pressCheck();
    QVERIFY(box.shown);
    QCOMPARE(heard.said, QStringList({"Controllo 1. Tutte esatte. Controlla: 4. Partita vinta.",
                                      "Partita finita. Nuovo codice pronto: Inizia, nel menu "
                                      "Partita."}));
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(!focus || focus->isEnabled());
    QVERIFY(!QApplication::activePopupWidget()); // the box was closed with the mouse

    board.inizia();
    heard.said.clear();
    board.termina();
    QCOMPARE(heard.said,
             QStringList{"Partita terminata. Nuovo codice pronto: Inizia, nel menu Partita."});
    focus = QApplication::focusWidget();
    QVERIFY(!focus || focus->isEnabled());
}

void TestSpoken::scrollBarTellsTheTopRow()
{
    BoardDriver board;
    board.inizia();
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(board.scroll());
    QAccessibleValueInterface* value = bar ? bar->valueInterface() : nullptr;
    if (!value) {
        QFAIL("the scroll bar tells no value");
        return;
    }
    QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("Scorri le mosse: riga in cima"));
    QCOMPARE(value->minimumValue().toInt(), 1);
    QCOMPARE(value->maximumValue().toInt(), 20); // 675 px: row 20 is the top one at the end
    QCOMPARE(value->minimumStepSize().toInt(), 1);
    const struct {
        int pixels;
        int row;
    } cases[] = {{0, 1}, {33, 1}, {34, 2}, {68, 3}, {675, 20}};
    for (const auto& c : cases) {
        board.scroll()->setValue(c.pixels);
        QCOMPARE(value->currentValue().toInt(), c.row);
    }
    value->setCurrentValue(5); // a tool asks for row 5 at the top
    QCOMPARE(board.scroll()->value(), 4 * FrmMain::RowPitch);
    QCOMPARE(board.board()->y(), -4 * FrmMain::RowPitch);
}

void TestSpoken::lossIsSaidWithTheLastSummary()
{
    BoardDriver board;
    board.plantCode("3141526535");
    LibQuorvane::Game().MaxTries = 2;
    board.inizia();
    board.enterGuess("3000000000");
    board.pressCheck();
    Heard heard(board);
    const BoxSeen box = board.pressCheck(); // the second and last check
    QCOMPARE(box.text, QStringLiteral("YOU LOSE (Hai Perso!)"));
    QVERIFY(!heard.said.isEmpty());
    QCOMPARE(heard.said.first(),
             QStringLiteral("Controllo 2. Esatte: 1. Altrove: nessuna. Assenti: 2, 3, 4, 5, 6, 7, "
                            "8, 9 e 10. Controlla: 0. Partita persa."));
}

QTEST_MAIN(TestSpoken)
#include "test_spoken.moc"
