// The focus frame of the skinned controls: a style's own, shown only for keyboard focus.
#include "focusframe.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>
#include <QWidget>

#include <cmath>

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

// The relative luminance of a colour, as contrast ratios are measured.
double luminance(QRgb colour)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour))
           + 0.0722 * channel(qBlue(colour));
}

// The first screen pixel of a design pixel at the ratio.
int screenPixel(int design, qreal ratio)
{
    return static_cast<int>(std::floor(design * ratio));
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

QRgb standingOutFrom(QRgb colour)
{
    const double l = luminance(colour);
    const double againstBlack = (l + 0.05) / 0.05;
    const double againstWhite = 1.05 / (l + 0.05);
    return againstBlack >= againstWhite ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
}

void paint(QPainter& painter, const QWidget& widget, const QRect& rect, const QImage& under)
{
    if (!shown(widget) || rect.isEmpty() || under.isNull())
        return;
    const qreal ratio = under.devicePixelRatio();
    const QRect area(QPoint(screenPixel(rect.left(), ratio), screenPixel(rect.top(), ratio)),
                     QPoint(screenPixel(rect.right() + 1, ratio) - 1,
                            screenPixel(rect.bottom() + 1, ratio) - 1));
    QImage dots(area.size(), QImage::Format_ARGB32_Premultiplied);
    dots.fill(Qt::transparent);
    // The ring's design pixels whose steps from the top-left corner add up even, as the classic
    // dotted frame has them.
    auto dot = [&](int x, int y) {
        if ((x - rect.left() + y - rect.top()) % 2 != 0)
            return;
        for (int sy = screenPixel(y, ratio); sy < screenPixel(y + 1, ratio); ++sy)
            for (int sx = screenPixel(x, ratio); sx < screenPixel(x + 1, ratio); ++sx) {
                const QRgb below = under.valid(sx, sy) ? under.pixel(sx, sy) : qRgb(0, 0, 0);
                dots.setPixel(sx - area.left(), sy - area.top(), standingOutFrom(below));
            }
    };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        dot(x, rect.top());
        if (rect.bottom() != rect.top())
            dot(x, rect.bottom());
    }
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        dot(rect.left(), y);
        if (rect.right() != rect.left())
            dot(rect.right(), y);
    }
    painter.drawImage(QRectF(area.left() / ratio, area.top() / ratio, area.width() / ratio,
                             area.height() / ratio),
                      dots);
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
