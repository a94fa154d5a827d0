// The skinned vertical scroll bar: arrow buttons at both ends, a track and a draggable thumb.
#pragma once

#include <QAbstractSlider>
#include <QPoint>
#include <QRect>
#include <QtGlobal>

#include "olecolor.h"

class VScrollXP : public QAbstractSlider {
    Q_OBJECT
    Q_PROPERTY(int max READ max WRITE setMax)
    Q_PROPERTY(int smallchange READ smallchange WRITE setSmallchange)
    Q_PROPERTY(int largechange READ largechange WRITE setLargechange)
    Q_PROPERTY(qint32 backcolor READ backcolor WRITE setBackcolor)
    Q_PROPERTY(qint32 bordercolor READ bordercolor WRITE setBordercolor)
    Q_PROPERTY(qint32 facecolor READ facecolor WRITE setFacecolor)
    Q_PROPERTY(qint32 forecolor READ forecolor WRITE setForecolor)
    Q_PROPERTY(qint32 forehover READ forehover WRITE setForehover)

public:
    // The parts of the bar, for hit tests and hover.
    enum class Part { None, UpArrow, DownArrow, TrackAbove, Thumb, TrackBelow };

    explicit VScrollXP(QWidget* parent = nullptr);

    // value runs from 0 to max; the arrows move it by smallchange, the track by largechange.
    int max() const { return maximum(); }
    void setMax(int max);
    int smallchange() const { return singleStep(); }
    void setSmallchange(int step) { setSingleStep(step); }
    int largechange() const { return pageStep(); }
    void setLargechange(int step);

    // Colour integers (see oleColor): track, outlines, arrows and thumb, glyphs, hover highlight.
    qint32 backcolor() const { return backColor_; }
    void setBackcolor(qint32 colour);
    qint32 bordercolor() const { return borderColor_; }
    void setBordercolor(qint32 colour);
    qint32 facecolor() const { return faceColor_; }
    void setFacecolor(qint32 colour);
    qint32 forecolor() const { return foreColor_; }
    void setForecolor(qint32 colour);
    qint32 forehover() const { return foreHover_; }
    void setForehover(qint32 colour);

    // Geometry, in the bar's own pixels.
    QRect upArrowRect() const;
    QRect downArrowRect() const;
    QRect trackRect() const;
    QRect thumbRect() const;
    Part partAt(const QPoint& pos) const;
    Part hoveredPart() const { return isEnabled() ? hovered_ : Part::None; }
    // True while a held arrow or track press is set to repeat its step.
    bool isRepeating() const { return repeatAction() != SliderNoAction; }

    QSize sizeHint() const override;

signals:
    // value has changed by the arrows, the track, the keyboard, the wheel or a finished drag
    // (and when the program sets it, or a shorter max pulls it back).
    void Change();
    // value has changed while the thumb is being dragged.
    void Scroll();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void sliderChange(SliderChange change) override;

private:
    int thumbLength() const;
    int valueAtThumbTop(int y) const;
    void setHovered(Part part);
    void onValueChanged();

    qint32 backColor_ = sysColor(0);    // scroll bar
    qint32 borderColor_ = sysColor(16); // button shadow
    qint32 faceColor_ = sysColor(15);   // button face
    qint32 foreColor_ = sysColor(18);   // button text
    qint32 foreHover_ = sysColor(13);   // highlight
    Part hovered_ = Part::None;
    Part pressed_ = Part::None;
    QPoint pressPos_;    // where a track press landed, to stop paging once the thumb gets there
    int dragOffset_ = 0; // from the thumb's top to the grab point
    int dragStartValue_ = 0;
};
