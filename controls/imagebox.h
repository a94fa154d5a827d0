// An image control: one picture at its natural size over whatever lies behind it.
#pragma once

#include "clickbox.h"
#include <QIcon>
#include <QPixmap>

// Paints nothing but the picture, so the parent's background shows through its
// transparent parts. The control is always as large as its picture in design pixels; it shows
// the drawing that suits the screen's pixel ratio.
class ImageBox : public ClickBox {
    Q_OBJECT
    Q_PROPERTY(QPixmap pixmap READ pixmap WRITE setPixmap)

public:
    explicit ImageBox(QWidget* parent = nullptr);

    // A picture drawn at several sizes: the smallest is its size, the larger serve denser screens.
    void setPicture(const QIcon& picture);
    QIcon picture() const { return picture_; }

    // A picture with one drawing; pixmap() is the picture as the screen shows it.
    void setPixmap(const QPixmap& pixmap) { setPicture(QIcon(pixmap)); }
    QPixmap pixmap() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The colour that shows through the picture's transparent parts.
    QColor holderColour() const;

    QIcon picture_;
    QSize pictureSize_;     // the picture in design pixels
    mutable QPixmap shown_; // the picture at the ratio it was last shown at
};
