// The skinned push button: one Click per click, none when switched off, caption, hover and looks.
#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "../common/pixels.h"
#include "commandxp.h"
#include "skinshots.h"
#include "uifonts.h"

using QuorvaneTest::countColour;

namespace {

// Packed colours keep red in the lowest byte, then green, then blue: 12648384 is 192 + 255 * 256 +
// 192 * 65536, and 49152 is 192 * 256, green alone.
constexpr qint32 Black = 0;
constexpr qint32 HoverGreen = 12648384; // RGB(192,255,192)
constexpr qint32 FaceGreen = 49152;     // RGB(0,192,0)
const QColor HoverGreenColour(192, 255, 192);

// Hands the enter event straight to the widget, so hovering does not depend on where the real
// mouse pointer is. sendEvent returns once the event is handled, so the caller can check the
// result on its next line.
void sendEnter(QWidget* w)
{
    const QPointF inside(w->width() / 2.0, w->height() / 2.0);
    QEnterEvent enter(inside, inside, w->mapToGlobal(inside));
    QApplication::sendEvent(w, &enter);
}

// Notes, for each paint of a button, whether it was drawn pressed and with which caption.
class PaintLog : public QObject {
public:
    // Create the log after pending paints have run, or the first showing of the button is counted
    // too. It must not outlive the button, which it reads through a plain pointer.
    explicit PaintLog(CommandXP* button) : button_(button) { button->installEventFilter(this); }
    // Both lists grow by one entry per paint event, so the same index in each describes the same
    // paint.
    QList<bool> paintedDown;
    QStringList captions;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A filter runs before the button's own paint handler, so these are the state and caption
        // the paint is about to use.
        if (event->type() == QEvent::Paint) {
            paintedDown.append(button_->isDown());
            captions.append(button_->caption());
        }
        // False passes the event on; true would swallow the paint and leave the button undrawn.
        return false;
    }

private:
    CommandXP* button_;
};

void sendLeave(QWidget* w)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so every case
// starts with a new board and button, and no switched-off state or changed caption carries over.
// Tests look at the button in two ways: grab() renders it on demand for comparing pixels, while
// PaintLog counts the paints that the event loop delivers.
class TestCommandXP : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void clickRaisesClickOnce_data();
    void clickRaisesClickOnce();
    void disabledBoardReleasesButtonWhenEnabledAgain();
    void propertiesRoundTrip();
    void captionShowsAtOnce();
    void quickClickPaintsOnceWithItsNewCaption();
    void heldPressShowsThePressedFace();
    void hoverColoursTheCaption();
    void noHoverInsideDisabledBoard();
    void pressedAndDisabledLookDifferent();
    void accessibleAsButtonNamedByCaption();

private:
    // Owns the button through Qt's parent link; button_ is only a shortcut to that child.
    std::unique_ptr<QWidget> board_;
    CommandXP* button_ = nullptr;
};

void TestCommandXP::initTestCase()
{
    // Runs once before the first init(), which already asks UiFonts for a font.
    UiFonts::install();
}

// The check button as the game window sets it up.
void TestCommandXP::init()
{
    board_ = std::make_unique<QWidget>();
    // 449 is the button's 433 columns with 8 on either side.
    board_->resize(449, 60);
    button_ = new CommandXP(board_.get());
    button_->setGeometry(8, 8, 433, 25);
    button_->setFont(UiFonts::font(QStringLiteral("Tahoma"), 9, true));
    button_->setFacecolor(FaceGreen);
    button_->setForecolor(Black);
    // The hover colour differs from both face and caption colour, so finding it in a picture tells
    // that the caption is hot.
    button_->setForehover(HoverGreen);
    button_->setCaption(QStringLiteral("C o n t r o l l a"));
    // show() does not wait for the window to appear; tests that count paints wait for exposure
    // themselves.
    board_->show();
}

void TestCommandXP::cleanup()
{
    // Deleting the board deletes the button with it, so the pointer is cleared straight after and
    // cannot be left dangling.
    board_.reset();
    button_ = nullptr;
}

// Picks the branch of clickRaisesClickOnce() that a data row runs.
enum class Gesture {
    Click,
    Space,
    ReleaseOutside,
    ClickSelfDisabled,
    ClickBoardDisabled,
    RightClick
};

void TestCommandXP::clickRaisesClickOnce_data()
{
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<int>("clicks");
    QTest::newRow("left click") << Gesture::Click << 1;
    QTest::newRow("space key") << Gesture::Space << 1;
    // Zero clicks expected: sliding off before the release is how a user takes a press back.
    QTest::newRow("press, slide off, release") << Gesture::ReleaseOutside << 0;
    QTest::newRow("right click") << Gesture::RightClick << 0;
    QTest::newRow("button switched off") << Gesture::ClickSelfDisabled << 0;
    QTest::newRow("board switched off") << Gesture::ClickBoardDisabled << 0;
}

void TestCommandXP::clickRaisesClickOnce()
{
    QFETCH(Gesture, gesture);
    QFETCH(int, clicks);
    // The spy has to be connected before the gesture, since it records only signals sent after it
    // exists.
    QSignalSpy spy(button_, &CommandXP::Click);
    switch (gesture) {
    case Gesture::Click: QTest::mouseClick(button_, Qt::LeftButton); break;
    case Gesture::Space: QTest::keyClick(button_, Qt::Key_Space); break;
    case Gesture::ReleaseOutside:
        QTest::mousePress(button_, Qt::LeftButton);
        // The point is in the button's own coordinates: row 60 lies below its 25 rows, so the
        // release lands outside.
        QTest::mouseMove(button_, QPoint(200, 60));
        QTest::mouseRelease(button_, Qt::LeftButton, {}, QPoint(200, 60));
        break;
    case Gesture::RightClick: QTest::mouseClick(button_, Qt::RightButton); break;
    case Gesture::ClickSelfDisabled:
        // Mouse and keyboard are both tried, and the expected 0 covers their sum, so either one
        // getting through fails the row.
        button_->setEnabled(false);
        QTest::mouseClick(button_, Qt::LeftButton);
        QTest::keyClick(button_, Qt::Key_Space);
        break;
    case Gesture::ClickBoardDisabled:
        // Switching off the parent disables the button without marking it as switched off by
        // itself, a different route from the case above.
        board_->setEnabled(false);
        QTest::mouseClick(button_, Qt::LeftButton);
        QTest::keyClick(button_, Qt::Key_Space);
        break;
    }
    QCOMPARE(spy.count(), clicks);
}

void TestCommandXP::disabledBoardReleasesButtonWhenEnabledAgain()
{
    // One spy counts across the whole test: 0 while the board is off, then exactly 2. A click held
    // back and delivered late would make it 3, a swallowed one 1.
    QSignalSpy spy(button_, &CommandXP::Click);
    board_->setEnabled(false);
    QTest::mouseClick(button_, Qt::LeftButton);
    QCOMPARE(spy.count(), 0);
    board_->setEnabled(true);
    QTest::mouseClick(button_, Qt::LeftButton);
    QTest::mouseClick(button_, Qt::LeftButton);
    QCOMPARE(spy.count(), 2);
}

void TestCommandXP::propertiesRoundTrip()
{
    // The hidden second button: a system colour as its caption colour, the face left unset.
    CommandXP other(board_.get());
    // -2147483642 is -2147483648 + 6: the top bit marks a system colour and 6 is its number. The
    // getter must give back this number, not the colour it stands for. The local button is
    // destroyed when the function ends, before cleanup() deletes its parent, so it is not deleted
    // twice.
    other.setForecolor(-2147483642);
    other.setForehover(0);
    QCOMPARE(other.forecolor(), qint32(-2147483642));
    QCOMPARE(other.forehover(), qint32(0));
    QCOMPARE(other.facecolor(), sysColor(15));
    QCOMPARE(other.caption(), QString());

    // From here the values go through Qt's property system by name. setProperty() returns true
    // only for a declared property, so the check fails if the declaration is lost.
    QCOMPARE(button_->property("caption").toString(), QStringLiteral("C o n t r o l l a"));
    QCOMPARE(button_->property("facecolor").toInt(), FaceGreen);
    QVERIFY(button_->setProperty("forehover", 255));
    QCOMPARE(button_->forehover(), qint32(255));
}

void TestCommandXP::captionShowsAtOnce()
{
    // grab() renders the button at the time of the call, so no event loop has to run between
    // setting a caption and comparing pictures.
    const QImage before = button_->grab().toImage();
    saveSkinShot(*button_, QStringLiteral("commandxp-check"));

    button_->setCaption(QStringLiteral("C o n t r o l l a : 5"));
    QCOMPARE(button_->text(), QStringLiteral("C o n t r o l l a : 5"));
    const QImage five = button_->grab().toImage();
    QVERIFY(five != before);

    // This caption differs from the last in one character, so a stale picture kept from ": 5"
    // would be caught.
    button_->setCaption(QStringLiteral("C o n t r o l l a : 4"));
    const QImage four = button_->grab().toImage();
    QVERIFY(four != five);
    saveSkinShot(*button_, QStringLiteral("commandxp-check-caption"));
}

// A press with its release already waiting (a touchpad tap) reaches the screen in one paint,
// the caption the click set included.
void TestCommandXP::quickClickPaintsOnceWithItsNewCaption()
{
    // Paint events reach only an exposed window; without the wait the log could stay empty or
    // catch the first showing.
    QVERIFY(QTest::qWaitForWindowExposed(board_.get()));
    connect(button_, &CommandXP::Click, button_,
            [this] { button_->setCaption(QStringLiteral("C o n t r o l l a : 4")); });
    QCoreApplication::processEvents();
    PaintLog log(button_);

    QTest::mousePress(button_, Qt::LeftButton);
    QTest::mouseRelease(button_, Qt::LeftButton);
    // No events have been processed since the press, so an entry here would mean the button
    // painted at once instead of asking for a paint.
    QCOMPARE(log.paintedDown, QList<bool>());
    QTRY_COMPARE(log.paintedDown, QList<bool>{false});
    // A further round of events gives a second, late paint the chance to show up in the log.
    QCoreApplication::processEvents();
    QCOMPARE(log.paintedDown, QList<bool>{false});
    QCOMPARE(log.captions, QStringList{QStringLiteral("C o n t r o l l a : 4")});
}

// Held down, the button shows its pressed face until the release.
void TestCommandXP::heldPressShowsThePressedFace()
{
    QVERIFY(QTest::qWaitForWindowExposed(board_.get()));
    QCoreApplication::processEvents();
    PaintLog log(button_);

    QTest::mousePress(button_, Qt::LeftButton);
    // The retrying compare runs the event loop while the button is still down, which lets the
    // pressed paint through before the release.
    QTRY_COMPARE(log.paintedDown, QList<bool>{true});
    QTest::mouseRelease(button_, Qt::LeftButton);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QTRY_COMPARE(log.paintedDown, (QList<bool>{true, false}));
}

void TestCommandXP::hoverColoursTheCaption()
{
    const QImage rest = button_->grab().toImage();
    // Counting none at rest makes the later count meaningful, just as more than 20 black pixels
    // prove there is a caption to recolour.
    QCOMPARE(countColour(rest, HoverGreenColour), 0);
    const int blackAtRest = countColour(rest, Qt::black);
    QVERIFY(blackAtRest > 20);

    sendEnter(button_);
    QVERIFY(button_->isHovered());
    const QImage hot = button_->grab().toImage();
    saveSkinShot(*button_, QStringLiteral("commandxp-check-hover"));
    QVERIFY(countColour(hot, HoverGreenColour) > 20);
    // No black may remain, so the whole caption must have changed colour, not a part of it.
    QCOMPARE(countColour(hot, Qt::black), 0);

    sendLeave(button_);
    QVERIFY(!button_->isHovered());
    QCOMPARE(button_->grab().toImage(), rest);
}

void TestCommandXP::noHoverInsideDisabledBoard()
{
    const QImage rest = button_->grab().toImage();
    board_->setEnabled(false);
    // The event still reaches the button directly; it is the button that must refuse to turn hot
    // while its board is off.
    sendEnter(button_);
    QVERIFY(!button_->isHovered());
    // A board switched off between games keeps the button's colours.
    QCOMPARE(button_->grab().toImage(), rest);
}

void TestCommandXP::pressedAndDisabledLookDifferent()
{
    const QImage rest = button_->grab().toImage();
    QTest::mousePress(button_, Qt::LeftButton);
    QVERIFY(button_->isDown());
    const QImage pressed = button_->grab().toImage();
    saveSkinShot(*button_, QStringLiteral("commandxp-check-pressed"));
    // The release puts the button up again, so the disabled picture below is not also a pressed
    // one.
    QTest::mouseRelease(button_, Qt::LeftButton);
    QVERIFY(pressed != rest);

    button_->setEnabled(false);
    const QImage off = button_->grab().toImage();
    saveSkinShot(*button_, QStringLiteral("commandxp-check-disabled"));
    // Greyed: the face keeps no green.
    const QColor face = off.pixelColor(30, 18);
    // Grey means nearly equal channels, here less than 8 apart.
    QVERIFY2(qAbs(face.red() - face.green()) < 8 && qAbs(face.green() - face.blue()) < 8,
             qPrintable(face.name()));
    // The same pixel is read from the resting picture to prove it lies on green; otherwise a grey
    // result would say nothing.
    const QColor green = rest.pixelColor(30, 18);
    QVERIFY(green.green() > green.red() + 60);

    // Only saves a picture to look at; nothing is checked on this button.
    CommandXP plain(board_.get());
    plain.setGeometry(0, 0, 105, 25);
    plain.setForecolor(-2147483642);
    plain.setForehover(0);
    plain.setFont(UiFonts::font(QStringLiteral("MS Sans Serif"), 8.25));
    plain.setCaption(QStringLiteral("Option"));
    saveSkinShot(plain, QStringLiteral("commandxp-plain"));
}

void TestCommandXP::accessibleAsButtonNamedByCaption()
{
    button_->setCaption(QStringLiteral("C o n t r o l l a : 3"));
    // Qt keeps ownership of the interface, so the test does not delete it.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button_);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("C o n t r o l l a : 3"));
    QVERIFY(iface->actionInterface());
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in this source
// file, not in a header.
QTEST_MAIN(TestCommandXP)
#include "test_commandxp.moc"
