// One whole game on whatever display the lane provides (a Wayland compositor, XWayland, X11):
// options, a miss, a win, and "Chiudi".
#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>

#include "../common/boarddriver.h"
#include "uifonts.h"

using namespace QuorvaneTest;
using LibQuorvane::Game;

class TestWholeGame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void optionsMissWinAndClose();
};

void TestWholeGame::initTestCase()
{
    // The lane says which platform the game must have found on its own.
    const QString expected = qEnvironmentVariable("QUORVANE_EXPECT_PLATFORM");
    QVERIFY2(!expected.isEmpty(), "QUORVANE_EXPECT_PLATFORM names the platform to expect");
    QCOMPARE(QGuiApplication::platformName(), expected);
    UiFonts::install();
}

void TestWholeGame::optionsMissWinAndClose()
{
    BoardDriver board;

    // Two checks a game, chosen in the options dialog.
    bool dialogShown = false;
    ModalCloser closer;
    closer.arm([&](QWidget* dialog) {
        dialogShown = QTest::qWaitForWindowExposed(dialog);
        auto* tries = dialog->findChild<QComboBox*>(QStringLiteral("cmbTiri"));
        tries->setCurrentIndex(tries->findText(QStringLiteral("02")));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOk(0)")),
                          Qt::LeftButton);
    });
    board.menu(3)->trigger();
    QVERIFY(closer.seen);
    QVERIFY(dialogShown);
    QCOMPARE(Game().MaxTries, 2);

    board.inizia();
    QVERIFY(board.picMain()->isEnabled());
    board.plantCode("3141526535");
    board.enterGuess("0000000000");
    QVERIFY(!board.pressCheck().shown);
    QCOMPARE(board.check()->caption(), QStringLiteral("C o n t r o l l a : 1"));

    board.enterGuess("3141526535");
    const BoxSeen box = board.pressCheck();
    QVERIFY(box.shown);
    QCOMPARE(box.text, QStringLiteral("YOU WIN! (Hai Vinto!)"));
    QVERIFY(!board.picMain()->isEnabled()); // Idle again, a fresh code drawn
    QVERIFY(board.menu(0)->isEnabled());

    board.menu(5)->trigger(); // "Chiudi"
    QTRY_VERIFY(!board.win()->isVisible());
}

QTEST_MAIN(TestWholeGame)
#include "test_wholegame.moc"
