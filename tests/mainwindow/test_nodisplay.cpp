// The game started where no display can be opened: one line that says what to set, status 1.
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

QTEST_MAIN(TestNoDisplay)
#include "test_nodisplay.moc"
