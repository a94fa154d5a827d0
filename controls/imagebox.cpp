// An image control: one picture at its natural size over whatever lies behind it.
#include "imagebox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariant>

#include "ratiopicture.h"

ImageBox::ImageBox(QWidget* parent) : ClickBox(parent)
{
    // No background of its own: the holder's colour is part of the look.
    setAutoFillBackground(false);
}

void ImageBox::setPicture(const QIcon& picture)
{
    picture_ = picture;
    pictureSize_ = RatioPicture::designSize(picture);
    shown_ = QPixmap();
    resize(sizeHint());
    updateGeometry();
    update();
}

QPixmap ImageBox::pixmap() const
{
    const qreal ratio = devicePixelRatioF();
    if (!picture_.isNull() && (shown_.isNull() || !qFuzzyCompare(shown_.devicePixelRatio(), ratio)))
        shown_ = RatioPicture::forRatio(picture_, ratio);
    return shown_;
}

QColor ImageBox::holderColour() const
{
    // A picture box holder says its colour; any other shows its palette's.
    const QWidget* holder = parentWidget();
    if (!holder)
        return palette().color(QPalette::Window);
    const QVariant own = holder->property("backColor");
    if (own.canConvert<QColor>() && own.value<QColor>().isValid())
        return own.value<QColor>();
    return holder->palette().color(holder->backgroundRole());
}

QSize ImageBox::sizeHint() const
{
    return pictureSize_;
}

void ImageBox::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmap());
    if (showsFocusFrame()) {
        // What the frame lies on: the picture over its holder's colour.
        const qreal ratio = devicePixelRatioF();
        QImage under(size() * ratio, QImage::Format_RGB32);
        under.setDevicePixelRatio(ratio);
        under.fill(holderColour());
        QPainter below(&under);
        below.drawPixmap(0, 0, pixmap());
        below.end();
        paintFocusFrame(painter, under);
    }
}
