// Every text the player sees stands out from the pixels behind it, in a light and a dark theme.
// Measured from the screen: the control is grabbed with its text and without it; the pixels that
// change are the text, the ink is the strongest of them, and the ink must reach a contrast of
// 4.5:1 against every pixel that lies behind the text.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <cmath>
#include <functional>

#include "../common/boarddriver.h"
#include "../common/windowtest.h"
#include "frmoption.h"

using namespace QuorvaneTest;

namespace {

constexpr double LeastContrast = 4.5;

// Relative luminance as WCAG defines it: 0 for black, 1 for white. The alpha byte is not read, so
// the result holds for opaque pixels, which is what grabOf delivers.
double luminance(QRgb colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        // Undoes the sRGB encoding, since the weights below apply to linear light: a straight line
        // close to black, a power curve above it. A channel of 127 is 0.498 encoded but only about
        // 0.212 linear.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour))
           + 0.0722 * channel(qBlue(colour));
}

// The order of the two colours does not matter: the brighter one always goes on top. Equal colours
// give 1, black and white give (1 + 0.05) / (0 + 0.05) = 21.
double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// A dark desktop's palette, as a dark theme hands it to Qt.
QPalette darkPalette()
{
    QPalette dark;
    const QColor window(53, 53, 53), base(35, 35, 35), text(240, 240, 240);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::ButtonText, text);
        dark.setColor(group, QPalette::BrightText, Qt::red);
        dark.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        dark.setColor(group, QPalette::HighlightedText, Qt::black);
        dark.setColor(group, QPalette::Light, window.lighter(150));
        dark.setColor(group, QPalette::Midlight, window.lighter(125));
        dark.setColor(group, QPalette::Mid, window.darker(120));
        dark.setColor(group, QPalette::Dark, window.darker(150));
        dark.setColor(group, QPalette::Shadow, Qt::black);
    }
    // The loop leaves the disabled group out, because its texts are greyed instead of taking the
    // normal text colour.
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
    dark.setColor(QPalette::Disabled, QPalette::Window, window);
    dark.setColor(QPalette::Disabled, QPalette::Button, window);
    dark.setColor(QPalette::Disabled, QPalette::Base, base);
    return dark;
}

// Grabs the control's area out of its window, not the control alone, so whatever the window paints
// behind a see-through control is in the picture. Pixel (0, 0) of the result is the control's top
// left corner.
QImage grabOf(QWidget* window, QWidget* control)
{
    // A new text only schedules a repaint and perhaps a new layout; both must be done before the
    // position is read and the pixels are taken.
    QApplication::processEvents();
    return window->grab(QRect(control->mapTo(window, QPoint(0, 0)), control->size()))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The weakest contrast of the text's ink against the pixels behind the text.
// Only pixels inside `within` (the control's coordinates) count, when given.
void verifyContrast(const QString& what, QWidget* window, QWidget* control,
                    const std::function<void(bool)>& showText, QRect within = QRect())
{
    // A caller that gives no rectangle gets the whole control.
    if (within.isNull())
        within = control->rect();
    showText(true);
    const QImage with = grabOf(window, control);
    showText(false);
    const QImage without = grabOf(window, control);
    // The text goes back before anything can fail, so the next measurement on the same window
    // starts with it shown.
    showText(true);
    QRgb ink = 0;
    double inkContrast = 0;
    QList<QPoint> text;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y) && within.contains(x, y)) {
                text.append(QPoint(x, y));
                const double c = contrast(with.pixel(x, y), without.pixel(x, y));
                // Smoothed edges of a letter are blends of ink and background, with less contrast
                // than the full stroke. The strongest changed pixel is therefore taken for the
                // true text colour.
                if (c > inkContrast) {
                    inkContrast = c;
                    ink = with.pixel(x, y);
                }
            }
    // Text in exactly the background's colour changes no pixel. It is reported here by name, apart
    // from text that is visible but too weak.
    QVERIFY2(!text.isEmpty(), qPrintable(what + QStringLiteral(": no text on the screen")));
    double weakest = inkContrast;
    QRgb behind = 0;
    // The ink is held against every place the text covers, not just the one where it was found,
    // because a background may be a gradient. Black ink on a run from white to grey 127 falls from
    // 21:1 to about 5.2:1 and passes; white ink on that grey reaches only 4.0:1 and fails.
    for (const QPoint& p : text) {
        const double c = contrast(ink, without.pixel(p));
        if (c < weakest) {
            weakest = c;
            behind = without.pixel(p);
        }
    }
    // The mask drops the alpha byte, so each colour prints as six hex digits.
    QVERIFY2(weakest >= LeastContrast,
             qPrintable(QStringLiteral("%1: ink #%2 against #%3 behind it is %4:1")
                            .arg(what)
                            .arg(ink & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                            .arg(behind & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                            .arg(weakest, 0, 'f', 2)));
}

// A template because QLabel and the button classes share no base class that has text() and
// setText().
template <typename W> void verifyText(const QString& what, QWidget* window, W* control)
{
    // Copied before the first grab, since the lambda empties the control and needs the text to
    // restore it.
    const QString text = control->text();
    verifyContrast(what, window, control,
                   [&](bool shown) { control->setText(shown ? text : QString()); });
}

} // namespace

class TestContrast : public QuorvaneTest::WindowTest {
    Q_OBJECT

private slots:
    void cleanup()
    {
        WindowTest::cleanup();
        // The palette belongs to the whole application and would otherwise carry over from a dark
        // row into the next case.
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    void mainWindowTexts_data();
    void mainWindowTexts();
    // Qt Test finds the rows by the function's name plus _data, so sharing the two palettes takes
    // a slot of its own.
    void optionsTexts_data() { mainWindowTexts_data(); }
    void optionsTexts();
};

void TestContrast::mainWindowTexts_data()
{
    QTest::addColumn<QPalette>("palette");
    // The style's own palette, so that the desktop's current theme does not decide what "light"
    // means.
    QTest::newRow("light") << QApplication::style()->standardPalette();
    QTest::newRow("dark") << darkPalette();
}

void TestContrast::mainWindowTexts()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    BoardDriver board;
    QWidget* window = board.win();
    // Both while the board waits between games and during play.
    for (bool playing : {false, true}) {
        if (playing)
            board.inizia();
        const QString state = playing ? QStringLiteral(" (playing)") : QString();
        verifyText(QStringLiteral("Label1") + state, window, board.find<QLabel>("Label1"));
        verifyText(QStringLiteral("Label2") + state, window, board.find<QLabel>("Label2"));
        CommandXP* check = board.check();
        const QString caption = check->caption();
        verifyContrast(QStringLiteral("cmdControlla") + state, window, check,
                       [&](bool shown) { check->setCaption(shown ? caption : QString()); });
        // The menu's title on the bar, against a title of blanks: the item stays on the bar.
        QMenu* partita = board.find<QMenu>(QStringLiteral("b(0)"));
        QMenuBar* bar = board.win()->menuBar();
        // The whole bar is grabbed, but only the title's own item counts. The item's rectangle is
        // worked out before the call, while the full title is still in place, so anything that
        // shifts elsewhere on the bar when the title changes is left out.
        verifyContrast(
            QStringLiteral("b(0)") + state, window, bar,
            [&](bool shown) {
                partita->setTitle(shown ? QStringLiteral("Partita") : QStringLiteral("       "));
            },
            bar->actionGeometry(partita->menuAction()));
    }
}

void TestContrast::optionsTexts()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    BoardDriver board;
    // Declared after the board, so it is destroyed before it.
    frmOption dialog(LibQuorvane::Game(), board.win());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (int i = 0; i < 2; ++i)
        verifyText(indexed("chkOption", i), &dialog,
                   dialog.findChild<QCheckBox*>(indexed("chkOption", i)));
    verifyText(QStringLiteral("Label1"), &dialog, dialog.findChild<QLabel*>("Label1"));
    for (int i = 0; i < 2; ++i)
        verifyText(indexed("cmdOk", i), &dialog,
                   dialog.findChild<QPushButton*>(indexed("cmdOk", i)));
    auto* list = dialog.findChild<QComboBox*>(QStringLiteral("cmbTiri"));
    // The closed list draws only its current entry, so that entry's text is blanked while the
    // selection stays where it is.
    const int current = list->currentIndex();
    const QString entry = list->itemText(current);
    verifyContrast(QStringLiteral("cmbTiri"), &dialog, list,
                   [&](bool shown) { list->setItemText(current, shown ? entry : QString()); });
    dialog.close();
}

QTEST_MAIN(TestContrast)
#include "test_contrast.moc"
