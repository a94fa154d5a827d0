// Colour integers: packed colours, system colours through the palette, stray numbers, and fonts.
#include <QApplication>
#include <QFontInfo>
#include <QPalette>
#include <QTest>

#include <limits>

#include "olecolor.h"
#include "uifonts.h"

// The application palette is replaced for the whole run by one whose roles all differ, so the
// colour oleColor() returns tells which role it read. Data functions build the same palette again
// to get their expected values, which therefore hold only while that palette is installed; a test
// that changes it has to put it back.
class TestOleColor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void packedColours_data();
    void packedColours();
    void systemColours_data();
    void systemColours();
    void strayNumbersStayVisible_data();
    void strayNumbersStayVisible();
    void followsPaletteChanges();
    void windowFacesResolve_data();
    void windowFacesResolve();

private:
    // The palette found at the start, put back by cleanupTestCase().
    QPalette original_;
};

namespace {

// Every role its own colour, so a wrong mapping cannot hide behind two roles that look alike.
QPalette distinctPalette()
{
    QPalette p;
    const QPalette::ColorRole roles[] = {QPalette::WindowText,    QPalette::Button,
                                         QPalette::Light,         QPalette::Midlight,
                                         QPalette::Dark,          QPalette::Mid,
                                         QPalette::Text,          QPalette::BrightText,
                                         QPalette::ButtonText,    QPalette::Base,
                                         QPalette::Window,        QPalette::Shadow,
                                         QPalette::Highlight,     QPalette::HighlightedText,
                                         QPalette::Link,          QPalette::LinkVisited,
                                         QPalette::AlternateBase, QPalette::ToolTipBase,
                                         QPalette::ToolTipText,   QPalette::PlaceholderText};
    // The counter shifts all three channels: WindowText, first in the list, gets (1, 101, 199) and
    // Shadow, twelfth, gets (12, 112, 188). Twenty roles stay well within 0 to 255.
    int n = 1;
    for (QPalette::ColorRole role : roles) {
        // Setting all colour groups gives the same answer for active, inactive and disabled
        // lookups.
        p.setColor(QPalette::All, role, QColor(n, 100 + n, 200 - n));
        ++n;
    }
    return p;
}

} // namespace

void TestOleColor::initTestCase()
{
    // Must be read before the next line replaces it.
    original_ = QGuiApplication::palette();
    QGuiApplication::setPalette(distinctPalette());
}

void TestOleColor::cleanupTestCase()
{
    QGuiApplication::setPalette(original_);
}

void TestOleColor::packedColours_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<QColor>("expected");
    // 33023 is 255 + 128 * 256, so red is 255, green 128 and blue 0. Reading the bytes in the
    // opposite order would give (0, 128, 255).
    QTest::newRow("orange 33023") << qint32(33023) << QColor(255, 128, 0);
    QTest::newRow("red 255") << qint32(255) << QColor(255, 0, 0);
    QTest::newRow("green 49152") << qint32(49152) << QColor(0, 192, 0);
    QTest::newRow("dark green 32768") << qint32(32768) << QColor(0, 128, 0);
    // 116 * 65536 + 60 * 256 makes 7617536, with nothing left over for red.
    QTest::newRow("border blue 7617536") << qint32(7617536) << QColor(0, 60, 116);
    // Without the top bit a small number is a very dark red, not system colour 6, which the next
    // table covers.
    QTest::newRow("near black 6 is packed") << qint32(6) << QColor(6, 0, 0);
    QTest::newRow("pink 11446008") << qint32(11446008) << QColor(248, 166, 174);
    QTest::newRow("mint 14214600") << qint32(14214600) << QColor(200, 229, 216);
    QTest::newRow("black 0") << qint32(0) << QColor(0, 0, 0);
    QTest::newRow("white") << qint32(0xFFFFFF) << QColor(255, 255, 255);
    // The bytes are 01, FF, 80, 00: the leading 01 is dropped, leaving blue 255, green 128, red 0.
    QTest::newRow("high byte ignored") << qint32(0x01FF8000) << QColor(0, 128, 255);
}

void TestOleColor::packedColours()
{
    QFETCH(qint32, value);
    QFETCH(QColor, expected);
    // QColor's comparison includes alpha, so the result must be opaque as well.
    QCOMPARE(oleColor(value), expected);
}

void TestOleColor::systemColours_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<QColor>("expected");
    const QPalette p = distinctPalette();
    // The number is spelt out here, so this row does not lean on sysColor() as the others do.
    QTest::newRow("6 window frame, written as a negative number")
        << qint32(-2147483642) << p.color(QPalette::Shadow);
    QTest::newRow("5 window") << sysColor(5) << p.color(QPalette::Base);
    QTest::newRow("8 window text") << sysColor(8) << p.color(QPalette::WindowText);
    QTest::newRow("13 highlight") << sysColor(13) << p.color(QPalette::Highlight);
    QTest::newRow("15 button face") << sysColor(15) << p.color(QPalette::Button);
    QTest::newRow("16 button shadow") << sysColor(16) << p.color(QPalette::Dark);
    QTest::newRow("18 button text") << sysColor(18) << p.color(QPalette::ButtonText);
    QTest::newRow("20 button highlight") << sysColor(20) << p.color(QPalette::Light);
    QTest::newRow("24 tooltip") << sysColor(24) << p.color(QPalette::ToolTipBase);
}

void TestOleColor::systemColours()
{
    QFETCH(qint32, value);
    QFETCH(QColor, expected);
    QCOMPARE(oleColor(value), expected);
}

void TestOleColor::strayNumbersStayVisible_data()
{
    // These values have the top bit set but a number with no colour of its own. They fall back to
    // the window text colour.
    QTest::addColumn<qint32>("value");
    QTest::newRow("unassigned 25") << sysColor(25);
    QTest::newRow("just past the table") << sysColor(31);
    QTest::newRow("large number") << sysColor(0x00FFFFFF);
    // Adding to the smallest qint32 keeps the top bit and sets the low 15 bits.
    QTest::newRow("number 0x7FFF") << std::numeric_limits<qint32>::min() + 0x7FFF;
    // -1 has the top bit set too, so it counts as a system colour and not as packed white.
    QTest::newRow("all bits") << qint32(-1);
}

void TestOleColor::strayNumbersStayVisible()
{
    QFETCH(qint32, value);
    QCOMPARE(oleColor(value), distinctPalette().color(QPalette::WindowText));
}

void TestOleColor::followsPaletteChanges()
{
    // Starts from the current palette and changes one role. The new colour must appear at the next
    // call, so oleColor() cannot keep colours from an earlier palette.
    QPalette p = QGuiApplication::palette();
    p.setColor(QPalette::Button, QColor(12, 34, 56));
    QGuiApplication::setPalette(p);
    QCOMPARE(oleColor(sysColor(15)), QColor(12, 34, 56));
    // Later tests expect the distinct colours again; the check below also shows that the change
    // back is followed.
    QGuiApplication::setPalette(distinctPalette());
    QCOMPARE(oleColor(sysColor(15)), distinctPalette().color(QPalette::Button));
}

void TestOleColor::windowFacesResolve_data()
{
    QTest::addColumn<QString>("family");
    // Installed fonts differ between machines, so each face lists the substitutes that are good
    // enough.
    QTest::addColumn<QStringList>("acceptable");
    QTest::addColumn<bool>("fixedPitch");
    QTest::newRow("Tahoma") << QStringLiteral("Tahoma")
                            << QStringList{"Tahoma", "DejaVu Sans", "Liberation Sans"} << false;
    QTest::newRow("Courier") << QStringLiteral("Courier")
                             << QStringList{"Courier", "Liberation Mono", "DejaVu Sans Mono"}
                             << true;
    QTest::newRow("MS Sans Serif")
        << QStringLiteral("MS Sans Serif")
        << QStringList{"MS Sans Serif", "Tahoma", "Liberation Sans", "DejaVu Sans"} << false;
}

void TestOleColor::windowFacesResolve()
{
    QFETCH(QString, family);
    QFETCH(QStringList, acceptable);
    QFETCH(bool, fixedPitch);
    UiFonts::install();
    UiFonts::install(); // a second call must be harmless

    // 8.25 is a fractional point size, so passing it through an integer on the way would fail the
    // next check.
    const QFont font = UiFonts::font(family, 8.25, true);
    QCOMPARE(font.pointSizeF(), 8.25);
    QVERIFY(font.bold());
    // QFont holds what was asked for; QFontInfo tells which font was really matched.
    const QFontInfo info(font);
    QVERIFY2(acceptable.contains(info.family()), qPrintable(info.family()));
    // Only the Courier row demands equal widths; false in the table means unchecked, not that the
    // font must be proportional.
    if (fixedPitch)
        QVERIFY(info.fixedPitch());
}

QTEST_MAIN(TestOleColor)
#include "test_olecolor.moc"
