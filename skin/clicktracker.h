// Tells a click (a left press and release on one enabled, shown widget) from other mouse traffic.
#pragma once

#include <QMouseEvent>
#include <QWidget>

class ClickTracker {
public:
    // A left press starts a click; onItself false leaves the press to the child it landed on.
    void press(const QMouseEvent& event, bool onItself = true)
    {
        pressed_ = event.button() == Qt::LeftButton && onItself;
    }

    // True when this release completes a click on the widget.
    bool release(const QMouseEvent& event, const QWidget& widget)
    {
        if (event.button() != Qt::LeftButton)
            return false;
        const bool click = pressed_ && widget.rect().contains(event.position().toPoint())
                           && widget.isEnabled() && widget.isVisible();
        pressed_ = false;
        return click;
    }

    // A widget switched off or hidden mid-press never completes that click.
    void cancel() { pressed_ = false; }

private:
    bool pressed_ = false;
};
