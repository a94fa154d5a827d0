// A picture box: a background colour, a picture and drawn lines kept in one persistent image.
#pragma once

#include "clickbox.h"
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>

// Everything drawn on the box goes into its persistent image of the inner area, never
// straight to the screen, so a repaint only copies that image back. The box can also just
// hold child widgets: their positions are widget pixels (the inner area starts at
// innerRect().topLeft()), and they move with the inner area when the frame comes or goes.
// Coordinates of line() and paintPicture() are pixels of the inner area.
class PictureBox : public ClickBox {
    Q_OBJECT
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor)
    Q_PROPERTY(QPixmap picture READ picture WRITE setPicture)
    Q_PROPERTY(bool border READ hasBorder WRITE setBorder)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(int drawWidth READ drawWidth WRITE setDrawWidth)

public:
    // The sunken frame, two pixels on every side, in the classic 3-D look.
    static constexpr int FrameWidth = 2;
    static constexpr QRgb FrameOuterDark = qRgb(128, 128, 128);  // outer top and left
    static constexpr QRgb FrameOuterLight = qRgb(255, 255, 255); // outer bottom and right
    static constexpr QRgb FrameInnerDark = qRgb(64, 64, 64);     // inner top and left
    static constexpr QRgb FrameInnerLight = qRgb(212, 208, 200); // inner bottom and right

    explicit PictureBox(QWidget* parent = nullptr);

    // Rebuilds the image as the colour with the picture over it: drawn lines are wiped.
    void setBackColor(const QColor& colour);
    QColor backColor() const { return backColor_; }

    // Rebuilds the image the same way; with autoSize on the box takes the picture's size.
    void setPicture(const QPixmap& picture);
    QPixmap picture() const { return picture_; }

    // The frame can come and go while the box is shown; the image keeps its content.
    void setBorder(bool framed);
    bool hasBorder() const { return framed_; }

    // Size to the picture plus the frame, keeping the top-left corner where it is.
    void setAutoSize(bool on);
    bool autoSize() const { return autoSize_; }

    void setDrawWidth(int width);
    int drawWidth() const { return drawWidth_; }

    // A straight solid line, drawWidth wide, clipped to the inner area.
    void line(QPoint from, QPoint to, const QColor& colour);
    // Back to background and picture: drawn lines and copies are gone.
    void cls();
    // Copies source's whole image over the pixels at `at`, replacing them, clipped to this image.
    void paintPicture(const PictureBox& source, QPoint at);

    // The persistent image of the inner area, as the screen shows it.
    const QImage& image() const;
    // The widget rect less the frame.
    QRect innerRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int frameWidth() const { return framed_ ? FrameWidth : 0; }
    void applyAutoSize();
    // Background with the picture at the top-left, sized to the inner area.
    QImage freshImage(QSize size) const;
    // Makes the image of a plain box, then catches up with the size.
    void ensureImage() const;
    // A hidden box gets its resize event only when shown; catch up before every use.
    void syncImageSize() const;
    void drawFrame(QPainter& painter) const;

    QColor backColor_;
    QPixmap picture_;
    bool framed_ = false;
    bool autoSize_ = false;
    int drawWidth_ = 1;
    mutable QImage image_;            // resized lazily by syncImageSize, content kept
    mutable bool imageReady_ = false; // false: plain background, no image made yet
};
