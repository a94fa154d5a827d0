// Where a place on the desktop lies in the screen's own pixels, the ones a screen reader points
// with, while Qt's widgets measure in the scaled pixels of the display scale.
#include "screenpixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// One edge: a screen keeps its corner where the desktop has it and spreads out from there.
int toScreenEdge(int logical, int origin, qreal factor)
{
    return origin + static_cast<int>(std::lround((logical - origin) * factor));
}

} // namespace

namespace ScreenPixels {

qreal factor(const QScreen* screen)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // The AT-SPI bridge hands on Qt's own pixels unchanged. On Wayland no place is global and a
    // screen's ratio is the compositor's, so nothing there is turned.
    if (!screen || QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return 1.0;
    return screen->devicePixelRatio();
#else
    // Windows and macOS turn the places for their tools themselves.
    Q_UNUSED(screen);
    return 1.0;
#endif
}

bool anyScaled()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.cbegin(), screens.cend(),
                       [](const QScreen* screen) { return factor(screen) != 1.0; });
}

const QScreen* screenFor(const QWindow* window, QPoint logical)
{
    if (window && window->screen())
        return window->screen();
    if (const QScreen* screen = QGuiApplication::screenAt(logical))
        return screen;
    return QGuiApplication::primaryScreen();
}

QRect toScreen(const QRect& logical, const QScreen* screen)
{
    const qreal f = factor(screen);
    if (f == 1.0 || logical.isNull())
        return logical;
    const QPoint origin = screen->geometry().topLeft();
    const int left = toScreenEdge(logical.x(), origin.x(), f);
    const int top = toScreenEdge(logical.y(), origin.y(), f);
    const int right = toScreenEdge(logical.x() + logical.width(), origin.x(), f);
    const int bottom = toScreenEdge(logical.y() + logical.height(), origin.y(), f);
    return {left, top, right - left, bottom - top};
}

QPoint fromScreen(QPoint device, const QScreen* screen)
{
    const qreal f = factor(screen);
    if (f == 1.0)
        return device;
    const QPoint origin = screen->geometry().topLeft();
    return origin
           + QPoint(static_cast<int>(std::floor((device.x() - origin.x()) / f)),
                    static_cast<int>(std::floor((device.y() - origin.y()) / f)));
}

} // namespace ScreenPixels
