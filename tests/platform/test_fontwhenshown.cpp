// A font given to a widget that has not been shown reaches its text only when it is shown.
#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

#include "fontwhenshown.h"
#include "uifonts.h"

namespace {

// A text field that notes the font it laid its text out in at each font change.
class NotingField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    QList<QFont> heard;

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange)
            heard.append(font());
        QLineEdit::changeEvent(event);
    }
};

QFont courier()
{
    QFont font(QStringLiteral("Courier"));
    font.setPointSizeF(9.75);
    return font;
}

} // namespace

class TestFontWhenShown : public QObject {
    Q_OBJECT

private slots:
    void hiddenFieldHearsOfItsFontOnlyWhenShown();
    void shownFieldHearsAtOnce();
    void laterChangesOfAHiddenFieldAreToldOnceOnShow();
    void shownPlainTextTakesTheFontIntoItsDocument();
    // Last: they load the game's faces into the process, one face each.
    void aGameFaceAskedForDirectlyIsLoadedAtOnce();
    void aGameFaceIsLoadedOnlyWhenItsControlIsFirstShown();
};

void TestFontWhenShown::hiddenFieldHearsOfItsFontOnlyWhenShown()
{
    QWidget window;
    auto* field = new NotingField(&window);
    field->setVisible(false);
    FontWhenShown::apply(field, courier());
    // The widget answers its font at once, as the window's controls are set up...
    QCOMPARE(field->font().family(), QStringLiteral("Courier"));
    QCOMPARE(field->font().pointSizeF(), 9.75);
    // ...but lays out no text in it while it is not shown, even with its window on screen.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(field->heard.isEmpty());
    field->show();
    QCOMPARE(field->heard.size(), 1);
    QCOMPARE(field->heard.first(), courier());
}

void TestFontWhenShown::shownFieldHearsAtOnce()
{
    QWidget window;
    auto* field = new NotingField(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    FontWhenShown::apply(field, courier());
    QCOMPARE(field->heard.size(), 1);
    field->hide();
    field->show();
    QCOMPARE(field->heard.size(), 1); // nothing was held back, so nothing is told again
}

void TestFontWhenShown::laterChangesOfAHiddenFieldAreToldOnceOnShow()
{
    QWidget window;
    auto* field = new NotingField(&window);
    field->setVisible(false);
    FontWhenShown::apply(field, courier());
    QFont bigger = courier();
    bigger.setPointSizeF(14);
    FontWhenShown::apply(field, bigger); // applying twice watches once
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    field->show();
    QCOMPARE(field->heard.size(), 1);
    QCOMPARE(field->heard.first().pointSizeF(), 14.0);
}

void TestFontWhenShown::shownPlainTextTakesTheFontIntoItsDocument()
{
    QWidget window;
    auto* text = new QPlainTextEdit(&window);
    text->setVisible(false);
    const QFont before = text->document()->defaultFont();
    FontWhenShown::apply(text, courier());
    QCOMPARE(text->document()->defaultFont(), before);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    text->show();
    QCOMPARE(text->document()->defaultFont().family(), QStringLiteral("Courier"));
}

namespace {

bool faceLoaded(const char* family)
{
    return QFontDatabase::families().contains(QString::fromLatin1(family));
}

// The game's faces come from Wine's font package where it is installed and let in; elsewhere
// the look-alikes or the system's own faces stand in and there is nothing to load.
bool gameFacesFromWine()
{
    // Where the system has the faces itself (Windows, or the font folder Wine's test runs are
    // given), the game has nothing to load. Asked before the game installs anything.
    static const bool systemHasThem = faceLoaded("Courier") || faceLoaded("MS Sans Serif");
    UiFonts::install();
    return !systemHasThem && faceLoaded("Tahoma");
}

} // namespace

void TestFontWhenShown::aGameFaceAskedForDirectlyIsLoadedAtOnce()
{
    if (!gameFacesFromWine())
        QSKIP("the game's faces are not taken from Wine's fonts here");
    QVERIFY2(!faceLoaded("Courier"), "loaded with Tahoma at start");
    const QFont font = UiFonts::font(QStringLiteral("Courier"), 9.75);
    QVERIFY(faceLoaded("Courier"));
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Courier"));
}

void TestFontWhenShown::aGameFaceIsLoadedOnlyWhenItsControlIsFirstShown()
{
    const QString family = QStringLiteral("MS Sans Serif");
    if (!gameFacesFromWine())
        QSKIP("the game's faces are not taken from Wine's fonts here");
    QVERIFY2(!faceLoaded(qPrintable(family)), "loaded with Tahoma at start");

    QWidget window;
    auto* field = new NotingField(&window);
    field->setVisible(false);
    FontWhenShown::apply(field, UiFonts::fontWithFaceLater(family, 9.75));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!faceLoaded(qPrintable(family))); // its control is still hidden
    field->show();
    QVERIFY(faceLoaded(qPrintable(family)));
    // The text is laid out in the face itself, not in a look-alike.
    QCOMPARE(QFontInfo(field->font()).family(), family);
}

QTEST_MAIN(TestFontWhenShown)
#include "test_fontwhenshown.moc"
