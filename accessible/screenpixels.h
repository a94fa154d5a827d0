// Where a place on the desktop lies in the screen's own pixels, the ones a screen reader points
// with, while Qt's widgets measure in the scaled pixels of the display scale.
#pragma once

#include <QPoint>
#include <QRect>

class QScreen;
class QWindow;

namespace ScreenPixels {

// How many screen pixels make one of Qt's pixels on this screen (2 at display scale 2). It is
// 1 where the accessibility bridge already speaks in screen pixels or none exist (Wayland).
qreal factor(const QScreen* screen);

// True while some screen shows Qt's pixels scaled for tools (its factor is not 1).
bool anyScaled();

// The screen a window lies on, else the one holding the point, else the main one.
const QScreen* screenFor(const QWindow* window, QPoint logical);

// A place given in Qt's pixels of the whole desktop, in the screen's own pixels.
QRect toScreen(const QRect& logical, const QScreen* screen);

// A point given in the screen's own pixels, in Qt's pixels of the whole desktop.
QPoint fromScreen(QPoint device, const QScreen* screen);

} // namespace ScreenPixels
