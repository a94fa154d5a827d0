// Every caption the player sees fits inside its control, with the faces this machine resolves.
// CTest runs it twice, with Wine's fonts and with fontconfig leaving them out, both on a screen
// of 192 dpi with display scaling off, where points would double but the layout does not.
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>

#include "../common/boarddriver.h"
#include "../common/windowtest.h"
#include "frmoption.h"
#include "uifonts.h"

using namespace QuorvaneTest;

namespace {

// The check button leaves this much room on either side of its caption.
constexpr int ButtonPadding = 8;

struct Need {
    QString text;
    QSize size; // what the text takes in the control's font
    QRect room; // where the control draws it
    QString face;
    int pixels; // the size the control draws it at
};

Need need(const QWidget* widget, const QString& text, QRect room)
{
    const QFontMetrics metrics = widget->fontMetrics();
    return {text, QSize(metrics.horizontalAdvance(text), metrics.height()), room,
            QFontInfo(widget->font()).family(), QFontInfo(widget->font()).pixelSize()};
}

// Tahoma itself, or the face that keeps its widths: the captions keep their designed sizes.
bool designedLook(const QString& face)
{
    return face == QStringLiteral("Tahoma") || face == QStringLiteral("Liberation Sans");
}

void verifyFits(const QString& control, const Need& n)
{
    qInfo("%s \"%s\" in %s %d px: needs %d x %d px, has %d x %d", qPrintable(control),
          qPrintable(n.text), qPrintable(n.face), n.pixels, n.size.width(), n.size.height(),
          n.room.width(), n.room.height());
    QVERIFY2(n.size.width() <= n.room.width() && n.size.height() <= n.room.height(),
             qPrintable(QStringLiteral("%1: \"%2\" in %3 needs %4 x %5 px, the control has %6 x %7")
                            .arg(control, n.text, n.face)
                            .arg(n.size.width())
                            .arg(n.size.height())
                            .arg(n.room.width())
                            .arg(n.room.height())));
}

} // namespace

class TestCaptions : public QuorvaneTest::WindowTest {
    Q_OBJECT

private slots:
    void initTestCase();

    void mainWindowCaptionsFit();
    void optionsCaptionsFit();
    void facesClosestInMetrics();
};

void TestCaptions::initTestCase()
{
    WindowTest::initTestCase();
    qInfo("font resolution %.0f dpi, Tahoma resolves to %s",
          QGuiApplication::primaryScreen()->logicalDotsPerInchY(),
          qPrintable(QFontInfo(UiFonts::font(QStringLiteral("Tahoma"), 8.25)).family()));
}

void TestCaptions::mainWindowCaptionsFit()
{
    BoardDriver board;
    for (const char* name : {"Label1", "Label2"}) {
        auto* label = board.find<QLabel>(QString::fromLatin1(name));
        verifyFits(QString::fromLatin1(name), need(label, label->text(), label->contentsRect()));
    }
    CommandXP* check = board.check();
    const QRect captionRoom = check->rect().adjusted(ButtonPadding, 0, -ButtonPadding, 0);
    // The longest caption it ever shows: the most checks a game allows.
    for (const QString& caption :
         {QStringLiteral("C o n t r o l l a"), QStringLiteral("C o n t r o l l a : 30")})
        verifyFits(QStringLiteral("cmdControlla"), need(check, caption, captionRoom));

    auto* bar = board.win()->menuBar();
    QMenu* partita = board.find<QMenu>(QStringLiteral("b(0)"));
    const QRect item = bar->actionGeometry(partita->menuAction());
    QVERIFY2(bar->rect().contains(item), "the menu title lies outside the menu bar");
    verifyFits(QStringLiteral("b(0)"), need(bar, partita->title(), item));
}

void TestCaptions::optionsCaptionsFit()
{
    BoardDriver board;
    frmOption dialog(LibQuorvane::Game(), board.win());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (int i = 0; i < 2; ++i) {
        auto* box = dialog.findChild<QCheckBox*>(indexed("chkOption", i));
        QVERIFY(box);
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        verifyFits(indexed("chkOption", i), need(box, box->text(), room));
    }
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("Label1"));
    QVERIFY(label);
    verifyFits(QStringLiteral("Label1"), need(label, label->text(), label->contentsRect()));

    auto* list = dialog.findChild<QComboBox*>(QStringLiteral("cmbTiri"));
    QVERIFY(list);
    QStyleOptionComboBox listOption;
    listOption.initFrom(list);
    listOption.editable = false;
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &listOption,
                                                      QStyle::SC_ComboBoxEditField, list);
    for (int k = 0; k < list->count(); ++k)
        verifyFits(QStringLiteral("cmbTiri"), need(list, list->itemText(k), field));

    for (int i = 0; i < 2; ++i) {
        auto* button = dialog.findChild<QPushButton*>(indexed("cmdOk", i));
        QVERIFY(button);
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        verifyFits(indexed("cmdOk", i),
                   need(button, button->text(), button->rect().adjusted(margin, 0, -margin, 0)));
    }
    dialog.close();
}

void TestCaptions::facesClosestInMetrics()
{
    // Where Wine's Tahoma is missing, Liberation Sans (Tahoma's widths, near enough) comes
    // before DejaVu Sans, which runs some 16% wider.
    const QString face = QFontInfo(UiFonts::font(QStringLiteral("Tahoma"), 8.25)).family();
    if (QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        QVERIFY2(face == QStringLiteral("Tahoma") || face == QStringLiteral("Liberation Sans"),
                 qPrintable(QStringLiteral("Tahoma resolves to %1").arg(face)));
    // The designed pixel size, 8.25 points at 96 dpi being 11 px, wherever a caption fits in
    // it: always with Tahoma and its look-alike Liberation Sans, and for the short "Oggetti" in
    // every face. A wider face draws a longer caption at the largest size at which it fits.
    BoardDriver board;
    QCOMPARE(QFontInfo(board.find<QLabel>(QStringLiteral("Label2"))->font()).pixelSize(), 11);
    auto* title = board.find<QLabel>(QStringLiteral("Label1"));
    const int pixels = QFontInfo(title->font()).pixelSize();
    if (designedLook(face)) {
        QCOMPARE(pixels, 11);
    } else if (pixels < 11) {
        QFont larger = title->font();
        larger.setPixelSize(pixels + 1);
        QVERIFY2(QFontMetrics(larger, title).horizontalAdvance(title->text())
                     > title->contentsRect().width(),
                 qPrintable(QStringLiteral("\"%1\" drawn at %2 px, though %3 px fit")
                                .arg(title->text())
                                .arg(pixels)
                                .arg(pixels + 1)));
    }
    QCOMPARE(QFontInfo(board.check()->font()).pixelSize(), 12);
}

QTEST_MAIN(TestCaptions)
#include "test_captions.moc"
