// An image control: one picture at its natural size over whatever lies behind it.
#include "imagebox.h"

#include <QMouseEvent>
#include <QPainter>

ImageBox::ImageBox(QWidget* parent) : QWidget(parent)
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
}

void ImageBox::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ImageBox::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint()) && isEnabled()
                       && isVisible();
    if (event->button() == Qt::LeftButton)
        pressed_ = false;
    event->accept();
    if (click)
        emit clicked();
}

void ImageBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        pressed_ = false;
    QWidget::changeEvent(event);
}

void ImageBox::hideEvent(QHideEvent* event)
{
    pressed_ = false;
    QWidget::hideEvent(event);
}
