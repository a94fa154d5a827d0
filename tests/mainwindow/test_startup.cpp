// The one start of the game: names, desktop entry, fonts and window, in that order.
#include <QApplication>
#include <QFont>
#include <QTest>

#include <string>
#include <vector>

#include "frmmain.h"
#include "startup.h"

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void namesTheApplicationAndItsDesktopEntry();
    void reportsEachStepInOrderAndMakesTheWindowHidden();
    void installsTheFaces();
};

void TestStartup::namesTheApplicationAndItsDesktopEntry()
{
    QApplication::setApplicationName(QStringLiteral("test"));
    QGuiApplication::setDesktopFileName(QString());
    const auto window = Startup::prepare();
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Quorvane"));
    QCOMPARE(QApplication::applicationVersion(), QStringLiteral("1.0"));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.quorvane.Quorvane"));
}

void TestStartup::reportsEachStepInOrderAndMakesTheWindowHidden()
{
    std::vector<std::string> steps;
    const auto window = Startup::prepare([&](const char* step) { steps.emplace_back(step); });
    QCOMPARE(steps, (std::vector<std::string>{"application", "fonts", "window"}));
    QVERIFY(window);
    QCOMPARE(window->objectName(), QStringLiteral("FrmMain"));
    QVERIFY(!window->isVisible()); // the caller shows it, after watching it if it wants to
}

// After the start every face the windows name has look-alikes to fall back on.
void TestStartup::installsTheFaces()
{
    const auto window = Startup::prepare();
    for (const char* face : {"Tahoma", "Courier", "MS Sans Serif"})
        QVERIFY2(!QFont::substitutes(QString::fromLatin1(face)).isEmpty(), face);
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
