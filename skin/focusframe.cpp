// The focus frame of the skinned controls: the style's own, shown only for keyboard focus.
#include "focusframe.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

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
    widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &widget);
    painter.restore();
}

} // namespace FocusFrame
