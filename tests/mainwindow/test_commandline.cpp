// The game takes no options: --help and --version answer in one line, and none of Qt's own
// options reaches Qt.
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "commandline.h"
#include "frmmain.h"
#include "startup.h"

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void helpAndVersionAnswerInOneLine_data();
    void helpAndVersionAnswerInOneLine();
    void answerNamesTheGameAsItIsNamed();
    void qtOptionsNeverReachQt();
};

void TestCommandLine::helpAndVersionAnswerInOneLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")};
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")};
    QTest::newRow("after another argument")
        << QStringList{QStringLiteral("-stylesheet"), QStringLiteral("--version")};
}

void TestCommandLine::helpAndVersionAnswerInOneLine()
{
    QFETCH(QStringList, arguments);

    // No display at all: the answer comes before any window would.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    QProcess game;
    game.setProcessEnvironment(env);
    game.start(QStringLiteral(QUORVANE_EXE), arguments);
    QVERIFY(game.waitForFinished(30000));
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(game.readAllStandardOutput()),
             QString::fromLatin1(CommandLine::Answer) + QLatin1Char('\n'));
    QCOMPARE(game.readAllStandardError(), QByteArray());
}

// The answer's name and version are the ones the running game gives itself.
void TestCommandLine::answerNamesTheGameAsItIsNamed()
{
    const std::unique_ptr<FrmMain> window = Startup::prepare();
    const QString named = QApplication::applicationName() + QLatin1Char(' ')
                          + QApplication::applicationVersion() + QLatin1Char(':');
    QVERIFY2(QString::fromLatin1(CommandLine::Answer).startsWith(named), CommandLine::Answer);
    QVERIFY(window->windowTitle().endsWith(QApplication::applicationVersion()));
}

// With QT_QPA_PLATFORM naming a platform Qt lacks, a game that let Qt read "-platform offscreen"
// would start on it and play; one that keeps Qt's options away ends at once with the line about
// the platform the environment asked for. The other options ride along: none may be read.
void TestCommandLine::qtOptionsNeverReachQt()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile sheet(dir.filePath(QStringLiteral("sheet.qss")));
    QVERIFY(sheet.open(QIODevice::WriteOnly));
    sheet.write("#cmdControlla { max-width: 1px }\n");
    sheet.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("bogus"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH"));
    QProcess game;
    game.setProcessEnvironment(env);
    game.start(QStringLiteral(QUORVANE_EXE),
               {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                QStringLiteral("-stylesheet"), sheet.fileName(), QStringLiteral("-qwindowtitle"),
                QStringLiteral("Other"), QStringLiteral("-reverse"),
                QStringLiteral("-platformpluginpath"), dir.path()});
    const bool ended = game.waitForFinished(20000);
    if (!ended) {
        game.kill();
        game.waitForFinished();
    }
    QVERIFY2(ended, "the game started on the platform its command line named");
    QCOMPARE(game.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(game.readAllStandardError());
    QVERIFY2(err.contains(QLatin1String("\"bogus\"")), qPrintable(err));
}

QTEST_MAIN(TestCommandLine)
#include "test_commandline.moc"
