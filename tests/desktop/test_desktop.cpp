// The game's windows on a real X server under a real window manager, read back as it sees them.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QMenuBar>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <memory>

#include "../common/modalcloser.h"
#include "frmmain.h"
#include "startup.h"
#include "uifonts.h"
#include "x11props.h"

using namespace QuorvaneTest;

namespace {

// How long a window manager may take to frame a window or answer a request.
constexpr int ManagerMs = 3000;

// Saves what the screen shows when QUORVANE_SHOTS names a folder, for a person to look at.
void shoot(const QString& name)
{
    const QString folder = qEnvironmentVariable("QUORVANE_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QSize size = QGuiApplication::primaryScreen()->size();
    QGuiApplication::primaryScreen()
        ->grabWindow(0, 0, 0, size.width(), size.height())
        .save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Twice the distance between two centres on one axis, so half pixels stay whole.
int doubledOffset(int lowA, int lengthA, int lowB, int lengthB)
{
    return (2 * lowA + lengthA) - (2 * lowB + lengthB);
}

QString describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Every window state a widget has been in since it was watched.
class StatesSeen : public QObject {
public:
    explicit StatesSeen(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    Qt::WindowStates states;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget_ && event->type() == QEvent::WindowStateChange)
            states |= widget_->windowState();
        return false;
    }

private:
    QWidget* widget_;
};

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void mainWindowOpensInReach();
    void mainWindowKeepsMinimizeAndClose();
    void optionsDialogTitleBarAndPlace();
    void optionsDialogRefusesMinimize();
    void fullScreenAndMaximizeRefused_data();
    void fullScreenAndMaximizeRefused();

private:
    // Shows the main window and waits until the window manager has framed it.
    void showMain();

    X11Props x;
    std::unique_ptr<FrmMain> window;
};

void TestDesktop::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(x.ok());
    QVERIFY2(x.windowManager(), "no window manager runs on this display");
    UiFonts::install();
}

void TestDesktop::init()
{
    window = Startup::prepare(); // as a player starts it
}

void TestDesktop::cleanup()
{
    window.reset();
    QVERIFY(!QApplication::activeModalWidget());
}

void TestDesktop::showMain()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_VERIFY_WITH_TIMEOUT(x.managed(x.id(window.get())), ManagerMs);
}

void TestDesktop::mainWindowOpensInReach()
{
    showMain();
    const xcb_window_t id = x.id(window.get());
    const QRect opened = x.frame(id);
    QTest::qWait(200);
    QCOMPARE(x.frame(id), opened); // where it opened: no jump once framed
    shoot(QStringLiteral("main-%1x%2").arg(x.screen().width()).arg(x.screen().height()));

    const QRect screen = x.screen();
    const QRect work = x.workArea();
    if (screen.size() == QSize(1024, 768)) {
        // Room enough: the whole frame, title bar included, centred on the screen.
        const int dx = doubledOffset(opened.x(), opened.width(), screen.x(), screen.width());
        const int dy = doubledOffset(opened.y(), opened.height(), screen.y(), screen.height());
        QVERIFY2(qAbs(dx) <= 2 && qAbs(dy) <= 2,
                 qPrintable(QStringLiteral("frame %1 off the centre of %2 by %3,%4 half pixels")
                                .arg(describe(opened), describe(screen))
                                .arg(dx)
                                .arg(dy)));
    } else if (screen.size() == QSize(640, 480)) {
        // Too small: the title bar and the menu bar must be on the screen to start a game.
        const QRect client = x.client(id);
        const QRect titleBar(opened.left(), opened.top(), opened.width(),
                             client.top() - opened.top());
        QVERIFY2(titleBar.height() > 0, qPrintable(describe(opened)));
        QVERIFY2(
            work.contains(titleBar),
            qPrintable(
                QStringLiteral("title bar %1 outside %2").arg(describe(titleBar), describe(work))));
        QMenuBar* bar = window->menuBar();
        const QRect menuBar(client.topLeft() + bar->pos(), bar->size());
        QVERIFY2(
            work.contains(menuBar),
            qPrintable(
                QStringLiteral("menu bar %1 outside %2").arg(describe(menuBar), describe(work))));
    } else {
        QSKIP("run on a 1024 x 768 or a 640 x 480 screen");
    }
}

void TestDesktop::mainWindowKeepsMinimizeAndClose()
{
    showMain();
    const xcb_window_t id = x.id(window.get());
    QVERIFY(x.has(id, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_MINIMIZE"));
    QVERIFY(x.has(id, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_CLOSE"));
    QVERIFY(!x.has(id, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_MAXIMIZE_HORZ"));
    QVERIFY(!x.has(id, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_MAXIMIZE_VERT"));
    QVERIFY(x.showsIcon(id)); // the main window does show its own
}

void TestDesktop::optionsDialogTitleBarAndPlace()
{
    showMain();
    const xcb_window_t mainId = x.id(window.get());
    const QRect ownerFrame = x.frame(mainId);

    struct Seen {
        bool managed = false;
        bool icon = true;
        std::vector<uint32_t> motif;
        bool allowsMaximize = true, allowsClose = false;
        bool skipTaskbar = false, skipPager = false, modal = false;
        std::vector<uint32_t> transientFor;
        QRect frame;
    } seen;
    ModalCloser closer;
    closer.arm([&](QWidget* dialog) {
        const xcb_window_t id = x.id(dialog);
        seen.managed = QTest::qWaitFor([&] { return x.managed(id); }, ManagerMs);
        QTest::qWait(100);
        shoot(QStringLiteral("options-%1x%2").arg(x.screen().width()).arg(x.screen().height()));
        seen.icon = x.showsIcon(id);
        seen.motif = x.values(id, "_MOTIF_WM_HINTS");
        seen.allowsMaximize
            = x.has(id, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_MAXIMIZE_HORZ")
              || x.has(id, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_MAXIMIZE_VERT");
        seen.allowsClose = x.has(id, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_CLOSE");
        seen.skipTaskbar = x.has(id, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR");
        seen.skipPager = x.has(id, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_PAGER");
        seen.modal = x.has(id, "_NET_WM_STATE", "_NET_WM_STATE_MODAL");
        seen.transientFor = x.values(id, "WM_TRANSIENT_FOR");
        seen.frame = x.frame(id);
        if (qEnvironmentVariableIsSet("QUORVANE_XPROP"))
            QProcess::execute(QStringLiteral("xprop"),
                              {QStringLiteral("-id"), QString::number(id)});
        dialog->close();
    });
    window->findChild<QAction*>(QStringLiteral("mnuOpt(3)"))->trigger();
    QVERIFY(closer.seen);
    QVERIFY(seen.managed);

    QVERIFY2(!seen.icon, "the dialog shows an icon");
    // Motif hints: flags, functions, decorations. Minimize is 1 << 3 and maximize 1 << 4 among
    // the functions, 1 << 5 and 1 << 6 among the decorations.
    QCOMPARE(seen.motif.size(), std::size_t(5));
    QVERIFY(seen.motif[0] & 1u);
    QCOMPARE(seen.motif[1] & (1u << 3 | 1u << 4), 0u);
    QCOMPARE(seen.motif[2] & (1u << 5 | 1u << 6), 0u);
    // What the window manager made of them: no maximize (openbox keeps minimize whatever the
    // hints say; the dialog then refuses it, below).
    QVERIFY(!seen.allowsMaximize);
    QVERIFY(seen.allowsClose);
    QVERIFY(seen.skipTaskbar);
    QVERIFY(seen.skipPager);
    QVERIFY(seen.modal);
    QCOMPARE(seen.transientFor, std::vector<uint32_t>{mainId});

    // Centred on the main window's frame, its own frame included.
    QVERIFY(seen.frame.isValid());
    const int dx
        = doubledOffset(seen.frame.x(), seen.frame.width(), ownerFrame.x(), ownerFrame.width());
    const int dy
        = doubledOffset(seen.frame.y(), seen.frame.height(), ownerFrame.y(), ownerFrame.height());
    QVERIFY2(qAbs(dx) <= 2 && qAbs(dy) <= 2,
             qPrintable(QStringLiteral("dialog frame %1 off the centre of %2 by %3,%4 half pixels")
                            .arg(describe(seen.frame), describe(ownerFrame))
                            .arg(dx)
                            .arg(dy)));
    QVERIFY(x.workArea().contains(seen.frame));
}

void TestDesktop::optionsDialogRefusesMinimize()
{
    showMain();
    const xcb_window_t mainId = x.id(window.get());
    bool managed = false, wentIconic = false, back = false;
    ModalCloser closer;
    closer.arm([&](QWidget* dialog) {
        const xcb_window_t id = x.id(dialog);
        managed = QTest::qWaitFor([&] { return x.managed(id); }, ManagerMs);
        StatesSeen seen(dialog);
        // Openbox hides the owner with its modal dialog; both must come back by themselves.
        for (int tries = 0; tries < 3 && !wentIconic; ++tries) {
            x.requestIconic(id);
            wentIconic = QTest::qWaitFor(
                [&] { return seen.states & Qt::WindowMinimized || x.iconic(id); }, 1000);
        }
        back = QTest::qWaitFor(
            [&] { return !x.iconic(id) && !x.iconic(mainId) && !dialog->isMinimized(); },
            ManagerMs);
        dialog->close();
    });
    window->findChild<QAction*>(QStringLiteral("mnuOpt(3)"))->trigger();
    QVERIFY(closer.seen);
    QVERIFY(managed);
    QVERIFY2(wentIconic, "the window manager never minimized the dialog");
    QVERIFY2(back, "the options dialog or the game stayed minimized");
    QTRY_VERIFY_WITH_TIMEOUT(!window->isMinimized(), ManagerMs);
}

void TestDesktop::fullScreenAndMaximizeRefused_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<int>("state");

    QTest::newRow("full screen") << QByteArray("_NET_WM_STATE_FULLSCREEN") << QByteArray()
                                 << int(Qt::WindowFullScreen);
    QTest::newRow("maximize") << QByteArray("_NET_WM_STATE_MAXIMIZED_VERT")
                              << QByteArray("_NET_WM_STATE_MAXIMIZED_HORZ")
                              << int(Qt::WindowMaximized);
}

void TestDesktop::fullScreenAndMaximizeRefused()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(int, state);

    showMain();
    const xcb_window_t id = x.id(window.get());
    const QRect before = x.frame(id);
    const QSize size = window->size();

    x.requestState(id, first.constData(), second.isEmpty() ? nullptr : second.constData());
    // Either the window manager refuses at once, or it obeys and the window takes it back.
    const bool obeyed = QTest::qWaitFor(
        [&] { return bool(window->windowState() & Qt::WindowStates(state)); }, 1000);
    qInfo("the window manager %s", obeyed ? "obeyed first" : "refused");
    QTRY_VERIFY_WITH_TIMEOUT(!x.has(id, "_NET_WM_STATE", first.constData()), ManagerMs);
    QTRY_COMPARE_WITH_TIMEOUT(x.frame(id), before, ManagerMs);
    QVERIFY(!(window->windowState() & Qt::WindowStates(state)));
    QCOMPARE(window->size(), size);
    shoot(QStringLiteral("after-%1")
              .arg(QString::fromLatin1(QTest::currentDataTag())
                       .replace(QLatin1Char(' '), QLatin1Char('-'))));
}

QTEST_MAIN(TestDesktop)
#include "test_desktop.moc"
