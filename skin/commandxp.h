// The skinned push button: a rounded, softly shaded face with a centred caption.
#pragma once

#include <QAbstractButton>
#include <QtGlobal>

#include <array>

#include "olecolor.h"
#include "stripedpainting.h"

class CommandXP : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(qint32 forecolor READ forecolor WRITE setForecolor)
    Q_PROPERTY(qint32 forehover READ forehover WRITE setForehover)
    Q_PROPERTY(qint32 facecolor READ facecolor WRITE setFacecolor)

public:
    explicit CommandXP(QWidget* parent = nullptr);

    // The caption is the button's text, so accessibility tools read it as the button's name.
    QString caption() const { return text(); }
    void setCaption(const QString& caption);

    // Colour integers (see oleColor): caption, caption under the mouse, face.
    qint32 forecolor() const { return foreColor_; }
    void setForecolor(qint32 colour);
    qint32 forehover() const { return foreHover_; }
    void setForehover(qint32 colour);
    qint32 facecolor() const { return faceColor_; }
    void setFacecolor(qint32 colour);

    // True while the mouse is over an enabled button.
    bool isHovered() const { return hovered_ && isEnabled(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // One completed click (press and release over the button).
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The face without its caption, for the current size, colour and state.
    struct FaceKey {
        QSize size;
        QRgb face = 0;
        bool down = false;
        bool hot = false;
        qreal pixelRatio = 1.0;
        bool operator==(const FaceKey&) const = default;
    };
    void paintFace(QPainter& painter, const QColor& face, bool down, bool hot) const;

    qint32 foreColor_ = sysColor(18); // button text
    qint32 foreHover_ = sysColor(13); // highlight
    qint32 faceColor_ = sysColor(15); // button face
    bool hovered_ = false;
    bool releasing_ = false; // a release that completes a click is being handled
    struct Face {
        FaceKey key;
        // Between its rounded ends a face is one column over and over, so only the ends and a
        // strip of the middle are kept, where the screen allows.
        StripedPainting pixels;
    };
    // The face for the key, painted once and kept: a click shows the pressed face and the one at
    // rest (or under the mouse) in turn, each a gradient and rounded rims costly to fill again,
    // while only the caption changes at every check.
    const StripedPainting& faceFor(const FaceKey& key, const QColor& colour);
    std::array<Face, 3> faces_; // most recent first: at rest, under the mouse, pressed
};
