// What a screen reader finds in the window: never the secret code, never the hidden controls.
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "../common/accessiblewalk.h"
#include "../common/boarddriver.h"
#include "uifonts.h"

using namespace QuorvaneTest;

namespace {

const QStringList HiddenControls = {"Text1", "Text2", "Text3", "CommandXP1"};

bool insideHiddenControl(const QObject* object)
{
    for (const QObject* o = object; o; o = o->parent())
        if (HiddenControls.contains(o->objectName()))
            return true;
    return false;
}

QString liveSecret()
{
    QString digits;
    for (int k = 0; k < 10; ++k) // the record keeps a spare cell after the ten
        digits += QChar(u'0' + LibQuorvane::Game().SecretCode[k]);
    return digits;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UiFonts::install(); }
    void cleanup() { QVERIFY(!QApplication::activeModalWidget()); }

    void secretAndHiddenControlsNeverInTheTree();
    void hiddenControlsTellNothingWhenAskedDirectly();
    void hiddenControlsTakeNoFocus();

private:
    // Fails the test when any node reads out the code or stands for a hidden control.
    static void expectNoSecret(const BoardDriver& board, const char* when);
};

void TestAccessibility::expectNoSecret(const BoardDriver& board, const char* when)
{
    const QString mirror = board.secretMirror();
    const QString secret = liveSecret();
    QCOMPARE(secret.size(), 10);
    const QList<AccessibleNode> nodes = applicationTree();
    QVERIFY2(nodes.size() > 30, when); // the board is there to be read
    for (const AccessibleNode& node : nodes) {
        const QObject* object = node.iface->object(); // null for the items of a list
        if (insideHiddenControl(object))
            QFAIL(qPrintable(
                QStringLiteral("%1: %2 is in the tree").arg(when, object->objectName())));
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
    board.plantCode("3141526535");
    board.enterGuess("5341925639");
    board.pressCheck();
    expectNoSecret(board, "after a check");

    // The end-of-game box and the options dialog are windows of the application too.
    board.enterGuess("3141526535");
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

void TestAccessibility::hiddenControlsTellNothingWhenAskedDirectly()
{
    BoardDriver board;
    board.inizia();
    board.clickSlot(3);
    board.pickSymbol(7);
    for (const QString& name : HiddenControls) {
        auto* control = board.find<QWidget>(name);
        QList<QWidget*> parts = control->findChildren<QWidget*>();
        parts.prepend(control);
        for (QWidget* part : parts) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(part);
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
    for (const QString& name : HiddenControls) {
        auto* control = board.find<QWidget>(name);
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);
        for (QWidget* part : control->findChildren<QWidget*>())
            QCOMPARE(part->focusPolicy(), Qt::NoFocus);
    }
    // Round the whole Tab chain and back: none of them is ever the focus.
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : board.win(),
                        i < 30 ? Qt::Key_Tab : Qt::Key_Backtab);
        QVERIFY(!insideHiddenControl(QApplication::focusWidget()));
    }
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
