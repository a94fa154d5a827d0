// The focus frame of the skinned controls: a style's own, shown only for keyboard focus.
#include "focusframe.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace {

// The classic dotted frame, in colours opposite to what lies under it, so it shows on every
// face of the skin; the desktop's own style may draw a faint frame that vanishes on them.
QStyle* frameStyle(const QWidget& widget)
{
    static QStyle* classic = [] {
        QStyle* style = QStyleFactory::create(QStringLiteral("Windows"));
        if (style)
            style->setParent(qApp); // goes with the application
        return style;
    }();
    return classic ? classic : widget.style();
}

} // namespace

namespace FocusFrame {

bool shown(const QWidget& widget)
{
    QStyleOption option;
    option.initFrom(&widget);
    return (option.state & QStyle::State_HasFocus)
           && (option.state & QStyle::State_KeyboardFocusChange);
}

void paint(QPainter& painter, const QWidget& widget, const QRect& rect, const QColor& background)
{
    if (!shown(widget))
        return;
    QStyleOptionFocusRect option;
    option.initFrom(&widget);
    option.rect = rect;
    option.backgroundColor = background;
    painter.save();
    frameStyle(widget)->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &widget);
    painter.restore();
}

void mousePressed(QWidget& widget)
{
    QWidget* window = widget.window();
    if (!window->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    window->setAttribute(Qt::WA_KeyboardFocusChange, false);
    if (QWidget* focus = QApplication::focusWidget())
        focus->update();
    widget.update();
}

} // namespace FocusFrame
