// The title bars of the game's windows on a Wayland compositor that leaves decorations to its
// clients (weston): minimise and close on the main window, close alone on the options dialog
// and on a message box, never a maximise button, and every title whole.
#include <QAbstractButton>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "../common/boarddriver.h"
#include "../common/windowtest.h"
#include "clienttitlebar.h"

using namespace QuorvaneTest;

namespace {

// With QUORVANE_SHOTS naming a folder (and weston started with --debug, which lets
// weston-screenshooter in), saves what the compositor shows, for a person to look at.
void shoot(const QString& name)
{
    const QString folder = qEnvironmentVariable("QUORVANE_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QDir shots(folder);
    for (const QString& old : shots.entryList({QStringLiteral("wayland-screenshot*.png")}))
        shots.remove(old);
    QProcess shooter;
    shooter.setWorkingDirectory(folder);
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    // The compositor paints the screenshot from its event loop while the game keeps answering.
    while (!shooter.waitForFinished(10))
        QApplication::processEvents();
    const QStringList taken = shots.entryList({QStringLiteral("wayland-screenshot*.png")});
    if (!taken.isEmpty()) {
        shots.remove(name + QStringLiteral(".png"));
        shots.rename(taken.first(), name + QStringLiteral(".png"));
    }
}

// What a window's title bar offers, checked where it shows: Qt draws no frame of its own around
// it (its frame would bring a maximise button), the window's own bar has exactly these buttons,
// and the title fits the bar's room for it.
void verifyTitleBar(QWidget* window, const QStringList& buttons)
{
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QString title = window->windowTitle();
    QCOMPARE(window->windowHandle()->frameMargins(), QMargins());
    auto* bar = window->findChild<ClientTitleBar*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY2(bar, qPrintable(title + QStringLiteral(" has no title bar")));
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->geometry().top(), 0);
    QCOMPARE(bar->width(), window->width());
    QStringList offered;
    for (QAbstractButton* button : bar->findChildren<QAbstractButton*>())
        if (button->isVisible())
            offered.append(button->accessibleName());
    QCOMPARE(offered, buttons);
    QVERIFY(!bar->offersMaximize());
    const int needed = bar->fontMetrics().horizontalAdvance(title);
    QVERIFY2(needed <= bar->titleRoom().width(),
             qPrintable(QStringLiteral("\"%1\" needs %2 px, the bar has %3")
                            .arg(title)
                            .arg(needed)
                            .arg(bar->titleRoom().width())));
    // Nothing of the window lies under the bar.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != bar && child->isVisible() && !child->isWindow())
            QVERIFY2(child->geometry().top() >= bar->height(),
                     qPrintable(child->objectName() + QStringLiteral(" lies under the title bar")));
}

QAbstractButton* titleButton(QWidget* window, const QString& name)
{
    auto* bar = window->findChild<ClientTitleBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar)
        return nullptr;
    for (QAbstractButton* button : bar->findChildren<QAbstractButton*>())
        if (button->accessibleName() == name)
            return button;
    return nullptr;
}

} // namespace

class TestWaylandTitleBars : public WindowTest {
    Q_OBJECT

private slots:
    void initTestCase();
    void mainWindow();
    void optionsDialog();
    void messageBox();
};

void TestWaylandTitleBars::initTestCase()
{
    WindowTest::initTestCase();
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
}

void TestWaylandTitleBars::mainWindow()
{
    BoardDriver board;
    verifyTitleBar(board.win(), {QStringLiteral("Riduci a icona"), QStringLiteral("Chiudi")});
    shoot(QStringLiteral("wayland-main"));
    // The board keeps its designed client area below the bar and the menu bar.
    QCOMPARE(board.picMain()->size(), QSize(449, 545));
}

void TestWaylandTitleBars::optionsDialog()
{
    BoardDriver board;
    bool checked = false;
    bool closedByBar = false;
    ModalCloser closer;
    closer.arm([&](QWidget* dialog) {
        verifyTitleBar(dialog, {QStringLiteral("Chiudi")});
        // It stays with its game: no minimise of its own, and its owner is the main window.
        QCOMPARE(dialog->windowHandle()->transientParent(), board.win()->windowHandle());
        checked = true;
        shoot(QStringLiteral("wayland-options"));
        // The bar's close button leaves as "Annulla" does.
        if (QAbstractButton* close = titleButton(dialog, QStringLiteral("Chiudi"))) {
            QTest::mouseClick(close, Qt::LeftButton);
            closedByBar = !dialog->isVisible();
        }
        if (dialog->isVisible())
            dialog->close();
    });
    const int before = LibQuorvane::Game().MaxTries;
    board.menu(3)->trigger();
    QVERIFY(closer.seen);
    QVERIFY(checked);
    QVERIFY(closedByBar);
    QCOMPARE(LibQuorvane::Game().MaxTries, before);
}

void TestWaylandTitleBars::messageBox()
{
    BoardDriver board;
    board.inizia();
    BoardDriver::plantCode("3141526535");
    board.enterGuess("3141526535");
    bool checked = false;
    ModalCloser closer;
    closer.arm([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("Quorvane"));
            verifyTitleBar(box, {QStringLiteral("Chiudi")});
            checked = true;
            shoot(QStringLiteral("wayland-message"));
        }
        modal->close();
    });
    board.clickOn(board.check());
    QApplication::processEvents();
    QVERIFY(closer.seen);
    QVERIFY(checked);
}

QTEST_MAIN(TestWaylandTitleBars)
#include "test_waylandtitlebars.moc"
