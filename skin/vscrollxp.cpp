// The skinned vertical scroll bar: arrow buttons at both ends, a track and a draggable thumb.
#include "vscrollxp.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "colourmix.h"
#include "focusframe.h"
#include "raisedpart.h"
#include "rowbands.h"

namespace {

constexpr int MinimumThumbLength = 12;
constexpr int RepeatDelayMs = 400; // hold an arrow this long before it repeats
constexpr int RepeatIntervalMs = 50;
constexpr int GripLines = 4; // ridges on the thumb
constexpr int GripPitch = 2;
constexpr int DefaultWidth = 17;

} // namespace

VScrollXP::VScrollXP(QWidget* parent) : QAbstractSlider(parent)
{
    setOrientation(Qt::Vertical);
    setInvertedControls(true); // wheel down and the Down key move towards max, as scroll bars do
    setRange(0, 100);
    setSingleStep(1);
    setPageStep(10);
    setFocusPolicy(Qt::WheelFocus);
    setMouseTracking(true); // for the hover highlight of arrows and thumb
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    connect(this, &QAbstractSlider::valueChanged, this, &VScrollXP::onValueChanged);
}

void VScrollXP::setMax(int max)
{
    setRange(0, qMax(0, max));
}

void VScrollXP::setLargechange(int step)
{
    setPageStep(qMax(0, step));
}

void VScrollXP::setBackcolor(qint32 colour)
{
    backColor_ = colour;
    update();
}

void VScrollXP::setBordercolor(qint32 colour)
{
    borderColor_ = colour;
    update();
}

void VScrollXP::setFacecolor(qint32 colour)
{
    faceColor_ = colour;
    update();
}

void VScrollXP::setForecolor(qint32 colour)
{
    foreColor_ = colour;
    update();
}

void VScrollXP::setForehover(qint32 colour)
{
    foreHover_ = colour;
    update();
}

QSize VScrollXP::sizeHint() const
{
    return {DefaultWidth, 8 * DefaultWidth};
}

// The arrow buttons are square, unless the bar is too short for two squares.
QRect VScrollXP::upArrowRect() const
{
    const int side = qMin(width(), height() / 2);
    return {0, 0, width(), side};
}

QRect VScrollXP::downArrowRect() const
{
    const int side = qMin(width(), height() / 2);
    return {0, height() - side, width(), side};
}

QRect VScrollXP::trackRect() const
{
    const QRect up = upArrowRect();
    return {0, up.bottom() + 1, width(), downArrowRect().top() - up.bottom() - 1};
}

// The thumb shows how much of the whole a page is: largechange / (max + largechange).
int VScrollXP::thumbLength() const
{
    const int track = trackRect().height();
    if (maximum() <= 0)
        return track;
    const qint64 proportional = qint64(track) * pageStep() / (qint64(maximum()) + pageStep());
    const qint64 shortest = qMin(MinimumThumbLength, track);
    return int(qBound(shortest, proportional, qint64(track)));
}

QRect VScrollXP::thumbRect() const
{
    const QRect track = trackRect();
    const int length = thumbLength();
    const int span = track.height() - length;
    const int offset = QStyle::sliderPositionFromValue(0, maximum(), sliderPosition(), span);
    return {0, track.top() + offset, width(), length};
}

int VScrollXP::valueAtThumbTop(int y) const
{
    const QRect track = trackRect();
    const int span = track.height() - thumbLength();
    return QStyle::sliderValueFromPosition(0, maximum(), y - track.top(), span);
}

VScrollXP::Part VScrollXP::partAt(const QPoint& pos) const
{
    if (!rect().contains(pos))
        return Part::None;
    if (upArrowRect().contains(pos))
        return Part::UpArrow;
    if (downArrowRect().contains(pos))
        return Part::DownArrow;
    const QRect thumb = thumbRect();
    if (thumb.contains(pos))
        return Part::Thumb;
    return pos.y() < thumb.top() ? Part::TrackAbove : Part::TrackBelow;
}

void VScrollXP::setHovered(Part part)
{
    if (hovered_ == part)
        return;
    hovered_ = part;
    update();
}

void VScrollXP::mousePressEvent(QMouseEvent* event)
{
    FocusFrame::mousePressed(*this);
    if (event->button() != Qt::LeftButton || pressed_ != Part::None) {
        event->ignore();
        return;
    }
    event->accept();
    pressPos_ = event->position().toPoint();
    pressed_ = partAt(pressPos_);

    SliderAction action = SliderNoAction;
    switch (pressed_) {
    case Part::UpArrow: action = SliderSingleStepSub; break;
    case Part::DownArrow: action = SliderSingleStepAdd; break;
    case Part::TrackAbove: action = SliderPageStepSub; break;
    case Part::TrackBelow: action = SliderPageStepAdd; break;
    case Part::Thumb:
        dragOffset_ = pressPos_.y() - thumbRect().top();
        dragStartValue_ = value();
        setSliderDown(true);
        update();
        return;
    case Part::None: return;
    }
    // Arm the repeat first, so a page step that brings the thumb under the mouse can disarm it.
    setRepeatAction(action, RepeatDelayMs, RepeatIntervalMs);
    triggerAction(action);
    update();
}

void VScrollXP::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (pressed_ == Part::Thumb && isSliderDown()) {
        // Back at the height it was grabbed at, the thumb holds its value: pixels to value and
        // back may round, and a grab alone must never move the board.
        setSliderPosition(pos.y() == pressPos_.y() ? dragStartValue_
                                                   : valueAtThumbTop(pos.y() - dragOffset_));
        return;
    }
    if (pressed_ == Part::None)
        setHovered(partAt(pos));
}

void VScrollXP::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || pressed_ == Part::None) {
        event->ignore();
        return;
    }
    const Part released = pressed_;
    pressed_ = Part::None;
    if (released == Part::Thumb) {
        setSliderDown(false);
        if (value() != dragStartValue_)
            emit Change();
    } else {
        setRepeatAction(SliderNoAction);
    }
    setHovered(partAt(event->position().toPoint()));
    update();
}

void VScrollXP::leaveEvent(QEvent* event)
{
    setHovered(Part::None);
    QAbstractSlider::leaveEvent(event);
}

void VScrollXP::sliderChange(SliderChange change)
{
    // Paging stops once the thumb has reached the point that was pressed.
    if (change == SliderValueChange && repeatAction() != SliderNoAction) {
        const QRect thumb = thumbRect();
        if ((pressed_ == Part::TrackAbove && thumb.top() <= pressPos_.y())
            || (pressed_ == Part::TrackBelow && thumb.bottom() >= pressPos_.y()))
            setRepeatAction(SliderNoAction);
    }
    QAbstractSlider::sliderChange(change);
}

void VScrollXP::onValueChanged()
{
    if (isSliderDown())
        emit Scroll();
    else
        emit Change();
}

void VScrollXP::paintEvent(QPaintEvent*)
{
    QPainter painter(this);

    // Only a bar switched off on its own greys out; inside a board that is off between games it
    // keeps its colours and merely ignores the mouse.
    const bool greyedOut = testAttribute(Qt::WA_ForceDisabled);
    auto colour = [greyedOut](qint32 value) {
        const QColor c = oleColor(value);
        return greyedOut ? greyedColour(c) : c;
    };
    const QColor back = colour(backColor_);
    const QColor border = colour(borderColor_);
    const QColor face = colour(faceColor_);
    const QColor glyph = colour(foreColor_);
    const QColor hot = colour(foreHover_);
    const Part hover = hoveredPart();

    // The track: a shallow channel, shaded darker at its left edge.
    const QRect track = trackRect();
    QLinearGradient channel(track.left(), 0, track.right() + 1, 0);
    channel.setColorAt(0.0, back.darker(135));
    channel.setColorAt(0.3, back);
    channel.setColorAt(1.0, back.lighter(112));
    RowBands::paint(painter, rect(), RowBands::CopySpansPerRow,
                    [&] { painter.fillRect(rect(), channel); });

    // The part of the track being paged through darkens while the mouse holds it.
    const QRect thumb = thumbRect();
    if (pressed_ == Part::TrackAbove)
        painter.fillRect(QRect(track.topLeft(), QPoint(track.right(), thumb.top() - 1)),
                         QColor(0, 0, 0, 50));
    else if (pressed_ == Part::TrackBelow)
        painter.fillRect(QRect(QPoint(track.left(), thumb.bottom() + 1), track.bottomRight()),
                         QColor(0, 0, 0, 50));

    painter.setRenderHint(QPainter::Antialiasing);

    // A raised part, painted band by band, as a tall thumb is too many rows for one go.
    auto drawPart = [&](const QRect& r, bool down, bool hovered) {
        const RaisedPart::Look look{face, border, hot, down, hovered};
        RowBands::paint(painter, r, RowBands::OutlineSpansPerRow, [&] {
            const QRect rows
                = painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect() : r;
            RaisedPart::paint(painter, r, look, rows);
        });
    };

    // A small solid triangle, drawn row by row so it stays crisp at any size.
    auto drawArrow = [&](const QRect& r, bool pointsUp, const QColor& c, int shift) {
        const int rows = qMax(2, (r.width() + 1) / 4);
        const int cx = r.left() + (r.width() - 1) / 2 + shift;
        const int top = r.top() + (r.height() - rows) / 2 + shift;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (int i = 0; i < rows; ++i) {
            const int half = pointsUp ? i : rows - 1 - i;
            painter.fillRect(QRect(cx - half, top + i, 2 * half + 1, 1), c);
        }
        painter.restore();
    };

    const QRect up = upArrowRect();
    const QRect down = downArrowRect();
    const bool upDown = pressed_ == Part::UpArrow;
    const bool downDown = pressed_ == Part::DownArrow;
    drawPart(up, upDown, hover == Part::UpArrow);
    drawPart(down, downDown, hover == Part::DownArrow);
    drawArrow(up, true, hover == Part::UpArrow ? hot : glyph, upDown ? 1 : 0);
    drawArrow(down, false, hover == Part::DownArrow ? hot : glyph, downDown ? 1 : 0);

    if (track.height() <= 0)
        return;
    const bool dragging = pressed_ == Part::Thumb;
    const bool thumbHot = hover == Part::Thumb || dragging;
    drawPart(thumb, false, thumbHot);

    // Grip ridges in the middle of the thumb, when it is long enough to carry them.
    const int gripHeight = GripLines * GripPitch;
    if (thumb.height() >= gripHeight + 8) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        const int gripTop = thumb.top() + (thumb.height() - gripHeight) / 2;
        const int left = thumb.left() + 4;
        const int right = thumb.right() - 4;
        const QColor ridge = thumbHot ? hot : mixColour(face, border, 0.55);
        for (int i = 0; i < GripLines; ++i) {
            const int y = gripTop + i * GripPitch;
            painter.setPen(QColor(255, 255, 255, 170));
            painter.drawLine(left, y, right, y);
            painter.setPen(ridge);
            painter.drawLine(left + 1, y + 1, right + 1, y + 1);
        }
    }

    painter.setRenderHint(QPainter::Antialiasing, false);
    FocusFrame::paint(painter, *this, thumb.adjusted(2, 2, -2, -2), Qt::white); // dark dots
}
