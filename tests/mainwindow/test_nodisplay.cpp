// The game started where no display can be opened, on a platform Qt does not have, or at a
// scale below 1: one line that says what to set, status 1.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An X display number nothing listens on.
QString deadDisplay()
{
    int n = 900;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
        ++n;
    return QStringLiteral(":%1").arg(n);
}

} // namespace

class TestNoDisplay : public QObject {
    Q_OBJECT
private slots:
    void oneLineAndStatusOne_data();
    void oneLineAndStatusOne();
    void unknownPlatformNamed_data();
    void unknownPlatformNamed();
    void scaleBelowOneRefused_data();
    void scaleBelowOneRefused();
};

void TestNoDisplay::oneLineAndStatusOne_data()
{
    // Each row: variables to set (name=value) on an environment without any display.
    QTest::addColumn<QStringList>("set");

    const QString dead = deadDisplay();
    QTest::newRow("no display at all") << QStringList();
    QTest::newRow("an X display nothing listens on")
        << QStringList{QStringLiteral("DISPLAY=") + dead};
    QTest::newRow("a Wayland socket that is not there")
        << QStringList{QStringLiteral("WAYLAND_DISPLAY=quorvane-none")};
    QTest::newRow("a Wayland session, neither display there") << QStringList{
        QStringLiteral("XDG_SESSION_TYPE=wayland"), QStringLiteral("WAYLAND_DISPLAY=quorvane-none"),
        QStringLiteral("DISPLAY=") + dead};
    QTest::newRow("X11 asked for by name, no display")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")};
}

void TestNoDisplay::oneLineAndStatusOne()
{
    QFETCH(QStringList, set);

    QTemporaryDir runtime; // a private, empty XDG_RUNTIME_DIR: no Wayland socket in it
    QVERIFY(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
                             "QT_QPA_PLATFORM_PLUGIN_PATH"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    for (const QString& pair : set)
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));

    QProcess game;
    game.setProcessEnvironment(env);
    game.start(QStringLiteral(QUORVANE_EXE), {});
    QVERIFY(game.waitForFinished(30000));
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(game.readAllStandardError()),
             QStringLiteral("cannot open a display: set DISPLAY or WAYLAND_DISPLAY, or "
                            "QT_QPA_PLATFORM\n"));
    QCOMPARE(game.readAllStandardOutput(), QByteArray());
}

void TestNoDisplay::unknownPlatformNamed_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("plugin");
    QTest::newRow("a name Qt has no plugin for")
        << QStringLiteral("bogus") << QStringLiteral("bogus");
    QTest::newRow("with options") << QStringLiteral("bogus:size=1x1") << QStringLiteral("bogus");
}

// The display is fine; the platform asked for is not there. The line says which was asked for,
// what Qt could not find and what it has, not that a display is missing.
void TestNoDisplay::unknownPlatformNamed()
{
    QFETCH(QString, platform);
    QFETCH(QString, plugin);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    QProcess game;
    game.setProcessEnvironment(env);
    game.start(QStringLiteral(QUORVANE_EXE), {});
    QVERIFY(game.waitForFinished(30000));
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(game.readAllStandardError());
    QVERIFY2(err.endsWith(QLatin1Char('\n')) && err.count(QLatin1Char('\n')) == 1, qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("\"%1\"").arg(platform)), qPrintable(err));
    QVERIFY2(
        err.contains(QStringLiteral("Could not find the Qt platform plugin \"%1\"").arg(plugin)),
        qPrintable(err));
    // Qt's list of what it has: offscreen is in every build of it.
    QVERIFY2(err.contains(QLatin1String("Available platform plugins are:"))
                 && err.contains(QLatin1String("offscreen")),
             qPrintable(err));
    QVERIFY2(!err.contains(QLatin1String("cannot open a display")), qPrintable(err));
}

void TestNoDisplay::scaleBelowOneRefused_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("factor");
    for (const char* factor : {"0.5", "0.75", "0.9"})
        QTest::newRow(factor) << QStringLiteral("QT_SCALE_FACTOR") << QString::fromLatin1(factor);
    QTest::newRow("one screen's factor")
        << QStringLiteral("QT_SCREEN_SCALE_FACTORS") << QStringLiteral("0.75");
}

// Below a scale of 1 Qt draws the window only in part: the game says so in one line and ends
// with status 1 rather than show a board with black blocks over it.
void TestNoDisplay::scaleBelowOneRefused()
{
    QFETCH(QString, variable);
    QFETCH(QString, factor);

    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    env.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(variable, factor);
    QProcess game;
    game.setProcessEnvironment(env);
    game.start(QStringLiteral(QUORVANE_EXE), {});
    const bool ended = game.waitForFinished(20000);
    if (!ended) {
        game.kill();
        game.waitForFinished();
    }
    QVERIFY2(ended, "the game started at a scale below 1");
    QCOMPARE(game.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(game.readAllStandardError()),
             QStringLiteral("cannot draw the window at a scale of %1 (%2=%1): the game needs a "
                            "scale of 1 or more\n")
                 .arg(factor, variable));
}

QTEST_MAIN(TestNoDisplay)
#include "test_nodisplay.moc"
