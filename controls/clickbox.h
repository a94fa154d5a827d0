// A box that takes clicks: from the mouse, from the keyboard and from assistive tools alike.
#pragma once

#include <QWidget>

class QPainter;

// The one click path of the picture and image boxes. A click is a left press and release on
// the box itself (not on a child), Space or Enter while it has the focus, or a tool's press
// action; each ends in click(), which emits clicked() only while the box is enabled and shown
// (a disabled or hidden holder disables or hides it too).
class ClickBox : public QWidget {
    Q_OBJECT

public:
    explicit ClickBox(QWidget* parent = nullptr);

    // Emits clicked() when the box can take a click; returns whether it did.
    bool click();

    // True while something listens to clicked(): only then do assistive tools see a button.
    bool takesClicks() const;

    // One box of a row may be the current one (the slot the next pick fills); tools read
    // these as the selectable and selected states, and hear of every change.
    void setSelectable(bool selectable) { selectable_ = selectable; }
    bool isSelectable() const { return selectable_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // Draws the focus frame around the box while it has a focus that came from the keyboard;
    // under is the box as drawn without it (at its pixel ratio), which the frame stands out from.
    void paintFocusFrame(QPainter& painter, const QImage& under) const;
    // True while that frame shows, so a box makes its under image only then.
    bool showsFocusFrame() const;

private:
    bool pressed_ = false; // a left press on the box itself, waiting for its release
    bool selectable_ = false;
    bool selected_ = false;
};
