// An image control: one picture at its natural size over whatever lies behind it.
#include "imagebox.h"

#include <QMouseEvent>
#include <QPainter>

ImageBox::ImageBox(QWidget* parent) : ClickBox(parent)
{
    // No background of its own: the holder's colour is part of the look.
    setAutoFillBackground(false);
}

void ImageBox::setPixmap(const QPixmap& pixmap)
{
    pixmap_ = pixmap;
    resize(sizeHint());
    updateGeometry();
    update();
}

QSize ImageBox::sizeHint() const
{
    return pixmap_.deviceIndependentSize().toSize();
}

void ImageBox::paintEvent(QPaintEvent*)
{
    if (pixmap_.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmap_);
    paintFocusFrame(painter);
}
