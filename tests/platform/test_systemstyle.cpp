// The desktop's style with the menu bar's overflow icon read only when the button is painted.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include "systemstyle.h"

namespace {

// Whether any image format plugin is loaded into this process (Linux: its memory map).
bool imagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("/imageformats/");
}

} // namespace

class TestSystemStyle : public QObject {
    Q_OBJECT

private slots:
    void menuBarLoadsNoImagePluginUntilItsOverflowButtonIsPainted();
    void overflowIconIsTheDesktopStylesOwn_data();
    void overflowIconIsTheDesktopStylesOwn();
    void everyOtherIconComesFromTheDesktopStyle();
};

// First, while this process has loaded no image plugin yet.
void TestSystemStyle::menuBarLoadsNoImagePluginUntilItsOverflowButtonIsPainted()
{
    if (!QFile::exists(QStringLiteral("/proc/self/maps")))
        QSKIP("needs a memory map to read");
    QVERIFY(!imagePluginLoaded());
    QApplication::setStyle(new SystemStyle);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Partita"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!imagePluginLoaded());

    // The button's icon answers as the desktop style's once asked.
    auto* overflow = window.menuBar()->findChild<QToolButton*>();
    QVERIFY(overflow);
    QVERIFY(!overflow->icon().isNull());
    QVERIFY(!overflow->icon().pixmap(QSize(16, 16)).isNull());
}

void TestSystemStyle::overflowIconIsTheDesktopStylesOwn_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("side");
    QTest::addColumn<qreal>("ratio");
    for (const int side : {8, 16, 32}) {
        for (const qreal ratio : {1.0, 2.0}) {
            const QByteArray tail = QByteArray::number(side) + " at " + QByteArray::number(ratio);
            QTest::newRow("horizontal " + tail)
                << int(QStyle::SP_ToolBarHorizontalExtensionButton) << side << ratio;
            QTest::newRow("vertical " + tail)
                << int(QStyle::SP_ToolBarVerticalExtensionButton) << side << ratio;
        }
    }
}

void TestSystemStyle::overflowIconIsTheDesktopStylesOwn()
{
    QFETCH(int, which);
    QFETCH(int, side);
    QFETCH(qreal, ratio);
    SystemStyle style;
    const auto icon = QStyle::StandardPixmap(which);
    const QIcon deferred = style.standardIcon(icon);
    const QIcon own = style.baseStyle()->standardIcon(icon);
    QCOMPARE(deferred.availableSizes(), own.availableSizes());
    const QPixmap got = deferred.pixmap(QSize(side, side), ratio);
    const QPixmap expected = own.pixmap(QSize(side, side), ratio);
    QCOMPARE(got.size(), expected.size());
    QCOMPARE(got.devicePixelRatio(), expected.devicePixelRatio());
    QCOMPARE(got.toImage(), expected.toImage());
    // A copy of its own (the engine cloned, after the pictures were read) answers the same.
    QIcon copy = deferred;
    copy.detach();
    QCOMPARE(copy.pixmap(QSize(side, side), ratio).toImage(), expected.toImage());
}

void TestSystemStyle::everyOtherIconComesFromTheDesktopStyle()
{
    SystemStyle style;
    for (const auto icon :
         {QStyle::SP_ArrowUp, QStyle::SP_TitleBarCloseButton, QStyle::SP_MessageBoxInformation}) {
        const QPixmap got = style.standardIcon(icon).pixmap(QSize(16, 16));
        const QPixmap expected = style.baseStyle()->standardIcon(icon).pixmap(QSize(16, 16));
        QCOMPARE(got.toImage(), expected.toImage());
    }
}

QTEST_MAIN(TestSystemStyle)
#include "test_systemstyle.moc"
