// The game's accessibility factory: kept-out controls vanish from the tree, whenever asked.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "accessiblefactory.h"

// Runs one check under two data rows, which differ only in whether the interfaces were queried
// before keepOut. Qt caches the interface it makes for an object, so the first row covers a
// control that already had a working one, and the second a control kept out before the test first
// asks for it. The factory goes in once, before either row builds its widgets.
class TestAccessibleFactory : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AccessibleFactory::install(); } // as the game's start-up does
    void keptOutControlLeavesItsParentsList_data();
    void keptOutControlLeavesItsParentsList();
};

void TestAccessibleFactory::keptOutControlLeavesItsParentsList_data()
{
    QTest::addColumn<bool>("askedBefore");
    // Qt makes interfaces as widgets announce themselves, even with no tool listening.
    QTest::newRow("interfaces made before") << true;
    QTest::newRow("interfaces made after") << false;
}

void TestAccessibleFactory::keptOutControlLeavesItsParentsList()
{
    QFETCH(bool, askedBefore);
    QWidget holder;
    auto* shown = new QPushButton(QStringLiteral("Gioca"), &holder);
    auto* secret = new QLineEdit(QStringLiteral("4745430620"), &holder);
    secret->hide();
    holder.show();
    if (askedBefore) {
        QAccessibleInterface* before = QAccessible::queryAccessibleInterface(&holder);
        // The line edit is hidden but still counted here, so the drop to 1 further down comes from
        // keepOut and not from hide().
        QCOMPARE(before->childCount(), 2);
        QVERIFY(QAccessible::queryAccessibleInterface(secret)->textInterface());
    }

    AccessibleFactory::keepOut(secret);

    QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(&holder);
    QVERIFY(parent && parent->isValid());
    QCOMPARE(parent->childCount(), 1);
    QCOMPARE(parent->child(0)->object(), shown);
    QCOMPARE(parent->indexOfChild(QAccessible::queryAccessibleInterface(shown)), 0);
    QAccessibleInterface* gone = QAccessible::queryAccessibleInterface(secret);
    // The query still answers with an interface; being kept out shows as isValid() turning false
    // and the texts coming back empty.
    QVERIFY(gone);
    QVERIFY(!gone->isValid());
    QVERIFY(!gone->textInterface());
    QVERIFY(gone->text(QAccessible::Name).isEmpty());
    QVERIFY(gone->text(QAccessible::Value).isEmpty());
    QCOMPARE(secret->focusPolicy(), Qt::NoFocus);
    QVERIFY(AccessibleFactory::isKeptOut(secret));
    QVERIFY(!AccessibleFactory::isKeptOut(shown));
}

QTEST_MAIN(TestAccessibleFactory)
#include "test_accessiblefactory.moc"
