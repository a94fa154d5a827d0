// The focus frame of the skinned controls: a style's own, shown only for keyboard focus.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

class QPainter;
class QWidget;

namespace FocusFrame {

// True while the widget has the focus and its window got it from the keyboard (Tab, a
// shortcut, the arrow keys), so mouse play never shows a frame.
bool shown(const QWidget& widget);

// Draws the style's focus frame around rect when shown(widget); background is what lies under.
void paint(QPainter& painter, const QWidget& widget, const QRect& rect, const QColor& background);

// Draws the dotted frame around rect when shown(widget), for a control whose face has many
// colours: one design pixel wide, every other pixel set, and each screen pixel of a dot black or
// white, whichever stands out more from the pixel under it (at least 4.6:1). under is the
// control as drawn without the frame, from its top-left, at its pixel ratio.
void paint(QPainter& painter, const QWidget& widget, const QRect& rect, const QImage& under);

// Black or white, whichever has the higher contrast with the colour.
QRgb standingOutFrom(QRgb colour);

// Called by a control on a mouse press: the mouse has taken over, so no frame shows until the
// keyboard moves the focus again (Qt keeps its keyboard mark on the window until then).
void mousePressed(QWidget& widget);

} // namespace FocusFrame
