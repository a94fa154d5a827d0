// What assistive tools find of the skinned kit through the game's factory: a panel is a named
// group, the history's scroll bar a scroll bar with its range and steps.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QTest>

#include <memory>

#include "accessiblefactory.h"
#include "tevpanelxp.h"
#include "vscrollxp.h"

namespace {

// A scroll bar of the history's size: its range in pixels and its steps of a row and a page.
constexpr int Max = 320;
constexpr int Row = 34;
constexpr int Page = 128;

} // namespace

class TestKitAccessible : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void accessibleAsNamedGroup();
    void accessibleAsScrollBar();

private:
    std::unique_ptr<QWidget> board_;
};

void TestKitAccessible::initTestCase()
{
    // As at the game's start: the controls themselves know nothing of the factory.
    AccessibleFactory::install();
}

void TestKitAccessible::init()
{
    board_ = std::make_unique<QWidget>();
    board_->resize(449, 545);
}

void TestKitAccessible::cleanup()
{
    board_.reset();
}

void TestKitAccessible::accessibleAsNamedGroup()
{
    auto* panel = new TevPanelXP(board_.get());
    panel->setGeometry(8, 8, 433, 65);
    board_->show();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(panel);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Grouping);
    QCOMPARE(iface->text(QAccessible::Name), QString());
    panel->setCaption(QStringLiteral("Combinazione"));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Combinazione"));
    panel->setAccessibleName(QStringLiteral("Tentativo"));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Tentativo"));
}

void TestKitAccessible::accessibleAsScrollBar()
{
    auto* bar = new VScrollXP(board_.get());
    bar->setGeometry(408, 16, 17, 345);
    bar->setMax(Max);
    bar->setSmallchange(Row);
    bar->setLargechange(Page);
    board_->show();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::ScrollBar);
    QAccessibleValueInterface* value = iface->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), Max);
    QCOMPARE(value->minimumStepSize().toInt(), Row);
    QCOMPARE(value->currentValue().toInt(), 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(8, 345 - 8)); // the down arrow
    QCOMPARE(value->currentValue().toInt(), Row);
    bar->setMax(675);
    QCOMPARE(value->maximumValue().toInt(), 675);
}

QTEST_MAIN(TestKitAccessible)
#include "test_kitaccessible.moc"
