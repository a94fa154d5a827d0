// Picture box: the persistent image, its frame, drawing, copying and clicks.
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "clickcases.h"
#include "picturebox.h"

using QuorvaneTest::ClickCase;

namespace {

// qRgb sets alpha to 255, so these constants compare equal to what rgbAt returns, which forces the
// same alpha.
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Blue = qRgb(0, 0, 255);
constexpr QRgb SlotGreen = qRgb(0, 192, 0);
constexpr QRgb CellBrown = qRgb(192, 64, 0);
constexpr QRgb Orange = qRgb(255, 128, 0);

// Left half opaque `left`, right half fully transparent.
QPixmap halfPixmap(QRgb left, QSize size = {32, 32})
{
    // A new QImage holds undefined pixels, so it is cleared first. At the default size, columns 0
    // to 15 become opaque and 16 to 31 stay transparent.
    QImage img(size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    // The unnamed painter is destroyed at the end of this statement, so painting has finished
    // before the image is converted below.
    QPainter(&img).fillRect(0, 0, size.width() / 2, size.height(), QColor(left));
    return QPixmap::fromImage(img);
}

// Every pixel a different opaque colour, so a shifted copy cannot pass for a right one.
QImage patternImage(QSize size = {32, 32})
{
    // The factor 7 is odd, so x * 7 % 256 repeats only after 256 columns, and the same holds for
    // rows. A pattern wider or taller than 256 would contain equal pixels.
    QImage img(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            img.setPixel(x, y, qRgb(x * 7 % 256, y * 7 % 256, 100));
    return img;
}

QPixmap patternPixmap(QSize size = {32, 32})
{
    return QPixmap::fromImage(patternImage(size));
}

// A guess slot as the window builds it: framed 36 x 36, 4 px lines, sized to its picture.
void makeSlot(PictureBox& box, QRgb colour, const QPixmap& picture)
{
    // A 32 x 32 picture plus 2 px of frame on each side gives the 36 x 36 box. With an empty
    // pixmap there is no picture to take a size from, so callers that pass one resize the box
    // themselves.
    box.setBorder(true);
    box.setAutoSize(true);
    box.setDrawWidth(4);
    box.setBackColor(QColor(colour));
    box.setPicture(picture);
}

void drawCross(PictureBox& box, QRgb colour)
{
    // The size comes from the image and not from the widget, so the cross spans the area inside
    // the frame. The end points lie one past the last pixel, (32, 32) for a 32 px image, so the
    // arms run through the far corners.
    const int w = box.image().width();
    const int h = box.image().height();
    box.line(QPoint(0, 0), QPoint(w, h), QColor(colour));
    box.line(QPoint(w, 0), QPoint(0, h), QColor(colour));
}

QRgb rgbAt(const QImage& img, QPoint p)
{
    // Forcing the alpha lets pixels from images with and without an alpha channel be compared. A
    // difference in transparency alone therefore goes unnoticed here. The point must lie inside
    // the image.
    return img.pixel(p) | 0xff000000u;
}

QImage grabbed(QWidget& w)
{
    // A grab renders the widget with its frame and children. QImage's == also compares the format,
    // so comparing a whole grab with image() needs both to be RGB32.
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage shownImageOf(PictureBox& box)
{
    // Cutting at innerRect() removes the frame, so a point in the result has the same coordinates
    // as in image().
    return grabbed(box).copy(box.innerRect());
}

} // namespace

// Qt Test finds the tests through the private slots and runs each one once for every row of the
// slot with the same name plus _data, so the two names must change together. Each test builds its
// own boxes and shares nothing with the others. Many check a result twice, in image() and in a
// grab of the widget, so that the stored pixels and the painted ones cannot drift apart.
class TestPictureBox : public QObject {
    Q_OBJECT

private slots:
    void backColorShowsThroughPicture_data();
    void backColorShowsThroughPicture();
    void resetsWipeDrawing_data();
    void resetsWipeDrawing();
    void crossPixels_data();
    void crossPixels();
    void lineWidth_data();
    void lineWidth();
    void lineClippedToInnerArea();
    void paintPictureCopiesAndReplaces_data();
    void paintPictureCopiesAndReplaces();
    void paintPictureOntoItself();
    void imageSurvivesRepaint();
    void frameToggle_data();
    void frameToggle();
    void framedGrab_data();
    void framedGrab();
    void clicks_data();
    void clicks();
    void resizeKeepsContent_data();
    void resizeKeepsContent();
    void plainBoxPaintsAsItsImage_data();
    void plainBoxPaintsAsItsImage();
};

void TestPictureBox::backColorShowsThroughPicture_data()
{
    QTest::addColumn<bool>("framed");
    QTest::addColumn<QRgb>("back");
    QTest::newRow("palette cell, framed") << true << CellBrown;
    QTest::newRow("board, no frame") << false << SlotGreen;
}

// Column 5 lies in the opaque half of the picture and column 25 in the transparent half. The image
// is 32 x 32 with or without a frame, so the same points serve both rows.
void TestPictureBox::backColorShowsThroughPicture()
{
    QFETCH(bool, framed);
    QFETCH(QRgb, back);
    PictureBox box;
    box.setBorder(framed);
    box.setAutoSize(true);
    box.setBackColor(QColor(back));
    box.setPicture(halfPixmap(Blue));

    QCOMPARE(box.image().size(), QSize(32, 32));
    QCOMPARE(rgbAt(box.image(), {5, 10}), Blue);
    QCOMPARE(rgbAt(box.image(), {25, 10}), back);
    // The screen shows the same, inside the frame.
    const QImage shown = shownImageOf(box);
    QCOMPARE(rgbAt(shown, {5, 10}), Blue);
    QCOMPARE(rgbAt(shown, {25, 10}), back);

    // A new colour shows through the same transparent parts.
    box.setBackColor(QColor(Orange));
    // The blue half must still be there: changing the colour recomposes the picture over it and
    // does not just fill the image.
    QCOMPARE(rgbAt(box.image(), {5, 10}), Blue);
    QCOMPARE(rgbAt(box.image(), {25, 10}), Orange);
}

void TestPictureBox::resetsWipeDrawing_data()
{
    QTest::addColumn<bool>("viaBackColor"); // else cls()
    QTest::newRow("setBackColor") << true;
    QTest::newRow("cls") << false;
}

void TestPictureBox::resetsWipeDrawing()
{
    QFETCH(bool, viaBackColor);
    const QPixmap picture = halfPixmap(Blue);
    PictureBox box;
    makeSlot(box, SlotGreen, picture);
    PictureBox other;
    makeSlot(other, Orange, patternPixmap());
    drawCross(box, Red);
    box.paintPicture(other, {10, 10});
    // Pixel (16, 16) minus the offset (10, 10) is (6, 6) in the source. The cross ran through this
    // spot, so the check proves that the copy landed on top and that there is something to wipe.
    QCOMPARE(rgbAt(box.image(), {16, 16}), rgbAt(other.image(), {6, 6}));

    const QRgb expectedBack = viaBackColor ? Orange : SlotGreen;
    if (viaBackColor)
        box.setBackColor(QColor(Orange));
    else
        box.cls();

    // The reference has the same settings but was not drawn on, so equality over the whole image
    // shows that the cross and the copy are gone while the picture and the right back colour
    // remain.
    PictureBox reference;
    makeSlot(reference, expectedBack, picture);
    QCOMPARE(box.image(), reference.image());
    QCOMPARE(shownImageOf(box), reference.image());
}

void TestPictureBox::crossPixels_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("red");
    QTest::newRow("top-left corner") << QPoint(0, 0) << true;
    QTest::newRow("top-right corner") << QPoint(31, 0) << true;
    QTest::newRow("bottom-left corner") << QPoint(0, 31) << true;
    QTest::newRow("bottom-right corner") << QPoint(31, 31) << true;
    QTest::newRow("centre") << QPoint(15, 15) << true;
    QTest::newRow("centre, other diagonal") << QPoint(16, 15) << true;
    // A 4 px line covers about 2 px on either side of its centre. Pixel (2, 0) is 2/√2, about 1.4
    // px, from the diagonal and turns red, while (5, 0) is 5/√2, about 3.5 px, away and stays
    // green.
    QTest::newRow("beside a corner, inside the width") << QPoint(2, 0) << true;
    QTest::newRow("beside a corner, past the width") << QPoint(5, 0) << false;
    QTest::newRow("middle of top edge") << QPoint(16, 0) << false;
    QTest::newRow("middle of left edge") << QPoint(0, 16) << false;
    QTest::newRow("middle of right edge") << QPoint(31, 16) << false;
    QTest::newRow("middle of bottom edge") << QPoint(16, 31) << false;
    QTest::newRow("between the arms") << QPoint(16, 6) << false;
}

void TestPictureBox::crossPixels()
{
    QFETCH(QPoint, at);
    QFETCH(bool, red);
    PictureBox box;
    makeSlot(box, SlotGreen, QPixmap());
    // There is no picture to size the box, so it is set to 36 x 36 here, which leaves the 32 x 32
    // inner area that the points in the table assume.
    box.resize(36, 36);
    drawCross(box, Red);

    QCOMPARE(rgbAt(box.image(), at), red ? Red : SlotGreen);
    QCOMPARE(rgbAt(shownImageOf(box), at), red ? Red : SlotGreen);
}

void TestPictureBox::lineWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("lastRow");
    // Width 0 is a marker for leaving the width unset. An even width w drawn at y = 10 covers rows
    // 10 - w/2 to 10 + w/2 - 1, so 4 px gives rows 8 to 11, with the extra row above the line.
    QTest::newRow("default pen") << 0 << 10 << 10;
    QTest::newRow("2 px") << 2 << 9 << 10;
    QTest::newRow("4 px") << 4 << 8 << 11;
    QTest::newRow("8 px") << 8 << 6 << 13;
}

void TestPictureBox::lineWidth()
{
    QFETCH(int, width);
    QFETCH(int, firstRow);
    QFETCH(int, lastRow);
    PictureBox box;
    box.resize(32, 32);
    box.setBackColor(QColor(SlotGreen));
    if (width > 0)
        box.setDrawWidth(width);
    else
        QCOMPARE(box.drawWidth(), 1);
    box.line(QPoint(0, 10), QPoint(31, 10), QColor(Red));

    // The loop also visits one row beyond each edge, which must stay green, so a line that is too
    // thick fails as well as one that is too thin. For 4 px it checks rows 7 to 12.
    for (int y = firstRow - 1; y <= lastRow + 1; ++y) {
        const bool inside = y >= firstRow && y <= lastRow;
        // Column 15 is near the middle of the line, away from its ends, so the shape of the line
        // caps does not matter.
        QVERIFY2(rgbAt(box.image(), {15, y}) == (inside ? Red : SlotGreen),
                 qPrintable(QStringLiteral("row %1").arg(y)));
    }
}

void TestPictureBox::lineClippedToInnerArea()
{
    PictureBox box;
    makeSlot(box, SlotGreen, QPixmap());
    box.resize(36, 36);
    // Far past both sides of a 32 px inner area.
    box.line(QPoint(-20, 16), QPoint(60, 16), QColor(Red));

    QCOMPARE(rgbAt(box.image(), {0, 16}), Red);
    QCOMPARE(rgbAt(box.image(), {31, 16}), Red);
    const QImage shown = grabbed(box);
    // Image row 16 is widget row 18, because the frame takes 2 px at the top.
    const int y = 2 + 16;
    // Across the 36 px row, columns 0 and 1 are the left frame, 2 to 33 the inner area, and 34 and
    // 35 the right frame. The frame pixels must keep their colours although the line runs past
    // them.
    QCOMPARE(rgbAt(shown, {0, y}), PictureBox::FrameOuterDark);
    QCOMPARE(rgbAt(shown, {1, y}), PictureBox::FrameInnerDark);
    QCOMPARE(rgbAt(shown, {2, y}), Red);
    QCOMPARE(rgbAt(shown, {33, y}), Red);
    QCOMPARE(rgbAt(shown, {34, y}), PictureBox::FrameInnerLight);
    QCOMPARE(rgbAt(shown, {35, y}), PictureBox::FrameOuterLight);
}

void TestPictureBox::paintPictureCopiesAndReplaces_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::newRow("board origin") << QPoint(0, 0);
    QTest::newRow("row 1, column 1") << QPoint(40, 34);
    // The board is 100 x 80 inside, so of the 32 x 32 source only a 10 x 10 piece fits here. At
    // (-10, -5) the visible piece is 22 x 27 and starts at source pixel (10, 5).
    QTest::newRow("clipped at bottom-right") << QPoint(90, 70);
    QTest::newRow("clipped at top-left") << QPoint(-10, -5);
    QTest::newRow("wholly outside") << QPoint(200, 200);
}

void TestPictureBox::paintPictureCopiesAndReplaces()
{
    QFETCH(QPoint, at);
    // The source is a crossed slot whose picture is half transparent, so a blend or a copy of
    // the bare picture would let the board's lines show through.
    PictureBox slot;
    makeSlot(slot, Orange, halfPixmap(Blue));
    slot.line(QPoint(0, 3), QPoint(32, 3), QColor(Red));
    slot.line(QPoint(20, 0), QPoint(20, 32), QColor(Red));
    // Auto size has to be off before the narrower picture is set, or the box would shrink to 16 px
    // inside. The size check below guards this.
    slot.setAutoSize(false);
    slot.setPicture(patternPixmap({16, 32}));
    slot.line(QPoint(0, 0), QPoint(32, 32), QColor(Red));
    QCOMPARE(slot.image().size(), QSize(32, 32));

    PictureBox board;
    board.setBorder(true);
    // The 2 px frame on each side leaves an inner area of 100 x 80.
    board.resize(104, 84);
    board.setBackColor(QColor(SlotGreen));
    // A 100 px line centred on row 40 reaches from row -10 to row 89, which covers all 80 rows.
    board.setDrawWidth(100);
    board.line(QPoint(0, 40), QPoint(100, 40), QColor(Blue)); // paint the board all over
    // This is held by value, so it keeps the state before the copy while the board changes.
    const QImage before = board.image();
    QCOMPARE(before.size(), QSize(100, 80));

    board.paintPicture(slot, at);

    const QImage& after = board.image();
    QCOMPARE(after.size(), before.size());
    // This rectangle may reach beyond the board. The loop visits only board pixels, so the
    // clipping follows by itself: with at = (40, 34), board pixel (45, 36) must equal slot pixel
    // (5, 2). When the copy lies wholly outside, every pixel must be unchanged.
    const QRect copied(at, slot.image().size());
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            const QPoint p(x, y);
            const QRgb expected
                = copied.contains(p) ? rgbAt(slot.image(), p - at) : rgbAt(before, p);
            // Comparing pixel by pixel lets a failure name the first wrong position, and QFAIL
            // leaves the test there.
            if (rgbAt(after, p) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
    QCOMPARE(shownImageOf(board), after);
}

void TestPictureBox::paintPictureOntoItself()
{
    PictureBox box;
    box.resize(64, 32);
    box.setBackColor(QColor(SlotGreen));
    box.setPicture(patternPixmap());
    const QImage before = box.image();

    // Source and target are the same 64 x 32 image. Shifted by 32, only its left half fits, and
    // the source must not be read after it has been overwritten.
    box.paintPicture(box, {32, 0});

    QCOMPARE(box.image().copy(32, 0, 32, 32), before.copy(0, 0, 32, 32));
    QCOMPARE(box.image().copy(0, 0, 32, 32), before.copy(0, 0, 32, 32));
}

void TestPictureBox::imageSurvivesRepaint()
{
    QWidget window;
    window.resize(100, 100);
    // The box is declared after its parent, so it is destroyed first and leaves the parent's list
    // of children. In the reverse order the parent would try to delete an object on the stack.
    PictureBox box(&window);
    box.move(10, 10);
    makeSlot(box, SlotGreen, halfPixmap(Blue));
    drawCross(box, Red);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // This grab includes the frame, so the comparisons after the repaints cover the frame as well
    // as the drawing.
    const QImage before = grabbed(box);
    QCOMPARE(before.copy(box.innerRect()), box.image());
    box.hide();
    box.show();
    box.repaint();
    window.repaint();
    QCOMPARE(grabbed(box), before);
    // The box must also come out the same when it is painted as part of its parent, at its place
    // in the window.
    QCOMPARE(grabbed(window).copy(box.geometry()), before);
}

void TestPictureBox::frameToggle_data()
{
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<bool>("framedBefore");
    QTest::addColumn<QSize>("sizeAfter");
    QTest::addColumn<QSize>("innerAfter");
    // With auto size the inner area stays 32 x 32 and the outer size changes between 36 and 32.
    // With a fixed size the outer 36 x 36 stays and the inner area gains or loses the 4 px of
    // frame.
    QTest::newRow("slot selected: frame off") << true << true << QSize(32, 32) << QSize(32, 32);
    QTest::newRow("slot left: frame back") << true << false << QSize(36, 36) << QSize(32, 32);
    QTest::newRow("fixed size: frame off") << false << true << QSize(36, 36) << QSize(36, 36);
    QTest::newRow("fixed size: frame on") << false << false << QSize(36, 36) << QSize(32, 32);
}

void TestPictureBox::frameToggle()
{
    QFETCH(bool, autoSize);
    QFETCH(bool, framedBefore);
    QFETCH(QSize, sizeAfter);
    QFETCH(QSize, innerAfter);
    const QImage pattern = patternImage();
    QWidget parent;
    parent.resize(100, 100);
    PictureBox box(&parent);
    box.move(10, 20);
    box.resize(36, 36);
    box.setBorder(framedBefore);
    box.setAutoSize(autoSize);
    box.setBackColor(QColor(SlotGreen));
    box.setPicture(QPixmap::fromImage(pattern));
    // Row 30 exists in both the 32 px and the 36 px inner area, so the line stays visible
    // whichever way the frame changes.
    box.line(QPoint(0, 30), QPoint(10, 30), QColor(Red));
    QWidget child(&box);
    // The child is placed relative to the inner area and covers only its pixels (3, 4) to (4, 5),
    // clear of the points read below.
    child.setGeometry(QRect(box.innerRect().topLeft() + QPoint(3, 4), QSize(2, 2)));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    box.setBorder(!framedBefore);

    QCOMPARE(box.hasBorder(), !framedBefore);
    QCOMPARE(box.geometry(), QRect(QPoint(10, 20), sizeAfter));
    QCOMPARE(box.innerRect().size(), innerAfter);
    QCOMPARE(box.image().size(), innerAfter);
    // The child must move with the inner area: when the frame goes, its position changes from (5,
    // 6) to (3, 4).
    QCOMPARE(child.pos(), box.innerRect().topLeft() + QPoint(3, 4));
    // The picture and the line keep their place in the inner area.
    const QImage shown = grabbed(box);
    const QPoint origin = box.innerRect().topLeft();
    // framedBefore means that the frame is now off and the inner area starts at (0, 0). Otherwise
    // the frame has just been added and it starts at (2, 2).
    QCOMPARE(origin, QPoint(2, 2) * (framedBefore ? 0 : 1));
    QCOMPARE(rgbAt(shown, origin + QPoint(0, 0)), rgbAt(pattern, {0, 0}));
    QCOMPARE(rgbAt(shown, origin + QPoint(31, 31)), rgbAt(pattern, {31, 31}));
    QCOMPARE(rgbAt(shown, origin + QPoint(5, 30)), Red);
}

void TestPictureBox::framedGrab_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRgb>("colour"); // 0: the picture's pixel at - (2,2)
    QTest::newRow("outer top-left") << QPoint(0, 0) << PictureBox::FrameOuterDark;
    QTest::newRow("outer top") << QPoint(17, 0) << PictureBox::FrameOuterDark;
    QTest::newRow("outer left") << QPoint(0, 17) << PictureBox::FrameOuterDark;
    // The top-right and bottom-left corners belong to both a dark and a light edge, and the light
    // colour must win there.
    QTest::newRow("outer top-right") << QPoint(35, 0) << PictureBox::FrameOuterLight;
    QTest::newRow("outer bottom-left") << QPoint(0, 35) << PictureBox::FrameOuterLight;
    QTest::newRow("outer right") << QPoint(35, 17) << PictureBox::FrameOuterLight;
    QTest::newRow("outer bottom") << QPoint(17, 35) << PictureBox::FrameOuterLight;
    QTest::newRow("outer bottom-right") << QPoint(35, 35) << PictureBox::FrameOuterLight;
    QTest::newRow("inner top-left") << QPoint(1, 1) << PictureBox::FrameInnerDark;
    QTest::newRow("inner top") << QPoint(17, 1) << PictureBox::FrameInnerDark;
    QTest::newRow("inner left") << QPoint(1, 17) << PictureBox::FrameInnerDark;
    QTest::newRow("inner right") << QPoint(34, 17) << PictureBox::FrameInnerLight;
    QTest::newRow("inner bottom") << QPoint(17, 34) << PictureBox::FrameInnerLight;
    QTest::newRow("inner bottom-right") << QPoint(34, 34) << PictureBox::FrameInnerLight;
    QTest::newRow("image top-left") << QPoint(2, 2) << QRgb(0);
    QTest::newRow("image middle") << QPoint(19, 11) << QRgb(0);
    QTest::newRow("image bottom-right") << QPoint(33, 33) << QRgb(0);
}

void TestPictureBox::framedGrab()
{
    QFETCH(QPoint, at);
    QFETCH(QRgb, colour);
    const QImage pattern = patternImage();
    PictureBox box;
    makeSlot(box, CellBrown, QPixmap::fromImage(pattern));
    QCOMPARE(box.size(), QSize(36, 36));

    // 0 can serve as the marker because its alpha is 0, while rgbAt returns opaque values. For
    // (19, 11) the expected pixel is pattern (17, 9), which is qRgb(119, 63, 100).
    const QRgb expected = colour != 0 ? colour : rgbAt(pattern, at - QPoint(2, 2));
    QCOMPARE(rgbAt(grabbed(box), at), expected);
}

void TestPictureBox::clicks_data()
{
    QTest::addColumn<ClickCase>("kind");
    QTest::addColumn<int>("clicks");
    QTest::newRow("one click") << ClickCase::Plain << 1;
    QTest::newRow("two clicks") << ClickCase::Twice << 2;
    QTest::newRow("board disabled") << ClickCase::ParentDisabled << 0;
    QTest::newRow("slot locked") << ClickCase::SelfDisabled << 0;
    QTest::newRow("hidden") << ClickCase::Hidden << 0;
    QTest::newRow("released outside") << ClickCase::ReleasedOutside << 0;
    QTest::newRow("right button") << ClickCase::RightButton << 0;
    QTest::newRow("on a child") << ClickCase::OnChild << 0;
    QTest::newRow("space with focus") << ClickCase::SpaceKey << 1;
    QTest::newRow("enter with focus") << ClickCase::EnterKey << 1;
    QTest::newRow("key without focus") << ClickCase::KeyUnfocused << 0;
    QTest::newRow("key, board off") << ClickCase::KeyBoardOff << 0;
}

void TestPictureBox::clicks()
{
    QFETCH(ClickCase, kind);
    QFETCH(int, clicks);
    QWidget board;
    board.resize(100, 100);
    PictureBox box(&board);
    makeSlot(box, SlotGreen, halfPixmap(Blue));
    QWidget child(&box);
    // This covers pixels 20 to 29 both ways, inside the 36 px box but clear of the point (8, 8)
    // used for ordinary clicks.
    child.setGeometry(20, 20, 10, 10);
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    // The spy is attached after the set-up, so it counts only signals sent during performClick.
    QSignalSpy spy(&box, &PictureBox::clicked);
    const QPoint inside(8, 8);

    // The box sits at the board's origin, so positions are the same in both. (60, 8) is outside
    // the 36 px box but still on the 100 px board.
    QuorvaneTest::performClick(kind, box, board, box, inside, QPoint(60, 8), &child);
    QCOMPARE(spy.count(), clicks);
}

void TestPictureBox::resizeKeepsContent_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    // Growing past the 32 x 32 picture uncovers both more of the picture and plain back colour
    // beyond it.
    QTest::newRow("grow, shown") << true << QSize(10, 12) << QSize(40, 45);
    // Qt holds back the resize event of a hidden widget until it is shown, so the image has to
    // follow the new size without waiting for that event.
    QTest::newRow("grow, never shown") << false << QSize(10, 12) << QSize(40, 45);
    QTest::newRow("shrink, shown") << true << QSize(40, 45) << QSize(20, 16);
}

void TestPictureBox::resizeKeepsContent()
{
    QFETCH(bool, shown);
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    const QImage pattern = patternImage();
    QWidget window;
    window.resize(100, 100);
    PictureBox box(&window);
    box.resize(from);
    box.setBackColor(QColor(Blue));
    box.setPicture(QPixmap::fromImage(pattern));
    if (shown) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    box.line(QPoint(0, 5), QPoint(from.width(), 5), QColor(Red));
    // Held by value, this keeps the old content, including the red line in row 5, for comparison
    // after the resize.
    const QImage before = box.image();
    QCOMPARE(before.size(), from);

    box.resize(to);
    // Drawing right after the resize must land on the whole new area.
    box.line(QPoint(to.width() - 1, 0), QPoint(to.width() - 1, to.height()), QColor(Red));

    const QImage& after = box.image();
    QCOMPARE(after.size(), to);
    for (int y = 0; y < to.height(); ++y) {
        for (int x = 0; x < to.width(); ++x) {
            const QPoint p(x, y);
            // The order of the cases matters: the newly drawn column comes first, then what the
            // old image held, then the newly uncovered picture, then the back colour. Growing from
            // 10 x 12 to 40 x 45, pixel (5, 5) is the old red line, (10, 5) is picture because the
            // old line is not extended, (35, 40) is blue and (39, 5) is red.
            QRgb expected = Blue;
            if (x == to.width() - 1)
                expected = Red;
            else if (before.rect().contains(p))
                expected = rgbAt(before, p);
            else if (pattern.rect().contains(p))
                expected = rgbAt(pattern, p);
            if (rgbAt(after, p) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
    QCOMPARE(shownImageOf(box), after);
}

void TestPictureBox::plainBoxPaintsAsItsImage_data()
{
    QTest::addColumn<bool>("framed");
    QTest::addColumn<QSize>("boxSize");
    QTest::addColumn<QPixmap>("picture");
    // A default QSize is invalid, which makeBox takes as a request for auto size.
    QTest::newRow("slot, half clear") << true << QSize() << halfPixmap(Orange);
    QTest::newRow("slot, every pixel its own") << true << QSize() << patternPixmap();
    QTest::newRow("picture larger than the box") << false << QSize(20, 12) << patternPixmap();
    QTest::newRow("picture smaller than the box") << true << QSize(60, 50) << halfPixmap(Blue);
    QTest::newRow("no picture") << true << QSize(40, 30) << QPixmap();
}

void TestPictureBox::plainBoxPaintsAsItsImage()
{
    // A box nothing was drawn on keeps no image and paints its colour and picture straight to
    // the screen; it must show what the image of it would, at every ratio (run at several).
    QFETCH(bool, framed);
    QFETCH(QSize, boxSize);
    QFETCH(QPixmap, picture);
    const auto makeBox = [&](PictureBox& box) {
        makeSlot(box, CellBrown, picture);
        // makeSlot turned auto size on, so a row with its own size turns it off before resizing,
        // and the picture no longer decides the size.
        box.setAutoSize(!boxSize.isValid());
        if (boxSize.isValid())
            box.resize(boxSize);
        box.setBorder(framed);
    };
    PictureBox plain;
    makeBox(plain);
    PictureBox imaged;
    makeBox(imaged);
    (void)imaged.image(); // makes its image, which it then paints from
    // Both sides are grabs of equally built boxes, so the comparison needs no fixed pixel ratio,
    // unlike one against image().
    const QImage expected = grabbed(imaged);
    QCOMPARE(grabbed(plain), expected);
    // And once something is drawn on it, it paints from the image like any other.
    drawCross(plain, Red);
    // drawCross asks each box for its image first, so from here on the plain box has one too and
    // both take the same path.
    drawCross(imaged, Red);
    QCOMPARE(grabbed(plain), grabbed(imaged));
}

// QTEST_MAIN creates the QApplication that widgets and pixmaps need before the tests run. The moc
// output is included below because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_MAIN(TestPictureBox)
#include "test_picturebox.moc"
