// A picture box: a background colour, a picture and drawn lines kept in one persistent image.
#include "picturebox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPixmapCache>
#include <qdrawutil.h>

#include <cmath>
#include <cstddef>
#include <cstring>

#include "ratiopicture.h"

namespace {

bool wholeRatio(qreal ratio)
{
    return qFuzzyCompare(ratio, qreal(qRound(ratio)));
}

// Pixels of an image of `size` design pixels at `ratio`, every design pixel covered.
QSize devicePixels(QSize size, qreal ratio)
{
    return {int(std::ceil(size.width() * ratio - 1e-9)),
            int(std::ceil(size.height() * ratio - 1e-9))};
}

// Puts pixels over target at `at` (design pixels), replacing what was there. At one ratio the
// copy is pixel for pixel: nothing is resampled, so a copy looks exactly like its source.
void copyPixels(QImage& target, const QImage& pixels, QPoint at)
{
    const qreal ratio = target.devicePixelRatio();
    const bool plainPixels = target.format() == QImage::Format_RGB32
                             || target.format() == QImage::Format_ARGB32_Premultiplied;
    if (qFuzzyCompare(pixels.devicePixelRatio(), ratio) && pixels.format() == target.format()
        && plainPixels) {
        // Row by row: a painter would first need a copy of the source without its ratio.
        const QPoint origin(qRound(at.x() * ratio), qRound(at.y() * ratio));
        const QRect placed = QRect(origin, pixels.size()).intersected(target.rect());
        if (placed.isEmpty())
            return;
        const QPoint from = placed.topLeft() - origin;
        const auto bytes = std::size_t(placed.width()) * 4;
        for (int y = 0; y < placed.height(); ++y)
            std::memcpy(target.scanLine(placed.top() + y) + std::ptrdiff_t(placed.left()) * 4,
                        pixels.constScanLine(from.y() + y) + std::ptrdiff_t(from.x()) * 4, bytes);
        return;
    }
    if (qFuzzyCompare(pixels.devicePixelRatio(), ratio)) {
        // Views of both without their ratio, so the painter maps pixels one to one.
        QImage view(target.bits(), target.width(), target.height(), target.bytesPerLine(),
                    target.format());
        QImage source = pixels;
        source.setDevicePixelRatio(1.0);
        QPainter painter(&view);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(qRound(at.x() * ratio), qRound(at.y() * ratio)), source);
        return;
    }
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(at, pixels.deviceIndependentSize()), pixels);
}

} // namespace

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

void PictureBox::setPicture(const QIcon& picture)
{
    picture_ = picture;
    pictureSize_ = RatioPicture::designSize(picture);
    shown_ = QPixmap();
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
    ++revision_;
    const Stroke stroke{from, to, colour, drawWidth_};
    paintStep(image_, stroke);
    recipe_.steps.emplace_back(stroke);
    // The pen reaches half its width (plus a pixel of rounding) beyond the ends.
    const int reach = drawWidth_ / 2 + 1;
    const QRect touched = QRect(from, to).normalized().adjusted(-reach, -reach, reach, reach);
    update(touched.intersected(QRect(QPoint(0, 0), innerRect().size()))
               .translated(innerRect().topLeft()));
}

void PictureBox::cls()
{
    // A box is its colour with its picture over it until something is drawn on it: no image is
    // kept for it, which spares the boards and slots their memory and fill until first needed.
    ++revision_;
    imageReady_ = false;
    recipe_ = Recipe{backColor_, picture_, QSize(), {}};
    image_ = QImage();
    // The frame stays as it was: only the inner area is painted again.
    update(innerRect());
}

void PictureBox::paintPicture(const PictureBox& source, QPoint at)
{
    ++revision_;
    ensureImage();
    // A shared copy, so copying a box onto itself reads the pixels from before the copy.
    const QImage pixels = source.image(); // NOLINT(performance-unnecessary-copy-initialization)
    copyPixels(image_, pixels, at);
    recipe_.steps.emplace_back(Stamp{source.snapshot(), at});
    const QRect changed = QRect(at, pixels.deviceIndependentSize().toSize())
                              .intersected(QRect(QPoint(0, 0), innerRect().size()));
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
    return pictureSize_ + QSize(2 * f, 2 * f);
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    // A plain box paints its picture straight from the picture's own pixels, which at a whole
    // ratio lands on exactly the pixels an image of it would hold. Between whole ratios the
    // picture lands between pixels, so it is put into the image first, as drawn lines are.
    if (!imageReady_ && !picture_.isNull() && !wholeRatio(pixelRatio()))
        ensureImage();
    syncImageSize();
    QPainter painter(this);
    const QRect inner = innerRect();
    const qreal ratio = imageReady_ ? image_.devicePixelRatio() : pixelRatio();
    const QPixmap shown = imageReady_ ? QPixmap() : shownPicture(ratio);
    const QRect pictureArea
        = QRect(inner.topLeft(), shown.deviceIndependentSize().toSize()).intersected(inner);
    // Rectangle by rectangle: one copy under a many-piece clip costs far more than several
    // plain ones (a check exposes ten separate cells of the board).
    for (const QRect& piece : event->region()) {
        const QRect exposed = piece.intersected(inner);
        if (exposed.isEmpty())
            continue;
        if (imageReady_) {
            const QRect source = exposed.translated(-inner.topLeft());
            painter.drawImage(QRectF(exposed), image_,
                              QRectF(source.topLeft() * ratio, source.size() * ratio));
            continue;
        }
        painter.fillRect(exposed, backColor_);
        const QRect covered = exposed.intersected(pictureArea);
        if (!covered.isEmpty()) {
            const QRect source = covered.translated(-inner.topLeft());
            painter.drawPixmap(QRectF(covered), shown,
                               QRectF(source.topLeft() * ratio, source.size() * ratio));
        }
    }
    // The frame's strokes are costly at high pixel ratios; most repaints lie within it.
    if (framed_ && !inner.contains(event->region().boundingRect()))
        drawFrame(painter);
    if (showsFocusFrame()) {
        // What the frame lies on: the sunken frame and the image, as just painted.
        QImage under(devicePixels(size(), pixelRatio()), QImage::Format_RGB32);
        under.setDevicePixelRatio(pixelRatio());
        under.fill(backColor_.rgb());
        QPainter below(&under);
        if (framed_)
            drawFrame(below);
        if (imageReady_) {
            below.drawImage(inner.topLeft(), image_);
        } else if (!pictureArea.isEmpty()) {
            below.setClipRect(pictureArea);
            below.drawPixmap(inner.topLeft(), shown);
        }
        below.end();
        paintFocusFrame(painter, under);
    }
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
    const qreal ratio = pixelRatio();
    return render(Recipe{backColor_, picture_, size, {}}, size, ratio, shownPicture(ratio));
}

QImage PictureBox::render(const Recipe& recipe, QSize size, qreal ratio, const QPixmap& shown)
{
    QImage fresh(devicePixels(size, ratio), QImage::Format_RGB32);
    if (fresh.isNull())
        return fresh;
    fresh.setDevicePixelRatio(ratio);
    fresh.fill(recipe.backColor.rgb());
    if (!shown.isNull()) {
        QPainter painter(&fresh);
        painter.drawPixmap(0, 0, shown);
    }
    for (const auto& step : recipe.steps)
        std::visit([&fresh](const auto& s) { paintStep(fresh, s); }, step);
    return fresh;
}

void PictureBox::paintStep(QImage& image, const Stroke& stroke)
{
    QPainter painter(&image);
    // Flat ends: a corner-to-corner line stops at the corner and fills it, nothing more.
    painter.setPen(QPen(stroke.colour, stroke.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawLine(stroke.from, stroke.to);
}

void PictureBox::paintStep(QImage& image, const Stamp& stamp)
{
    const Recipe& source = *stamp.source;
    const qreal ratio = image.devicePixelRatio();
    copyPixels(image,
               render(source, source.size, ratio, RatioPicture::forRatio(source.picture, ratio)),
               stamp.at);
}

std::shared_ptr<const PictureBox::Recipe> PictureBox::snapshot() const
{
    auto copy = std::make_shared<Recipe>(recipe_);
    copy->size = innerRect().size();
    return copy;
}

const QPixmap& PictureBox::shownPicture(qreal ratio) const
{
    if (!picture_.isNull() && (shown_.isNull() || !qFuzzyCompare(shown_.devicePixelRatio(), ratio)))
        shown_ = RatioPicture::forRatio(picture_, ratio);
    return shown_;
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
    if (!imageReady_)
        return;
    const QSize size = innerRect().size();
    const qreal ratio = pixelRatio();
    if (!qFuzzyCompare(image_.devicePixelRatio(), ratio)) {
        // Another screen: everything drawn so far, painted again at its resolution.
        image_ = render(recipe_, size, ratio, shownPicture(ratio));
        return;
    }
    if (image_.size() == devicePixels(size, ratio))
        return;
    // Old content stays where it was; uncovered parts get background and picture.
    QImage resized = freshImage(size);
    if (!resized.isNull() && !image_.isNull())
        copyPixels(resized, image_, QPoint(0, 0));
    image_ = resized;
}

void PictureBox::drawFrame(QPainter& painter) const
{
    // The classic sunken panel; its light edges own the top-right and bottom-left corners.
    if (width() < 2 * FrameWidth || height() < 2 * FrameWidth)
        return;
    static const QPalette shades = [] {
        QPalette p;
        p.setColor(QPalette::Dark, QColor(FrameOuterDark));
        p.setColor(QPalette::Light, QColor(FrameOuterLight));
        p.setColor(QPalette::Shadow, QColor(FrameInnerDark));
        p.setColor(QPalette::Midlight, QColor(FrameInnerLight));
        p.setColor(QPalette::Button, QColor(FrameInnerLight));
        return p;
    }();
    const qreal ratio = painter.device()->devicePixelRatioF();
    if (qFuzzyCompare(ratio, 1.0)) {
        qDrawWinPanel(&painter, rect(), shades, true);
        return;
    }
    // On a denser screen Qt strokes the panel one device pixel wide, a thin frame with a gap
    // between it and the picture, and a pen scaled to the ratio breaks its corners. So the frame
    // is stroked once in board pixels, as a plain screen shows it, and blown up to the ratio
    // pixel by pixel: each line is one board pixel wide, in the same colours.
    const QString key = QStringLiteral("quorvane-sunken-%1x%2").arg(width()).arg(height());
    QPixmap frame;
    if (!QPixmapCache::find(key, &frame)) {
        // Opaque: only its two-pixel bands are ever shown, and those the panel covers whole.
        QImage pixels(size(), QImage::Format_RGB32);
        pixels.fill(QColor(FrameInnerLight));
        QPainter stroke(&pixels);
        qDrawWinPanel(&stroke, rect(), shades, true);
        stroke.end();
        frame = QPixmap::fromImage(std::move(pixels));
        QPixmapCache::insert(key, frame);
    }
    // Only the four bands: the inside is the image's.
    const int w = width(), h = height(), f = FrameWidth;
    for (const QRect band : {QRect(0, 0, w, f), QRect(0, h - f, w, f), QRect(0, f, f, h - 2 * f),
                             QRect(w - f, f, f, h - 2 * f)})
        painter.drawPixmap(band, frame, band);
}
