// Where assistive tools are told each thing lies, at the display scale of the run
// (QT_SCALE_FACTOR: 1, 1.5, 2 and 3 in CI): in the screen's own pixels, so that pointing at
// what the screen shows finds it. The one screen starts at (0, 0).
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>

#include "../common/accessiblewalk.h"
#include "../common/boarddriver.h"
#include "../common/windowtest.h"
#include "frmoption.h"

using namespace QuorvaneTest;

namespace {

qreal displayScale()
{
    bool ok = false;
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? scale : 1.0;
}

// The screen pixels Qt paints a place of its own pixels into.
QRect onScreen(QPoint logical, QSize size)
{
    const qreal f = displayScale();
    auto edge = [f](int at) { return static_cast<int>(std::lround(at * f)); };
    const int left = edge(logical.x());
    const int top = edge(logical.y());
    return {left, top, edge(logical.x() + size.width()) - left,
            edge(logical.y() + size.height()) - top};
}

QRect drawnPlace(const QWidget* widget)
{
    // A check box is the part that takes the click: its box and its caption.
    if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QRect place
            = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box);
        return onScreen(box->mapToGlobal(place.topLeft()), place.size());
    }
    return onScreen(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// Where an item of the menu bar or of a menu is drawn.
QRect drawnPlace(QAction* action)
{
    for (QObject* shown : action->associatedObjects()) {
        if (auto* bar = qobject_cast<QMenuBar*>(shown)) {
            const QRect place = bar->actionGeometry(action);
            return onScreen(bar->mapToGlobal(place.topLeft()), place.size());
        }
        if (auto* menu = qobject_cast<QMenu*>(shown)) {
            const QRect place = menu->actionGeometry(action);
            return onScreen(menu->mapToGlobal(place.topLeft()), place.size());
        }
    }
    return {};
}

// The deepest node at a point of the screen, found as the AT-SPI bridge finds it.
QAccessibleInterface* nodeAt(QAccessibleInterface* root, QPoint point)
{
    QAccessibleInterface* found = nullptr;
    for (QAccessibleInterface* next = root->childAt(point.x(), point.y()); next;
         next = next->childAt(point.x(), point.y()))
        found = next;
    return found;
}

QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

class TestScreenPlaces : public QuorvaneTest::WindowTest {
    Q_OBJECT
private slots:
    void everyNodeIsReportedWhereItIsDrawn();
    void pointingAtADrawnControlFindsIt();
};

// Every node shown now that has a widget or a menu item behind it, checked against where Qt
// draws it; returns the objects checked.
QSet<const QObject*> checkEveryShownNode()
{
    QSet<const QObject*> seen;
    for (const AccessibleNode& node : applicationTree()) {
        QObject* object = node.iface->object();
        if (node.iface->state().invisible || !object)
            continue;
        QRect drawn;
        if (auto* widget = qobject_cast<QWidget*>(object))
            drawn = drawnPlace(widget);
        else if (auto* action = qobject_cast<QAction*>(object))
            drawn = drawnPlace(action);
        else
            continue;
        const QRect told = node.iface->rect();
        if (told != drawn) {
            QTest::qFail(qPrintable(QStringLiteral("%1 %2 is reported at %3,%4 %5x%6, drawn at "
                                                   "%7,%8 %9x%10")
                                        .arg(QLatin1String(object->metaObject()->className()),
                                             node.iface->text(QAccessible::Name))
                                        .arg(told.x())
                                        .arg(told.y())
                                        .arg(told.width())
                                        .arg(told.height())
                                        .arg(drawn.x())
                                        .arg(drawn.y())
                                        .arg(drawn.width())
                                        .arg(drawn.height())),
                         __FILE__, __LINE__);
            return {};
        }
        seen.insert(object);
    }
    return seen;
}

void TestScreenPlaces::everyNodeIsReportedWhereItIsDrawn()
{
    BoardDriver board;
    // Everything a player can meet: the window with its menu open, then the options dialog
    // and a message box (these two shown without waiting for them to close).
    auto* menu = board.win()->findChild<QMenu*>(QStringLiteral("b(0)"));
    QVERIFY(menu);
    menu->popup(board.win()->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QSet<const QObject*> seen = checkEveryShownNode();
    menu->close();

    frmOption dialog(LibQuorvane::Game(), board.win());
    dialog.setModal(false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quorvane v1.0"),
                    QStringLiteral("YOU WIN! (Hai Vinto!)"), QMessageBox::Ok, board.win());
    box.setModal(false);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    seen += checkEveryShownNode();

    // The walks went through every kind of window and control named above.
    const QList<const QObject*> kinds = {board.win(),
                                         board.symbol(9),
                                         board.cell(9),
                                         board.slot(6),
                                         board.check(),
                                         board.scroll(),
                                         board.win()->menuBar(),
                                         board.menu(0),
                                         menu,
                                         &dialog,
                                         dialog.findChild<QCheckBox*>(),
                                         dialog.findChild<QComboBox*>(),
                                         &box,
                                         box.findChild<QPushButton*>()};
    for (const QObject* kind : kinds)
        QVERIFY2(seen.contains(kind), kind->metaObject()->className());
}

void TestScreenPlaces::pointingAtADrawnControlFindsIt()
{
    BoardDriver board;
    board.inizia();
    QAccessibleInterface* window = accessible(board.win());
    const QList<QWidget*> controls = {board.symbol(0), board.symbol(9), board.slot(0),
                                      board.slot(6),   board.check(),   board.scroll()};
    for (QWidget* control : controls) {
        const QPoint centre = drawnPlace(control).center();
        QAccessibleInterface* found = nodeAt(window, centre);
        QVERIFY2(found && found->object() == control,
                 qPrintable(QStringLiteral("%1 at %2,%3 finds %4")
                                .arg(accessible(control)->text(QAccessible::Name))
                                .arg(centre.x())
                                .arg(centre.y())
                                .arg(found ? found->text(QAccessible::Name) : QString())));
    }
    // An item of the open menu, from the menu's own node.
    auto* menu = board.win()->findChild<QMenu*>(QStringLiteral("b(0)"));
    menu->popup(board.win()->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QAction* option = board.menu(3);
    QAccessibleInterface* found = nodeAt(accessible(menu), drawnPlace(option).center());
    QVERIFY(found);
    QCOMPARE(found->object(), option);
    menu->close();
}

QTEST_MAIN(TestScreenPlaces)
#include "test_screenplaces.moc"
