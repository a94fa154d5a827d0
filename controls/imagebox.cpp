// An image control: one picture at its natural size over whatever lies behind it.
#include "imagebox.h"

#include <QMouseEvent>
#include <QPainter>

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
    paintFocusFrame(painter);
}
