// The announcer: each message appears anew with its text already set, and nothing shows on screen.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QPushButton>
#include <QTest>

#include "accessiblefactory.h"
#include "announcer.h"

namespace {

// What the announcer's interface said each time it appeared: the moment a bridge sends the
// "showing" change that screen readers speak.
class ShowWatch : public QObject {
public:
    explicit ShowWatch(QWidget* watched) : watched_(watched) { watched->installEventFilter(this); }
    QStringList heard;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == watched_ && event->type() == QEvent::Show) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(watched_);
            heard << (iface ? iface->text(QAccessible::Name) : QStringLiteral("<none>"));
        }
        return false;
    }

private:
    QWidget* watched_;
};

} // namespace

class TestAnnouncer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AccessibleFactory::install(); } // as the game's start-up does
    void eachMessageAppearsWithItsOwnText();
    void isANotificationThatTakesNothing();
    void windowLooksTheSameWithAMessageShown();
};

void TestAnnouncer::eachMessageAppearsWithItsOwnText()
{
    QWidget window;
    auto* announcer = new Announcer(&window);
    ShowWatch watch(announcer);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(watch.heard.isEmpty()); // opening the window says nothing
    QVERIFY(!announcer->isVisible());

    announcer->say(QStringLiteral("Casella 3: valigetta"));
    announcer->say(QStringLiteral("Casella 3: valigetta")); // the same news again is news
    announcer->say(QString());                              // nothing to say: nothing appears
    announcer->say(QStringLiteral("Controlla: 4"));
    QCOMPARE(watch.heard,
             QStringList({"Casella 3: valigetta", "Casella 3: valigetta", "Controlla: 4"}));
    QVERIFY(announcer->isVisible()); // shown until the next message
    QCOMPARE(announcer->lastMessage(), QStringLiteral("Controlla: 4"));
}

void TestAnnouncer::isANotificationThatTakesNothing()
{
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Controlla"), &window);
    button->setGeometry(0, 0, 100, 30);
    auto* announcer = new Announcer(&window);
    window.resize(120, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    announcer->say(QStringLiteral("Partita iniziata"));

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(announcer);
    QVERIFY(iface && iface->isValid());
    QCOMPARE(iface->role(), QAccessible::Notification);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Partita iniziata"));
    QVERIFY(!iface->state().invisible);
    QVERIFY(button->hasFocus()); // the focus stays where the player left it
    QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
    QCOMPARE(window.childAt(0, 0), button); // a click at its corner still reaches the button
    QVERIFY(announcer->size().isEmpty());
}

void TestAnnouncer::windowLooksTheSameWithAMessageShown()
{
    QWidget window;
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(QColor(0, 192, 0)));
    new QPushButton(QStringLiteral("Controlla"), &window);
    auto* announcer = new Announcer(&window);
    window.resize(120, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage before = window.grab().toImage();
    announcer->say(QStringLiteral("Controllo 1: esatte 1 e 2"));
    QCOMPARE(window.grab().toImage(), before);
}

QTEST_MAIN(TestAnnouncer)
#include "test_announcer.moc"
