// An image control: one picture at its natural size over whatever lies behind it.
#pragma once

#include <QPixmap>
#include <QWidget>

#include "clicktracker.h"

// Paints nothing but the picture, so the parent's background shows through its
// transparent parts. The control is always as large as its picture.
class ImageBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPixmap pixmap READ pixmap WRITE setPixmap)

public:
    explicit ImageBox(QWidget* parent = nullptr);

    void setPixmap(const QPixmap& pixmap);
    QPixmap pixmap() const { return pixmap_; }

    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPixmap pixmap_;
    ClickTracker clicks_;
};
