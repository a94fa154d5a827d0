// The skinned push button: a rounded, softly shaded face with a centred caption.
#include "commandxp.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "colourmix.h"
#include "focusframe.h"

namespace {

constexpr qreal CornerRadius = 3.0;
constexpr int TextPaddingX = 8;
constexpr int MinimumHeight = 23;
constexpr QRgb HoverGlow = qRgb(255, 240, 170); // the warm rim under the mouse

} // namespace

CommandXP::CommandXP(QWidget* parent) : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, &CommandXP::Click);
    // Painting again before the click's work, which may open a dialog.
    connect(this, &QAbstractButton::released, this, [this] {
        if (releasing_)
            setUpdatesEnabled(true);
    });
}

void CommandXP::setCaption(const QString& caption)
{
    setText(caption); // schedules a repaint: the new caption shows at the next paint
}

void CommandXP::setForecolor(qint32 colour)
{
    foreColor_ = colour;
    update();
}

void CommandXP::setForehover(qint32 colour)
{
    foreHover_ = colour;
    update();
}

void CommandXP::setFacecolor(qint32 colour)
{
    faceColor_ = colour;
    update();
}

QSize CommandXP::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 2 * TextPaddingX,
            qMax(MinimumHeight, metrics.height() + 8)};
}

QSize CommandXP::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    return {2 * TextPaddingX, metrics.height() + 4};
}

void CommandXP::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CommandXP::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void CommandXP::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter presses the focused button as Space does.
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Left to the holder, which knows what the arrows mean around the button.
        event->ignore();
        return;
    default: QAbstractButton::keyPressEvent(event);
    }
}

void CommandXP::mousePressEvent(QMouseEvent* event)
{
    FocusFrame::mousePressed(*this);
    // Qt paints a pressed button at once, before it reads the release that may already wait
    // behind the press (a touchpad tap, a quick click): painted at the next update instead, the
    // pressed face still shows for as long as the button is held, and a tap reaches the screen
    // in one paint with its check instead of two.
    const bool deferring = updatesEnabled();
    if (deferring)
        setUpdatesEnabled(false);
    QAbstractButton::mousePressEvent(event);
    if (deferring)
        setUpdatesEnabled(true); // schedules the paint of the pressed face
}

void CommandXP::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt paints a released button at once, and only then hands out the click, whose work
    // (a check and its new caption) repaints the button again: one paint at the next update
    // shows both, instead of two trips to the screen.
    releasing_ = event->button() == Qt::LeftButton && isDown() && updatesEnabled()
                 && hitButton(event->position().toPoint());
    if (releasing_)
        setUpdatesEnabled(false);
    QAbstractButton::mouseReleaseEvent(event);
    if (releasing_ && !updatesEnabled())
        setUpdatesEnabled(true);
    releasing_ = false;
}

void CommandXP::paintEvent(QPaintEvent*)
{
    QPainter painter(this);

    // Only a button switched off on its own greys out; one inside a board that is off between
    // games keeps its colours and merely ignores the mouse.
    const bool greyedOut = testAttribute(Qt::WA_ForceDisabled);
    const bool down = isDown() && isEnabled();
    const bool hot = isHovered() && !down;

    QColor face = oleColor(faceColor_);
    if (greyedOut)
        face = greyedColour(face);

    faceFor(FaceKey{size(), face.rgb(), down, hot, devicePixelRatioF()}, face).draw(painter);
    painter.setRenderHint(QPainter::Antialiasing);

    // Dark dots, as dark as the caption: the frame takes the face for white.
    FocusFrame::paint(painter, *this, rect().adjusted(3, 3, -3, -3), Qt::white);

    QColor textColour = oleColor(isHovered() ? foreHover_ : foreColor_);
    if (greyedOut)
        textColour = mixColour(face, QColor(Qt::black), 0.45);
    painter.setFont(font());
    const int shift = down ? 1 : 0; // a pressed caption sinks by a pixel
    const QRect textRect
        = rect().adjusted(TextPaddingX, 0, -TextPaddingX, 0).translated(shift, shift);
    // A pale caption on a strong face gets a soft drop shadow so it stays legible.
    if (textColour.lightnessF() > face.lightnessF() + 0.2) {
        QColor shadow = face.darker(190);
        shadow.setAlpha(150);
        painter.setPen(shadow);
        painter.drawText(textRect.translated(1, 1), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
    painter.setPen(textColour);
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, text());
}

const StripedPainting& CommandXP::faceFor(const FaceKey& key, const QColor& colour)
{
    // Past the corners' curve and the rims beside it, every column of a face is the same.
    constexpr int EndWidth = int(CornerRadius) + 3;
    auto kept = std::find_if(faces_.begin(), faces_.end(),
                             [&key](const Face& f) { return !f.pixels.isNull() && f.key == key; });
    if (kept == faces_.end()) {
        kept = faces_.end() - 1; // the least recently shown makes room
        kept->key = key;
        kept->pixels
            = StripedPainting::paint(key.size, key.pixelRatio, EndWidth, [&](QPainter& painter) {
                  paintFace(painter, colour, key.down, key.hot);
              });
    }
    std::rotate(faces_.begin(), kept, kept + 1);
    return faces_.front().pixels;
}

void CommandXP::paintFace(QPainter& painter, const QColor& face, bool down, bool hot) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint = mixColour(face, Qt::white, 0.62);
    const QColor border = face.darker(185);

    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(frame, CornerRadius, CornerRadius);

    // Light at the top melting into the face colour; pressed, the light sinks to the bottom.
    QLinearGradient body(0, frame.top(), 0, frame.bottom());
    if (down) {
        body.setColorAt(0.0, face.darker(118));
        body.setColorAt(0.25, face.darker(106));
        body.setColorAt(1.0, mixColour(face, Qt::white, 0.30));
    } else {
        body.setColorAt(0.0, tint);
        body.setColorAt(0.45, mixColour(face, Qt::white, 0.28));
        body.setColorAt(0.92, face);
        body.setColorAt(1.0, face.darker(112));
    }
    painter.fillPath(outline, body);

    // A thin inner rim: white sheen at rest, a warm glow under the mouse.
    const QRectF inner = frame.adjusted(1.0, 1.0, -1.0, -1.0);
    if (!down) {
        const QColor rim
            = hot ? mixColour(face, QColor(HoverGlow), 0.75) : QColor(255, 255, 255, 110);
        painter.setPen(QPen(rim, hot ? 1.6 : 1.0));
        painter.drawRoundedRect(inner, CornerRadius - 1, CornerRadius - 1);
    }

    painter.setPen(QPen(border, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}
