// The skinned panel: paints its skin over its whole surface, holds children at exact pixels, lets
// transparent labels show it through.
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <array>
#include <memory>

#include "../common/pixels.h"
#include "commandxp.h"
#include "skinshots.h"
#include "tevpanelxp.h"
#include "uifonts.h"
#include "vscrollxp.h"

using QuorvaneTest::between;
using QuorvaneTest::countColour;

namespace {

// The colours of one skin as the game window gives them.
struct Skin {
    int styleskin;
    qint32 headdark, headlight, boxdark, boxlight, bordercolor;
};
constexpr Skin PaletteSkin{10, 11446008, 14078715, 192, 12632319, 10985207};
constexpr Skin GreenSkin{5, 11651986, 14214600, 32768, 12648384, 11191944};
constexpr qint32 RedHover = 255;
const QColor BoardBackground(212, 208, 200); // a button face, behind the panels

void applySkin(TevPanelXP& panel, const Skin& skin)
{
    panel.setStyleskin(skin.styleskin);
    panel.setHeadheight(0);
    panel.setCaption(QString());
    panel.setForeovercol(RedHover);
    panel.setHeaddark(skin.headdark);
    panel.setHeadlight(skin.headlight);
    panel.setBoxdark(skin.boxdark);
    panel.setBoxlight(skin.boxlight);
    panel.setBordercolor(skin.bordercolor);
    panel.setFont(UiFonts::font(QStringLiteral("Tahoma"), 8.25, true));
}

} // namespace

Q_DECLARE_METATYPE(Skin)

class TestTevPanelXP : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void paintsItsSkin_data();
    void paintsItsSkin();
    void skinsLookDifferent();
    void headerBandOnlyWithCaptionAndHeight();
    void captionTakesHoverColour();
    void childSitsAtExactPixels();
    void transparentLabelShowsThePanel();
    void coveredPanelShowsItsOwnPixels_data();
    void coveredPanelShowsItsOwnPixels();
    void boardShot();

private:
    std::unique_ptr<QWidget> board_;
    TevPanelXP* panel_ = nullptr;
};

void TestTevPanelXP::initTestCase()
{
    UiFonts::install();
}

void TestTevPanelXP::init()
{
    board_ = std::make_unique<QWidget>();
    board_->resize(449, 545);
    QPalette palette = board_->palette();
    palette.setColor(QPalette::Window, BoardBackground);
    board_->setPalette(palette);
    board_->setAutoFillBackground(true);
    panel_ = new TevPanelXP(board_.get());
    panel_->setGeometry(8, 8, 433, 65);
    applySkin(*panel_, PaletteSkin);
    board_->show();
}

void TestTevPanelXP::cleanup()
{
    board_.reset();
    panel_ = nullptr;
}

void TestTevPanelXP::paintsItsSkin_data()
{
    QTest::addColumn<Skin>("skin");
    QTest::newRow("palette panel, skin 10") << PaletteSkin;
    QTest::newRow("green panels, skin 5") << GreenSkin;
}

void TestTevPanelXP::paintsItsSkin()
{
    QFETCH(Skin, skin);
    applySkin(*panel_, skin);
    QCOMPARE(panel_->styleskin(), skin.styleskin);
    QCOMPARE(panel_->property("boxlight").toInt(), skin.boxlight);
    const QImage image = panel_->grab().toImage();
    saveSkinShot(*panel_, QStringLiteral("tevpanelxp-skin%1").arg(skin.styleskin));

    const QColor light = oleColor(skin.headlight);
    const QColor box = oleColor(skin.boxlight);
    // The middle of the body lies between the head's light colour and the box colour.
    const QColor middle = image.pixelColor(216, 32);
    QVERIFY2(between(middle, light, box), qPrintable(middle.name()));
    // Every row is painted, the top edge too (where the title labels stand) and the bottom.
    for (int y : {0, 1, 8, 16, 48, 63, 64}) {
        const QColor c = image.pixelColor(216, y);
        QVERIFY2(c != BoardBackground, qPrintable(QStringLiteral("row %1").arg(y)));
    }
    // The outline is the border colour, shaded at most towards the head's dark colour.
    const QColor edge = image.pixelColor(216, 0);
    QVERIFY2(between(edge, oleColor(skin.bordercolor), oleColor(skin.headdark)),
             qPrintable(edge.name()));
    QVERIFY(between(image.pixelColor(0, 32), oleColor(skin.bordercolor), oleColor(skin.headdark)));
    // Only the rounded corner's very tip shows the board behind.
    QCOMPARE(image.pixelColor(0, 0), BoardBackground);
}

void TestTevPanelXP::skinsLookDifferent()
{
    applySkin(*panel_, GreenSkin);
    const QImage soft = panel_->grab().toImage();
    panel_->setStyleskin(PaletteSkin.styleskin);
    QVERIFY(panel_->grab().toImage() != soft);
}

void TestTevPanelXP::headerBandOnlyWithCaptionAndHeight()
{
    applySkin(*panel_, GreenSkin);
    const QImage plain = panel_->grab().toImage();

    panel_->setHeadheight(20);
    QVERIFY(!panel_->hasHeader());
    QCOMPARE(panel_->grab().toImage(), plain);

    panel_->setHeadheight(0);
    panel_->setCaption(QStringLiteral("Storia"));
    QVERIFY(!panel_->hasHeader());
    QCOMPARE(panel_->grab().toImage(), plain);

    panel_->setHeadheight(20);
    QVERIFY(panel_->hasHeader());
    const QImage headed = panel_->grab().toImage();
    saveSkinShot(*panel_, QStringLiteral("tevpanelxp-header"));
    // The band runs from the head's dark colour to its light one; below it the body is unchanged.
    const QColor band = headed.pixelColor(300, 4);
    QVERIFY2(between(band, oleColor(GreenSkin.headdark), oleColor(GreenSkin.headlight)),
             qPrintable(band.name()));
    QVERIFY(headed.pixelColor(300, 4) != plain.pixelColor(300, 4));
    QCOMPARE(headed.pixelColor(300, 40), plain.pixelColor(300, 40));
    QVERIFY(headed.copy(0, 0, 100, 20) != plain.copy(0, 0, 100, 20)); // the caption
}

void TestTevPanelXP::captionTakesHoverColour()
{
    panel_->setCaption(QStringLiteral("Oggetti"));
    panel_->setHeadheight(18);
    const QColor red(255, 0, 0);
    QCOMPARE(countColour(panel_->grab().toImage(), red), 0);

    const QPointF inside(50, 30);
    QEnterEvent enter(inside, inside, panel_->mapToGlobal(inside));
    QApplication::sendEvent(panel_, &enter);
    QVERIFY(panel_->isHovered());
    QVERIFY(countColour(panel_->grab().toImage(), red) > 10);

    // A switched-off board shows no hover.
    board_->setEnabled(false);
    QVERIFY(!panel_->isHovered());
    QCOMPARE(countColour(panel_->grab().toImage(), red), 0);
}

void TestTevPanelXP::childSitsAtExactPixels()
{
    const QColor cell(192, 64, 0);
    auto* child = new QWidget(panel_);
    child->setGeometry(16, 16, 36, 36);
    QPalette palette = child->palette();
    palette.setColor(QPalette::Window, cell);
    child->setPalette(palette);
    child->setAutoFillBackground(true);
    child->show();

    QCOMPARE(panel_->contentsRect(), panel_->rect());
    QCOMPARE(child->mapTo(panel_, QPoint(0, 0)), QPoint(16, 16));
    const QImage image = panel_->grab().toImage();
    QCOMPARE(image.pixelColor(16, 16), cell);
    QCOMPARE(image.pixelColor(51, 51), cell);
    QVERIFY(image.pixelColor(15, 16) != cell);
    QVERIFY(image.pixelColor(16, 15) != cell);
    QVERIFY(image.pixelColor(52, 51) != cell);
    QVERIFY(image.pixelColor(51, 52) != cell);
}

void TestTevPanelXP::transparentLabelShowsThePanel()
{
    const QImage bare = panel_->grab().toImage();

    auto* label = new QLabel(QStringLiteral("Oggetti"), panel_);
    label->setGeometry(176, 0, 73, 17);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(UiFonts::font(QStringLiteral("Tahoma"), 8.25));
    label->show();
    const QImage titled = panel_->grab().toImage();
    saveSkinShot(*panel_, QStringLiteral("tevpanelxp-title"));

    // Where the text is not, the label's pixels are the panel's own.
    const QRect labelRect = label->geometry();
    const QRect textRect = QFontMetrics(label->font())
                               .boundingRect(labelRect, Qt::AlignCenter, label->text())
                               .adjusted(-2, -2, 2, 2);
    int textPixels = 0;
    for (int y = labelRect.top(); y <= labelRect.bottom(); ++y)
        for (int x = labelRect.left(); x <= labelRect.right(); ++x) {
            if (textRect.contains(x, y))
                textPixels += titled.pixel(x, y) != bare.pixel(x, y);
            else
                QCOMPARE(titled.pixelColor(x, y), bare.pixelColor(x, y));
        }
    QVERIFY(textPixels > 20); // and the title itself shows
}

void TestTevPanelXP::coveredPanelShowsItsOwnPixels_data()
{
    QTest::addColumn<Skin>("skin");
    QTest::addColumn<QList<QRect>>("boxes");
    // A row of cells close together, as the palette's symbols sit; one wide box leaving a thin
    // frame, as the board fills its panel; boxes low down and at the far right only.
    QList<QRect> cells;
    for (int k = 0; k < 10; ++k)
        cells.append(QRect(8 + k * 42, 20, 38, 38));
    QTest::newRow("palette cells") << PaletteSkin << cells;
    QTest::newRow("wide box") << GreenSkin << QList<QRect>{QRect(4, 22, 425, 38)};
    QTest::newRow("low and right")
        << GreenSkin << QList<QRect>{QRect(30, 50, 60, 12), QRect(400, 18, 30, 44)};
}

void TestTevPanelXP::coveredPanelShowsItsOwnPixels()
{
    // Opaque boxes leave only pieces of the panel to draw: each piece must be exactly what the
    // whole panel shows there.
    QFETCH(Skin, skin);
    QFETCH(QList<QRect>, boxes);
    applySkin(*panel_, skin);
    panel_->setCaption(QStringLiteral("Oggetti"));
    panel_->setHeadheight(17);
    const QImage bare = panel_->grab().toImage();

    for (const QRect& box : boxes) {
        auto* child = new QWidget(panel_);
        child->setGeometry(box);
        child->setAutoFillBackground(true);
        child->show();
    }
    const QImage covered = panel_->grab().toImage();
    // In device pixels: the same check runs on a screen of ratio 2 (test_tevpanelxp_ratio2).
    const qreal ratio = bare.devicePixelRatio();
    int compared = 0;
    for (int y = 0; y < bare.height(); ++y)
        for (int x = 0; x < bare.width(); ++x) {
            const QPoint at(int(x / ratio), int(y / ratio));
            const bool underBox = std::any_of(boxes.begin(), boxes.end(),
                                              [&](const QRect& box) { return box.contains(at); });
            if (underBox)
                continue;
            if (covered.pixel(x, y) != bare.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) differs").arg(x).arg(y)));
            ++compared;
        }
    QVERIFY(compared > 0);
}

// The three panels, the check button and the history scroll bar laid out as in the game window,
// with plain squares for the symbol cells, to judge the whole look at once.
void TestTevPanelXP::boardShot()
{
    panel_->hide();
    auto addPanel = [this](int top, int height, const Skin& skin, const QString& title) {
        auto* panel = new TevPanelXP(board_.get());
        panel->setGeometry(8, top, 433, height);
        applySkin(*panel, skin);
        auto* label = new QLabel(title, panel);
        label->setGeometry(176, 0, 73, 17);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(UiFonts::font(QStringLiteral("Tahoma"), 8.25));
        panel->show();
        return panel;
    };
    auto addCells = [](QWidget* panel, const QColor& colour) {
        for (int k = 0; k < 10; ++k) {
            auto* cell = new QLabel(panel);
            cell->setGeometry(16 + 40 * k, 16, 36, 36);
            cell->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            cell->setLineWidth(2);
            QPalette p = cell->palette();
            p.setColor(QPalette::Window, colour);
            cell->setPalette(p);
            cell->setAutoFillBackground(true);
            cell->show();
        }
    };
    addCells(addPanel(8, 65, PaletteSkin, QStringLiteral("Oggetti")), QColor(192, 64, 0));
    addCells(addPanel(72, 65, GreenSkin, QStringLiteral("Combinazione")), QColor(0, 192, 0));

    auto* check = new CommandXP(board_.get());
    check->setGeometry(8, 136, 433, 25);
    check->setFont(UiFonts::font(QStringLiteral("Tahoma"), 9, true));
    check->setFacecolor(49152);
    check->setForecolor(0);
    check->setForehover(12648384);
    check->setCaption(QStringLiteral("C o n t r o l l a : 5"));
    check->show();

    TevPanelXP* history = addPanel(160, 377, GreenSkin, QString());
    auto* viewport = new QWidget(history);
    viewport->setGeometry(16, 16, 393, 345);
    QPalette p = viewport->palette();
    p.setColor(QPalette::Window, QColor(0, 192, 0));
    viewport->setPalette(p);
    viewport->setAutoFillBackground(true);
    auto* bar = new VScrollXP(history);
    bar->setGeometry(408, 16, 17, 345);
    bar->setMax(320);
    bar->setSmallchange(34);
    bar->setLargechange(128);
    bar->setBackcolor(32768);
    bar->setBordercolor(7617536);
    bar->setFacecolor(49152);
    bar->setForecolor(6);
    bar->setForehover(255);
    viewport->show();
    bar->show();

    const QImage image = board_->grab().toImage();
    saveSkinShot(*board_, QStringLiteral("board"));
    // Around each title the panel's own top edge shows, never the board behind.
    for (int top : {8, 72})
        QVERIFY(image.pixelColor(8 + 178, top + 3) != BoardBackground);
}

QTEST_MAIN(TestTevPanelXP)
#include "test_tevpanelxp.moc"
