// A picture box: a background colour, a picture and drawn lines kept in one persistent image.
#include "picturebox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPen>

PictureBox::PictureBox(QWidget* parent)
    : ClickBox(parent), backColor_(palette().color(QPalette::Button))
{
    // The image and the frame cover every pixel, so Qt need not clear behind them.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setBackColor(const QColor& colour)
{
    backColor_ = colour;
    cls();
}

void PictureBox::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    applyAutoSize();
    updateGeometry();
    cls();
}

void PictureBox::setBorder(bool framed)
{
    if (framed == framed_)
        return;
    framed_ = framed;
    // Resize first: a look at the image in between would crop it to the wrong inner size.
    applyAutoSize();
    // Children keep their place in the inner area, as they would inside any bordered box.
    const int shift = framed ? FrameWidth : -FrameWidth;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            child->move(child->pos() + QPoint(shift, shift));
    setContentsMargins(frameWidth(), frameWidth(), frameWidth(), frameWidth());
    updateGeometry();
    syncImageSize();
    update();
}

void PictureBox::setAutoSize(bool on)
{
    autoSize_ = on;
    applyAutoSize();
    updateGeometry();
    syncImageSize();
    update();
}

void PictureBox::setDrawWidth(int width)
{
    drawWidth_ = qMax(1, width);
}

void PictureBox::line(QPoint from, QPoint to, const QColor& colour)
{
    ensureImage();
    {
        QPainter painter(&image_);
        // Flat ends: a corner-to-corner line stops at the corner and fills it, nothing more.
        painter.setPen(QPen(colour, drawWidth_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.drawLine(from, to);
    }
    // The pen reaches half its width (plus a pixel of rounding) beyond the ends.
    const int reach = drawWidth_ / 2 + 1;
    const QRect touched = QRect(from, to).normalized().adjusted(-reach, -reach, reach, reach);
    update(touched.intersected(image_.rect()).translated(innerRect().topLeft()));
}

void PictureBox::cls()
{
    // A box with no picture is plain colour until something is drawn on it: no image is
    // kept for it, which spares the large boards their memory and fill until first needed.
    imageReady_ = !picture_.isNull();
    image_ = imageReady_ ? freshImage(innerRect().size()) : QImage();
    update();
}

void PictureBox::paintPicture(const PictureBox& source, QPoint at)
{
    ensureImage();
    // A shared copy, so copying a box onto itself reads the pixels from before the copy.
    const QImage pixels = source.image(); // NOLINT(performance-unnecessary-copy-initialization)
    {
        QPainter painter(&image_);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(at, pixels);
    }
    const QRect changed = QRect(at, pixels.size()).intersected(image_.rect());
    update(changed.translated(innerRect().topLeft()));
}

const QImage& PictureBox::image() const
{
    ensureImage();
    return image_;
}

QRect PictureBox::innerRect() const
{
    const int f = frameWidth();
    const QRect inner = rect().adjusted(f, f, -f, -f);
    return inner.isValid() ? inner : QRect(inner.topLeft(), QSize(0, 0));
}

QSize PictureBox::sizeHint() const
{
    if (picture_.isNull())
        return QWidget::sizeHint();
    const int f = frameWidth();
    return picture_.deviceIndependentSize().toSize() + QSize(2 * f, 2 * f);
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    syncImageSize();
    QPainter painter(this);
    const QRect inner = innerRect();
    // Rectangle by rectangle: one copy under a many-piece clip costs far more than several
    // plain ones (a check exposes ten separate cells of the board).
    for (const QRect& piece : event->region()) {
        const QRect exposed = piece.intersected(inner);
        if (exposed.isEmpty())
            continue;
        if (imageReady_)
            painter.drawImage(exposed.topLeft(), image_, exposed.translated(-inner.topLeft()));
        else
            painter.fillRect(exposed, backColor_);
    }
    if (framed_)
        drawFrame(painter);
    paintFocusFrame(painter);
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    syncImageSize();
}

void PictureBox::applyAutoSize()
{
    if (autoSize_ && !picture_.isNull())
        resize(sizeHint());
}

QImage PictureBox::freshImage(QSize size) const
{
    QImage fresh(size, QImage::Format_RGB32);
    if (fresh.isNull())
        return fresh;
    fresh.fill(backColor_.rgb());
    if (!picture_.isNull()) {
        QPainter painter(&fresh);
        painter.drawPixmap(0, 0, picture_);
    }
    return fresh;
}

void PictureBox::ensureImage() const
{
    if (!imageReady_) {
        image_ = freshImage(innerRect().size());
        imageReady_ = true;
    }
    syncImageSize();
}

void PictureBox::syncImageSize() const
{
    const QSize size = innerRect().size();
    if (!imageReady_ || image_.size() == size)
        return;
    // Old content stays where it was; uncovered parts get background and picture.
    QImage resized = freshImage(size);
    if (!resized.isNull() && !image_.isNull()) {
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, image_);
    }
    image_ = resized;
}

void PictureBox::drawFrame(QPainter& painter) const
{
    // The light edges run the full length, so they own the top-right and bottom-left corners.
    const int w = width();
    const int h = height();
    if (w < 2 * FrameWidth || h < 2 * FrameWidth)
        return;
    painter.fillRect(0, 0, w - 1, 1, QColor(FrameOuterDark));
    painter.fillRect(0, 0, 1, h - 1, QColor(FrameOuterDark));
    painter.fillRect(0, h - 1, w, 1, QColor(FrameOuterLight));
    painter.fillRect(w - 1, 0, 1, h, QColor(FrameOuterLight));
    painter.fillRect(1, 1, w - 3, 1, QColor(FrameInnerDark));
    painter.fillRect(1, 1, 1, h - 3, QColor(FrameInnerDark));
    painter.fillRect(1, h - 2, w - 2, 1, QColor(FrameInnerLight));
    painter.fillRect(w - 2, 1, 1, h - 2, QColor(FrameInnerLight));
}
