// The skinned framed panel: a rounded, softly shaded container with an optional caption band.
#pragma once

#include <QFrame>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include "olecolor.h"

class TevPanelXP : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(int styleskin READ styleskin WRITE setStyleskin)
    Q_PROPERTY(int headheight READ headheight WRITE setHeadheight)
    Q_PROPERTY(qint32 foreovercol READ foreovercol WRITE setForeovercol)
    Q_PROPERTY(qint32 headdark READ headdark WRITE setHeaddark)
    Q_PROPERTY(qint32 headlight READ headlight WRITE setHeadlight)
    Q_PROPERTY(qint32 boxdark READ boxdark WRITE setBoxdark)
    Q_PROPERTY(qint32 boxlight READ boxlight WRITE setBoxlight)
    Q_PROPERTY(qint32 bordercolor READ bordercolor WRITE setBordercolor)

public:
    // The looks a panel can take.
    static constexpr int SoftSkin = 5;   // a calm matte gradient
    static constexpr int GlossSkin = 10; // a brighter sheen with a gentle rim

    explicit TevPanelXP(QWidget* parent = nullptr);

    // Shown in a header band only when headheight (in pixels) is above 0.
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    int styleskin() const { return styleSkin_; }
    void setStyleskin(int skin);
    int headheight() const { return headHeight_; }
    void setHeadheight(int pixels);

    // Colour integers (see oleColor).
    qint32 foreovercol() const { return foreOverCol_; } // caption under the mouse
    void setForeovercol(qint32 colour);
    qint32 headdark() const { return headDark_; }
    void setHeaddark(qint32 colour);
    qint32 headlight() const { return headLight_; }
    void setHeadlight(qint32 colour);
    qint32 boxdark() const { return boxDark_; }
    void setBoxdark(qint32 colour);
    qint32 boxlight() const { return boxLight_; }
    void setBoxlight(qint32 colour);
    qint32 bordercolor() const { return borderColor_; }
    void setBordercolor(qint32 colour);

    bool hasHeader() const { return headHeight_ > 0 && !caption_.isEmpty(); }
    bool isHovered() const { return hovered_ && isEnabled(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void refresh(); // the look changed: draw it anew
    // The surface over `rows`, the stretch being painted (painted whole, or band by band with the
    // painter clipped to each band: the stretch decides how it is drawn, the clip what is kept).
    void paintSurface(QPainter& painter, const QRect& rows) const;
    // The exposed pieces only, each drawn afresh, so no whole surface is kept.
    void paintExposed(const QRegion& region, qreal ratio);
    QPixmap keptPiece(const QRect& group, qreal ratio) const;
    void notePiece(const QRect& group, const QPixmap& pixels);

    QString caption_;
    int styleSkin_ = SoftSkin;
    int headHeight_ = 0;
    qint32 foreOverCol_ = sysColor(13); // highlight
    qint32 headDark_ = sysColor(16);    // button shadow
    qint32 headLight_ = sysColor(20);   // button highlight
    qint32 boxDark_ = sysColor(16);
    qint32 boxLight_ = sysColor(15); // button face
    qint32 borderColor_ = sysColor(16);
    bool hovered_ = false;
    // Pieces drawn lately for the current look and size; the small ones drawn again are kept.
    struct Piece {
        QRect group;
        QPixmap pixels;
    };
    QList<Piece> pieces_;
};
