// A box that takes clicks: from the mouse, from the keyboard and from assistive tools alike.
#include "clickbox.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

#include "focusframe.h"

ClickBox::ClickBox(QWidget* parent) : QWidget(parent) { }

bool ClickBox::click()
{
    if (!isEnabled() || !isVisible())
        return false;
    emit clicked();
    return true;
}

bool ClickBox::takesClicks() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&ClickBox::clicked));
}

void ClickBox::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    QAccessibleEvent event(this,
                           selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
    QAccessible::updateAccessibility(&event);
}

void ClickBox::mousePressEvent(QMouseEvent* event)
{
    FocusFrame::mousePressed(*this);
    // A press on a child widget belongs to that child, even when it lets the press through.
    pressed_ = event->button() == Qt::LeftButton && !childAt(event->position().toPoint());
    event->accept();
}

void ClickBox::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const bool completes = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (completes)
        click();
}

void ClickBox::keyPressEvent(QKeyEvent* event)
{
    // Only the focused box answers: a key passed up from a child is not meant for its holder.
    const int key = event->key();
    const bool activates = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter
                           || key == Qt::Key_Select;
    if (activates && hasFocus() && !event->isAutoRepeat()
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ClickBox::changeEvent(QEvent* event)
{
    // A box switched off mid-press never completes that click.
    if (event->type() == QEvent::EnabledChange)
        pressed_ = false;
    QWidget::changeEvent(event);
}

void ClickBox::hideEvent(QHideEvent* event)
{
    pressed_ = false;
    QWidget::hideEvent(event);
}

void ClickBox::paintFocusFrame(QPainter& painter, const QImage& under) const
{
    FocusFrame::paint(painter, *this, rect(), under);
}

bool ClickBox::showsFocusFrame() const
{
    return FocusFrame::shown(*this);
}
