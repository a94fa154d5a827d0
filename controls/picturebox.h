// A picture box: a background colour, a picture and drawn lines kept in one persistent image.
#pragma once

#include "clickbox.h"
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>

#include <memory>
#include <variant>
#include <vector>

// Everything drawn on the box goes into its persistent image of the inner area, never
// straight to the screen, so a repaint only copies that image back. The box can also just
// hold child widgets: their positions are widget pixels (the inner area starts at
// innerRect().topLeft()), and they move with the inner area when the frame comes or goes.
// Coordinates of line() and paintPicture() are pixels of the inner area.
// The image holds as many pixels as the screen shows (twice as many each way at scale 2), and
// the box remembers what was drawn since the last reset, so on a screen of another pixel ratio
// it paints the same again at that screen's resolution.
class PictureBox : public ClickBox {
    Q_OBJECT
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor)
    Q_PROPERTY(QIcon picture READ picture WRITE setPicture)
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

    // Rebuilds the image the same way; with autoSize on the box takes the picture's size. The
    // picture's smallest drawing gives its size; larger ones serve denser screens.
    void setPicture(const QIcon& picture);
    QIcon picture() const { return picture_; }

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

    // The persistent image of the inner area, as the screen shows it, at the box's device pixel
    // ratio (its size in design pixels is deviceIndependentSize()).
    const QImage& image() const;
    // The widget rect less the frame.
    QRect innerRect() const;
    // Counts the changes of what the image shows (colour, picture, lines, copies): a box whose
    // count is as it was looks as it did.
    quint64 revision() const { return revision_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // What was drawn since the last reset, in design pixels, enough to paint it again at any
    // resolution: a copy keeps what its source had drawn.
    struct Recipe;
    struct Stroke {
        QPoint from;
        QPoint to;
        QColor colour;
        int width;
    };
    struct Stamp {
        std::shared_ptr<const Recipe> source;
        QPoint at;
    };
    struct Recipe {
        QColor backColor;
        QIcon picture;
        QSize size; // the inner area when it was copied; a box's own recipe takes its current one
        std::vector<std::variant<Stroke, Stamp>> steps;
    };
    // Paints background, picture and every step afresh at the given ratio, size in design pixels.
    static QImage render(const Recipe& recipe, QSize size, qreal ratio, const QPixmap& shown);
    static void paintStep(QImage& image, const Stroke& stroke);
    static void paintStep(QImage& image, const Stamp& stamp);
    // What this box shows now, as a recipe another box can keep.
    std::shared_ptr<const Recipe> snapshot() const;
    // The picture at the given ratio, kept for the next rebuild.
    const QPixmap& shownPicture(qreal ratio) const;

    int frameWidth() const { return framed_ ? FrameWidth : 0; }
    // The screen's pixels per design pixel; the image follows it.
    qreal pixelRatio() const { return devicePixelRatioF(); }
    void applyAutoSize();
    // Background with the picture at the top-left, sized to the inner area, at the box's ratio.
    QImage freshImage(QSize size) const;
    // Makes the image of a plain box, then catches up with the size.
    void ensureImage() const;
    // A hidden box gets its resize event only when shown, and a box moved to a screen of another
    // pixel ratio learns it when painted; catch up before every use.
    void syncImageSize() const;
    void drawFrame(QPainter& painter) const;

    QColor backColor_;
    QIcon picture_;
    QSize pictureSize_; // the picture in design pixels
    bool framed_ = false;
    bool autoSize_ = false;
    int drawWidth_ = 1;
    mutable QImage image_;            // resized lazily by syncImageSize, content kept
    Recipe recipe_;                   // what image_ shows, for painting it at another ratio
    mutable QPixmap shown_;           // picture_ at the ratio it was last drawn at
    mutable bool imageReady_ = false; // false: colour and picture alone, no image made yet
    quint64 revision_ = 0;
};
