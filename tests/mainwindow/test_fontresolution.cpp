// The windows on a screen of 144 or 192 dpi with display scaling off look exactly as at 96 dpi:
// the layout is in pixels, so the text keeps its pixel size and the check boxes, the list's
// arrow and every margin keep theirs. The 96 dpi looks come from this program run again at
// 96 dpi (test_fontresolution --write-looks FOLDER).
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "../common/boarddriver.h"
#include "../common/framedlook.h"
#include "../common/windowtest.h"
#include "frmoption.h"
#include "uifonts.h"

using namespace QuorvaneTest;

namespace {

// These names serve as file names and, by position, as the key to the images looks() returns. A
// new look needs its name here and its grab there at the same place, or the names pair with the
// wrong images.
constexpr auto Looks = {"window-before-a-game", "window-after-a-check", "menu", "options"};

// Brings fresh grabs to the same opaque format the saved files are converted to when they are read
// back.
QImage plainPixels(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

// Every look the comparison covers, in the order of Looks, drawn on a fresh window.
QList<QImage> looks()
{
    FixedClock clock(36000.25f);
    QList<QImage> shown;
    BoardDriver board;
    shown.append(plainPixels(board.win()->grab()));
    board.inizia();
    // Code and guess are both fixed, so this process and the one at 96 dpi draw the outcome of the
    // same check.
    BoardDriver::plantCode("0812345677");
    board.enterGuess("0100000000");
    board.pressCheck();
    shown.append(plainPixels(board.win()->grab()));
    auto* partita = board.find<QMenu>(QStringLiteral("b(0)"));
    partita->popup(board.win()->mapToGlobal(QPoint(0, 0)));
    if (!QTest::qWaitForWindowExposed(partita))
        qFatal("the menu was never shown");
    shown.append(plainPixels(partita->grab()));
    partita->hide();
    frmOption dialog(LibQuorvane::Game(), board.win());
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        qFatal("the options dialog was never shown");
    shown.append(plainPixels(dialog.grab()));
    dialog.close();
    return shown;
}

int writeLooks(const QString& folder)
{
    // No test case is set up on this path, so the fonts are installed here, before the first
    // window is made.
    UiFonts::install();
    const QList<QImage> shown = looks();
    int k = 0;
    for (const char* name : Looks)
        if (!shown[k++].save(QDir(folder).filePath(QLatin1String(name) + QStringLiteral(".png"))))
            return 1;
    return 0;
}

} // namespace

class TestFontResolution : public WindowTest {
    Q_OBJECT

private slots:
    void initTestCase();
    void looksAsAt96Dpi();

private:
    // A member, so the pictures written during initTestCase are still there for the comparison;
    // the folder is removed along with the test object.
    QTemporaryDir folder;
};

void TestFontResolution::initTestCase()
{
    WindowTest::initTestCase();
    const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    // At 96 dpi the comparison would prove nothing, and with a pixel ratio other than 1 the grabs
    // would differ in size from the saved ones.
    QVERIFY2(dpi > 96 && qApp->devicePixelRatio() == 1,
             "run with QT_FONT_DPI above 96 and QT_ENABLE_HIGHDPI_SCALING=0");
    QVERIFY(folder.isValid());
    QProcess at96;
    // Qt takes the font resolution from the environment at start-up, hence a second process. It
    // inherits everything else, display scaling included, so only the resolution differs.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("96"));
    at96.setProcessEnvironment(env);
    at96.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    at96.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--write-looks"), folder.path()});
    QVERIFY(at96.waitForFinished(60000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(at96.exitStatus(), QProcess::NormalExit);
    QCOMPARE(at96.exitCode(), 0);
}

void TestFontResolution::looksAsAt96Dpi()
{
    const QList<QImage> shown = looks();
    const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    // Differences are collected and reported together at the end, so one failing look does not
    // hide the others.
    QStringList differences;
    int k = 0;
    for (const char* name : Looks) {
        const QString file = QLatin1String(name) + QStringLiteral(".png");
        const QImage at96
            = QImage(QDir(folder.path()).filePath(file)).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!at96.isNull(), name);
        const QImage& here = shown[k++];
        const QString difference = firstDifference(here, at96);
        if (difference.isEmpty())
            continue;
        differences.append(
            QStringLiteral("%1 at %2 dpi: %3").arg(QLatin1String(name)).arg(dpi).arg(difference));
        // QUORVANE_SHOTS=DIR keeps both looks of a difference for a person to look at.
        const QString shots = qEnvironmentVariable("QUORVANE_SHOTS");
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            here.save(QDir(shots).filePath(
                QStringLiteral("%1-%2dpi.png").arg(QLatin1String(name)).arg(dpi)));
            at96.save(
                QDir(shots).filePath(QStringLiteral("%1-96dpi.png").arg(QLatin1String(name))));
        }
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QStringLiteral("; "))));
}

int main(int argc, char* argv[])
{
    // Built before the arguments are counted, because QApplication takes Qt's own options out of
    // argc and argv. What remains is either the two words of the --write-looks call or arguments
    // for Qt Test.
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--write-looks") == 0)
        return writeLooks(QString::fromLocal8Bit(argv[2]));
    TestFontResolution test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_fontresolution.moc"
