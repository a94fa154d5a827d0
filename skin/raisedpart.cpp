// A raised, rounded part of the scroll bar: an arrow button or the thumb.
#include "raisedpart.h"

#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "colourmix.h"
#include "rowbands.h"

namespace RaisedPart {
namespace {

constexpr qreal Radius = 2.5;
// The rows at each end that the corners' curves (and their antialiased edges) reach.
const int EndRows = int(std::ceil(Radius)) + 1;
const QColor Sheen(255, 255, 255, 90);

} // namespace

void paint(QPainter& painter, const QRect& part, const Look& look, const QRect& rows)
{
    const QRectF frame = QRectF(part).adjusted(0.5, 0.5, -0.5, -0.5);
    // Lit from the left; pressed, the light goes.
    QLinearGradient body(frame.left(), 0, frame.right(), 0);
    if (look.down) {
        body.setColorAt(0.0, look.face.darker(125));
        body.setColorAt(1.0, look.face.darker(105));
    } else {
        const QColor base = look.hovered ? mixColour(look.face, Qt::white, 0.12) : look.face;
        body.setColorAt(0.0, mixColour(base, Qt::white, 0.55));
        body.setColorAt(0.45, mixColour(base, Qt::white, 0.18));
        body.setColorAt(1.0, base.darker(110));
    }
    const QColor edge = look.hovered ? mixColour(look.border, look.hot, 0.45) : look.border;

    const QRect painted = rows.intersected(part);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (RowBands::wholeRatio(ratio) && painted.top() >= part.top() + EndRows
        && painted.bottom() <= part.bottom() - EndRows) {
        // The body between the edges' half-covered columns, the sheen one column in, the edge
        // on the outermost columns, as the outline draws them between its corners.
        painter.fillRect(QRectF(frame.left(), painted.top(), frame.width(), painted.height()),
                         body);
        if (!look.down)
            for (const int x : {part.left() + 1, part.right() - 1})
                painter.fillRect(QRectF(x, painted.top(), 1, painted.height()), Sheen);
        for (const int x : {part.left(), part.right()})
            painter.fillRect(QRectF(x, painted.top(), 1, painted.height()), edge);
        return;
    }
    QPainterPath outline;
    outline.addRoundedRect(frame, Radius, Radius);
    painter.fillPath(outline, body);
    if (!look.down) {
        painter.setPen(QPen(Sheen, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame.adjusted(1, 1, -1, -1), Radius - 1, Radius - 1);
    }
    painter.setPen(QPen(edge, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}

} // namespace RaisedPart
