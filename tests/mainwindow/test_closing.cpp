// Closing the main window ends the program, whatever the player did in the same instant.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

#include "../common/boarddriver.h"
#include "../common/windowtest.h"

using namespace QuorvaneTest;

namespace {

// A loop still running this long after the close is a program that would wait for ever with
// no window: the guard ends it with status 2 so the test fails instead of hanging.
constexpr int GuardMs = 10000;
constexpr int HungStatus = 2;

// A click on "Partita" in the menu bar, as the window system hands over one that was queued.
void clickPartita(const BoardDriver& board)
{
    QMenuBar* bar = board.win()->menuBar();
    const QList<QAction*> menus = bar->actions();
    QVERIFY(!menus.isEmpty());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menus.first()).center());
}

} // namespace

class TestClosing : public QuorvaneTest::WindowTest {
    Q_OBJECT
private slots:
    void closingEndsTheProgram_data();
    void closingEndsTheProgram();
    void cleanup();
};

using Step = std::function<void(const BoardDriver&)>;
Q_DECLARE_METATYPE(Step)

void TestClosing::closingEndsTheProgram_data()
{
    QTest::addColumn<Step>("before");
    QTest::addColumn<Step>("close");
    QTest::addColumn<Step>("then");

    const Step chiudi = [](const BoardDriver& board) { board.menu(5)->trigger(); };
    // The title bar's close button and Alt+F4 reach the window as the platform's close.
    const Step closeButton = [](const BoardDriver& board) { board.win()->windowHandle()->close(); };
    const Step partita = [](const BoardDriver& board) { clickPartita(board); };
    const Step option = [](const BoardDriver& board) { board.menu(3)->trigger(); };
    const Step winningCheck = [](const BoardDriver& board) { board.check()->click(); };
    const Step nothing = [](const BoardDriver&) {};
    const Step winAhead = [](const BoardDriver& board) {
        board.inizia();
        BoardDriver::plantCode("0123456789");
        board.enterGuess("0123456789");
    };

    QTest::newRow("Chiudi") << nothing << chiudi << nothing;
    QTest::newRow("Chiudi, then a click on Partita") << nothing << chiudi << partita;
    QTest::newRow("close button, then a click on Partita") << nothing << closeButton << partita;
    QTest::newRow("Chiudi, then Option opens its dialog") << nothing << chiudi << option;
    QTest::newRow("close button, then a check that wins opens its box")
        << winAhead << closeButton << winningCheck;
}

void TestClosing::closingEndsTheProgram()
{
    QFETCH(Step, before);
    QFETCH(Step, close);
    QFETCH(Step, then);

    BoardDriver board;
    before(board);
    bool hung = false;
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, &guard, [&hung] {
        hung = true;
        QCoreApplication::exit(HungStatus);
    });
    // Both inside one event, as when the click is already waiting behind the close.
    QTimer::singleShot(0, board.win(), [&] {
        close(board);
        then(board);
    });
    guard.start(GuardMs);
    const int status = QApplication::exec();
    QVERIFY2(!hung, "the program went on with its window closed");
    QCOMPARE(status, 0);
    QVERIFY(!board.win()->isVisible());
}

void TestClosing::cleanup()
{
    // A menu that opened in the last instant goes with the program; here, before the next case.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    WindowTest::cleanup();
}

QTEST_MAIN(TestClosing)
#include "test_closing.moc"
