// An image control: one picture at its natural size over whatever lies behind it.
#pragma once

#include "clickbox.h"
#include <QPixmap>

// Paints nothing but the picture, so the parent's background shows through its
// transparent parts. The control is always as large as its picture.
class ImageBox : public ClickBox {
    Q_OBJECT
    Q_PROPERTY(QPixmap pixmap READ pixmap WRITE setPixmap)

public:
    explicit ImageBox(QWidget* parent = nullptr);

    void setPixmap(const QPixmap& pixmap);
    QPixmap pixmap() const { return pixmap_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap pixmap_;
};
