// The focus frame of the skinned controls: the style's own, shown only for keyboard focus.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class QWidget;

namespace FocusFrame {

// True while the widget has the focus and its window got it from the keyboard (Tab, a
// shortcut, the arrow keys), so mouse play never shows a frame.
bool shown(const QWidget& widget);

// Draws the style's focus frame around rect when shown(widget); background is what lies under.
void paint(QPainter& painter, const QWidget& widget, const QRect& rect, const QColor& background);

} // namespace FocusFrame
