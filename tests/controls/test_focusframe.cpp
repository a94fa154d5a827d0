// The focus frame of every control the board is built of: shown for keyboard focus only.
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

#include "commandxp.h"
#include "focusframe.h"
#include "imagebox.h"
#include "picturebox.h"
#include "symbolart.h"
#include "uifonts.h"
#include "vscrollxp.h"

namespace {

// Checks that the focus frame shows when focus comes by Tab or Shift+Tab and not by mouse, and
// that each pixel it changes stands out from what it covers. Both tests build a window, picture
// the control, move the focus and compare with a later picture, so the first picture must come
// before the focus moves. makeControl supplies plain controls for the first test; placeFace
// dresses boxes as the board has them for the second and borrows makeControl for the button and
// scroll bar.
enum class Control { Button, ScrollBar, Picture, Image };
// How the focus comes and goes, as the test acts it out. The last two start with Tab, so the frame
// is there first and then has to go.
enum class FocusFrom { Tab, Backtab, Mouse, TabThenAway, TabThenMousePress };

QWidget* makeControl(Control kind, QWidget* parent)
{
    switch (kind) {
    case Control::Button: {
        auto* button = new CommandXP(parent);
        button->setCaption(QStringLiteral("C o n t r o l l a"));
        button->setGeometry(10, 40, 200, 25);
        return button;
    }
    case Control::ScrollBar: {
        auto* bar = new VScrollXP(parent);
        bar->setMax(320);
        bar->setLargechange(128);
        bar->setGeometry(10, 40, 17, 200);
        return bar;
    }
    case Control::Picture: {
        auto* box = new PictureBox(parent);
        box->setBorder(true);
        box->setBackColor(QColor(0, 192, 0));
        box->setGeometry(10, 40, 36, 36);
        // Tab stops only at widgets whose policy includes tab focus, so the test sets it here
        // rather than count on the box's default.
        box->setFocusPolicy(Qt::StrongFocus);
        return box;
    }
    case Control::Image: {
        auto* image = new ImageBox(parent);
        QPixmap art(32, 32);
        art.fill(QColor(40, 40, 200));
        image->setPixmap(art);
        image->move(10, 40);
        image->setFocusPolicy(Qt::StrongFocus);
        return image;
    }
    }
    return nullptr;
}

// Contrast ratio of two colours, from their relative luminance.
double contrast(QRgb a, QRgb b)
{
    auto luminance = [](QRgb c) {
        auto channel = [](int v) {
            const double x = v / 255.0;
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    // The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
    // give 1, and white on black gives the highest value: (1 + 0.05) / (0 + 0.05) = 21.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What the screen shows of a widget, in screen pixels, once every update has been painted.
QImage onScreen(QWidget* widget)
{
    QWidget* window = widget->window();
    // repaint() paints at once, where update() would wait for the event loop and the grab could
    // show the old look.
    window->repaint();
    const QPixmap screen = window->screen()->grabWindow(window->winId());
    const qreal ratio = screen.devicePixelRatio();
    // The grab is in device pixels, so the widget's place and size are scaled too: at ratio 1.5 a
    // 36-pixel box at (10, 40) is cut out as 54 pixels at (15, 60).
    const QRect place(widget->mapTo(window, QPoint(0, 0)) * ratio, widget->size() * ratio);
    QImage pixels = screen.toImage().copy(place).convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1.0);
    return pixels;
}

// A control as the board has it: what takes the focus, and what to photograph around it.
struct Placed {
    QWidget* control = nullptr;
    QWidget* shot = nullptr; // the control, or its holder when its background is the holder's
};

enum class Face { Slot, SlotCrossed, Symbol, Button, ScrollBar };

Placed placeFace(Face face, bool framed, const QColor& colour, QWidget* parent)
{
    switch (face) {
    case Face::Slot:
    case Face::SlotCrossed: {
        auto* slot = new PictureBox(parent);
        slot->move(10, 40);
        slot->setAutoSize(true);
        slot->setBorder(framed);
        slot->setPicture(SymbolArt::symbolPicture(0));
        slot->setBackColor(colour);
        slot->setDrawWidth(4);
        if (face == Face::SlotCrossed) { // an exact slot: the red cross reaches its corners
            // The two diagonals of a 32-pixel square. Near the corners the frame then covers red
            // as well as the slot's colour and has to stand out from both.
            slot->line(QPoint(0, 0), QPoint(32, 32), QColor(255, 0, 0));
            slot->line(QPoint(32, 0), QPoint(0, 32), QColor(255, 0, 0));
        }
        slot->setFocusPolicy(Qt::StrongFocus);
        return {slot, slot};
    }
    case Face::Symbol: {
        auto* cell = new PictureBox(parent);
        cell->setGeometry(10, 40, 36, 36);
        cell->setBorder(true);
        cell->setBackColor(colour);
        // Both symbols lie at the same spot, and the later child is stacked above the earlier.
        // Symbol 2 refuses focus, so Tab passes it by and lands on symbol 9.
        for (int k : {2, 9}) { // the picture on top is the one that takes the focus
            auto* symbol = new ImageBox(cell);
            symbol->setPicture(SymbolArt::symbolPicture(k));
            symbol->move(cell->innerRect().topLeft());
            symbol->setFocusPolicy(k == 9 ? Qt::StrongFocus : Qt::NoFocus);
            if (k == 9)
                return {symbol, cell};
        }
        return {};
    }
    case Face::Button:
    case Face::ScrollBar: {
        QWidget* control
            = makeControl(face == Face::Button ? Control::Button : Control::ScrollBar, parent);
        return {control, control};
    }
    }
    return {};
}

} // namespace

// These let the enums serve as columns of a test's data table. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(Control)
Q_DECLARE_METATYPE(Face)
Q_DECLARE_METATYPE(FocusFrom)

class TestFocusFrame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UiFonts::install(); }
    void onlyForKeyboardFocus_data();
    void onlyForKeyboardFocus();
    void standsOutFromAllItLiesOn_data();
    void standsOutFromAllItLiesOn();
};

// Five rows for each of the four controls. framed is the expected answer: true where the keyboard
// brought the focus and left it on the control.
void TestFocusFrame::onlyForKeyboardFocus_data()
{
    QTest::addColumn<Control>("kind");
    QTest::addColumn<FocusFrom>("from");
    QTest::addColumn<bool>("framed");
    const std::pair<const char*, Control> controls[] = {{"button", Control::Button},
                                                        {"scroll bar", Control::ScrollBar},
                                                        {"picture box", Control::Picture},
                                                        {"image box", Control::Image}};
    for (const auto& [name, kind] : controls) {
        QTest::addRow("%s, tab", name) << kind << FocusFrom::Tab << true;
        QTest::addRow("%s, shift+tab", name) << kind << FocusFrom::Backtab << true;
        QTest::addRow("%s, mouse", name) << kind << FocusFrom::Mouse << false;
        QTest::addRow("%s, tab then away", name) << kind << FocusFrom::TabThenAway << false;
        QTest::addRow("%s, tab then mouse", name) << kind << FocusFrom::TabThenMousePress << false;
    }
}

// Asks for the frame in two ways, through FocusFrame::shown and by comparing pictures, so a frame
// that is reported but not painted fails, and so does the reverse.
void TestFocusFrame::onlyForKeyboardFocus()
{
    QFETCH(Control, kind);
    QFETCH(FocusFrom, from);
    QFETCH(bool, framed);
    // The control between two plain buttons, so Tab and Shift+Tab both land on it.
    QWidget window;
    window.resize(260, 280);
    // Tab order follows the order of creation, not the geometry: this button, the control, then
    // the other button.
    auto* before = new QPushButton(QStringLiteral("a"), &window);
    before->setGeometry(10, 5, 40, 25);
    QWidget* control = makeControl(kind, &window);
    auto* after = new QPushButton(QStringLiteral("b"), &window);
    after->setGeometry(10, 250, 40, 25);
    window.show();
    window.activateWindow();
    // A widget has the focus only while its window is active, so the focus and key steps below
    // must wait for this.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QImage plain = control->grab().toImage();

    switch (from) {
    case FocusFrom::Tab:
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        break;
    case FocusFrom::Backtab:
        after->setFocus();
        QTest::keyClick(after, Qt::Key_Backtab);
        break;
    // Gives the focus with the mouse as its reason but sends no press, so the look can change
    // through the focus alone.
    case FocusFrom::Mouse: control->setFocus(Qt::MouseFocusReason); break;
    case FocusFrom::TabThenMousePress:
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        // The frame must be there first, or its absence after the press would prove nothing.
        QVERIFY(FocusFrame::shown(*control));
        QTest::mousePress(control, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(FocusFrame::shown(*control), false);
        return; // the press itself may change the look (a scroll bar pages)
    case FocusFrom::TabThenAway:
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(control->hasFocus());
        QTest::keyClick(control, Qt::Key_Tab);
        QVERIFY(after->hasFocus());
        break;
    }
    QCOMPARE(control->hasFocus(), from != FocusFrom::TabThenAway);
    QCOMPARE(FocusFrame::shown(*control), framed);
    const QImage shown = control->grab().toImage();
    QCOMPARE(shown != plain, framed);
}

// Here framed is the slot's own border, not the focus frame. Four colours with and without it give
// eight rows, and four single faces follow.
void TestFocusFrame::standsOutFromAllItLiesOn_data()
{
    QTest::addColumn<Face>("face");
    QTest::addColumn<bool>("framed");
    QTest::addColumn<QColor>("colour");
    const std::pair<const char*, QColor> slotColours[] = {{"start green", QColor(0, 192, 0)},
                                                          {"exact green", QColor(0, 255, 0)},
                                                          {"orange", QColor(255, 128, 0)},
                                                          {"black", QColor(0, 0, 0)}};
    for (const auto& [name, colour] : slotColours) {
        QTest::addRow("selected slot, %s", name) << Face::Slot << false << colour;
        QTest::addRow("framed slot, %s", name) << Face::Slot << true << colour;
    }
    QTest::addRow("selected slot, crossed") << Face::SlotCrossed << false << QColor(0, 255, 0);
    QTest::addRow("palette picture, brown") << Face::Symbol << true << QColor(192, 64, 0);
    QTest::addRow("check button") << Face::Button << false << QColor();
    QTest::addRow("scroll bar") << Face::ScrollBar << false << QColor();
}

// Every pixel the frame changes must differ from the pixel it covers by at least 3:1, and on
// a box the frame runs round all four edges.
void TestFocusFrame::standsOutFromAllItLiesOn()
{
    QFETCH(Face, face);
    QFETCH(bool, framed);
    QFETCH(QColor, colour);
    QWidget window;
    window.resize(260, 280);
    auto* before = new QPushButton(QStringLiteral("a"), &window);
    before->setGeometry(10, 5, 40, 25);
    const Placed placed = placeFace(face, framed, colour, &window);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QImage plain = onScreen(placed.shot);
    // This button ends at y 30 and the photographed widget starts at 40, so the button's own focus
    // look is not counted as a change.
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(placed.control->hasFocus());
    const QImage shown = onScreen(placed.shot);
    QCOMPARE(shown.size(), plain.size());

    QRect changed;
    double weakest = 21;
    QPoint weakestAt;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == plain.pixel(x, y))
                continue;
            changed |= QRect(x, y, 1, 1);
            const double c = contrast(shown.pixel(x, y), plain.pixel(x, y));
            if (c < weakest) {
                weakest = c;
                weakestAt = QPoint(x, y);
            }
        }
    // Must come before the contrast check: with no changed pixel, weakest would still be 21 and
    // that check would pass.
    QVERIFY2(!changed.isEmpty(), "no frame shows");
    // On a black slot, for example, a frame pixel needs a luminance of at least 0.10, as (0.10 +
    // 0.05) / 0.05 = 3.
    QVERIFY2(weakest >= 3.0, qPrintable(QStringLiteral("at %1,%2 the frame is %3 on %4, %5:1")
                                            .arg(weakestAt.x())
                                            .arg(weakestAt.y())
                                            .arg(QColor(shown.pixel(weakestAt)).name(),
                                                 QColor(plain.pixel(weakestAt)).name())
                                            .arg(weakest, 0, 'f', 2)));
    if (face != Face::Button && face != Face::ScrollBar) {
        // The control's rectangle is mapped into the shot because a symbol sits inside its
        // photographed cell. changed is the bounding box of all differing pixels, so equality
        // means that they reach all four edges and that none lies outside the control.
        const qreal ratio = placed.control->devicePixelRatioF();
        const QRect control(placed.control->mapTo(placed.shot, QPoint(0, 0)) * ratio,
                            placed.control->size() * ratio);
        QCOMPARE(changed, control);
    }
}

QTEST_MAIN(TestFocusFrame)
#include "test_focusframe.moc"
