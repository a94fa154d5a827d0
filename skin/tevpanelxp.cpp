// The skinned framed panel: a rounded, softly shaded container with an optional caption band.
#include "tevpanelxp.h"

#include <QEnterEvent>
#include <QImage>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

#include "colourmix.h"
#include "rowbands.h"

namespace {

constexpr qreal CornerRadius = 5.0;
constexpr int CaptionPaddingX = 7;
// Pieces up to this many design pixels are joined across a gap; up to this many device pixels
// in all, the pieces drawn again are kept.
constexpr qint64 SmallPiecePixels = 16 * 1024;
constexpr qint64 KeptPixels = 64 * 1024;
constexpr int RememberedPieces = 6;

} // namespace

TevPanelXP::TevPanelXP(QWidget* parent) : QFrame(parent)
{
    // Children sit at plain pixel positions from the corner; the panel draws its own edge.
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(0, 0, 0, 0);
}

void TevPanelXP::setCaption(const QString& caption)
{
    caption_ = caption;
    refresh();
}

void TevPanelXP::setStyleskin(int skin)
{
    styleSkin_ = skin;
    refresh();
}

void TevPanelXP::setHeadheight(int pixels)
{
    headHeight_ = qMax(0, pixels);
    refresh();
}

void TevPanelXP::setForeovercol(qint32 colour)
{
    foreOverCol_ = colour;
    refresh();
}

void TevPanelXP::setHeaddark(qint32 colour)
{
    headDark_ = colour;
    refresh();
}

void TevPanelXP::setHeadlight(qint32 colour)
{
    headLight_ = colour;
    refresh();
}

void TevPanelXP::setBoxdark(qint32 colour)
{
    boxDark_ = colour;
    refresh();
}

void TevPanelXP::setBoxlight(qint32 colour)
{
    boxLight_ = colour;
    refresh();
}

void TevPanelXP::setBordercolor(qint32 colour)
{
    borderColor_ = colour;
    refresh();
}

void TevPanelXP::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    if (hasHeader())
        refresh();
    QFrame::enterEvent(event);
}

void TevPanelXP::leaveEvent(QEvent* event)
{
    hovered_ = false;
    if (hasHeader())
        refresh();
    QFrame::leaveEvent(event);
}

void TevPanelXP::paintEvent(QPaintEvent* event)
{
    paintExposed(event->region(), devicePixelRatioF());
}

void TevPanelXP::paintExposed(const QRegion& region, qreal ratio)
{
    // A kept surface of the whole panel would be mostly what the boxes on it cover (Qt leaves
    // their opaque areas out of the region), and cost ratio squared times the memory on a dense
    // screen. So the exposed pieces, neighbours on the same rows taken together, are drawn into
    // scratch pixels of their own, exactly as the whole surface would be, and copied.
    QPainter painter(this);
    const auto toDevice = [ratio](const QRect& r) {
        const int left = int(std::floor(r.left() * ratio));
        const int top = int(std::floor(r.top() * ratio));
        return QRect(left, top, int(std::ceil((r.right() + 1) * ratio)) - left,
                     int(std::ceil((r.bottom() + 1) * ratio)) - top);
    };
    const auto paintGroup = [&](const QList<QRect>& pieces, const QRect& group) {
        // At ratio 1 the scratch starts at the panel's top row, with the rows above the group
        // clipped away: the shading's gradients then meet each row exactly where the whole
        // surface's would, so the pixels are the same to the last bit.
        const QRect device = toDevice(ratio == 1.0 ? group.adjusted(0, -group.top(), 0, 0) : group);
        QPixmap scratch = keptPiece(group, ratio);
        if (scratch.isNull()) {
            // Only the group's own pixels are ever shown. At ratio 1 those are cleared and the
            // rows above left untouched, so they never take memory; elsewhere the pixels the
            // group only partly covers are shown too, and the whole scratch is cleared.
            QImage pixels(device.size(), QImage::Format_ARGB32_Premultiplied);
            pixels.setDevicePixelRatio(ratio);
            if (ratio != 1.0)
                pixels.fill(Qt::transparent);
            {
                QPainter groupPainter(&pixels);
                groupPainter.translate(-QPointF(device.topLeft()) / ratio);
                groupPainter.setClipRect(group);
                if (ratio == 1.0) {
                    groupPainter.setCompositionMode(QPainter::CompositionMode_Source);
                    groupPainter.fillRect(group, Qt::transparent);
                    groupPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
                }
                const QRect rows = groupPainter.clipBoundingRect().toAlignedRect();
                RowBands::paint(groupPainter, group, RowBands::OutlineSpansPerRow,
                                [&] { paintSurface(groupPainter, rows); });
            }
            // Kept with its alpha as it is: the rows never cleared are not looked at.
            scratch = QPixmap::fromImage(std::move(pixels), Qt::NoOpaqueDetection);
            notePiece(group, scratch);
        }
        for (const QRect& piece : pieces) {
            const QRect source = toDevice(piece).translated(-device.topLeft());
            RowBands::paint(painter, piece, RowBands::CopySpansPerRow,
                            [&] { painter.drawPixmap(QRectF(piece), scratch, QRectF(source)); });
        }
    };
    // Pieces on the same rows share one scratch unless a wide gap (a covered box) parts them
    // and taking the gap in would make the scratch large.
    constexpr int WideGap = 16;
    QList<QRect> pieces;
    QRect group;
    qint64 piecesArea = 0;
    for (const QRect& piece : region) {
        const auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
        const bool sameRows = piece.top() == group.top() && piece.bottom() == group.bottom();
        const qint64 joined = area(group.united(piece));
        const bool join = sameRows
                          && (piece.left() - group.right() <= WideGap || joined <= SmallPiecePixels
                              || joined <= 2 * (piecesArea + area(piece)));
        if (!pieces.isEmpty() && !join) {
            paintGroup(pieces, group);
            pieces.clear();
            piecesArea = 0;
        }
        group = pieces.isEmpty() ? piece : group.united(piece);
        pieces.append(piece);
        piecesArea += area(piece);
    }
    if (!pieces.isEmpty())
        paintGroup(pieces, group);
}

QPixmap TevPanelXP::keptPiece(const QRect& group, qreal ratio) const
{
    for (const Piece& piece : pieces_)
        if (piece.group == group && !piece.pixels.isNull()
            && piece.pixels.devicePixelRatio() == ratio)
            return piece.pixels;
    return {};
}

void TevPanelXP::notePiece(const QRect& group, const QPixmap& pixels)
{
    // A piece drawn a second time is kept, if small: the same few come back with every check,
    // behind the boxes that change. A piece drawn once (the first frame's) is only remembered.
    const auto pixelsOf = [](const QPixmap& p) { return qint64(p.width()) * p.height(); };
    for (Piece& piece : pieces_)
        if (piece.group == group) {
            qint64 kept = 0;
            for (const Piece& other : pieces_)
                kept += pixelsOf(other.pixels);
            if (kept + pixelsOf(pixels) <= KeptPixels)
                piece.pixels = pixels;
            return;
        }
    if (pieces_.size() >= RememberedPieces)
        pieces_.removeFirst();
    pieces_.append({group, QPixmap()});
}

void TevPanelXP::resizeEvent(QResizeEvent* event)
{
    pieces_.clear();
    QFrame::resizeEvent(event);
}

void TevPanelXP::changeEvent(QEvent* event)
{
    // System colours follow the palette, the caption the font, its hover colour the enabled state.
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::EnabledChange: pieces_.clear(); break;
    default: break;
    }
    QFrame::changeEvent(event);
}

void TevPanelXP::refresh()
{
    pieces_.clear();
    update();
}

void TevPanelXP::paintSurface(QPainter& painter, const QRect& rows) const
{
    painter.setRenderHint(QPainter::Antialiasing);

    const QColor headDark = oleColor(headDark_);
    const QColor headLight = oleColor(headLight_);
    const QColor boxDark = oleColor(boxDark_);
    const QColor boxLight = oleColor(boxLight_);
    const QColor border = oleColor(borderColor_);
    const bool gloss = styleSkin_ == GlossSkin;

    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    // The body: the head's light colour at the top, settling into the box colour lower down,
    // with a breath of the darker shade at the very bottom.
    QLinearGradient body(0, frame.top(), 0, frame.bottom());
    if (gloss) {
        body.setColorAt(0.0, mixColour(headLight, Qt::white, 0.55));
        body.setColorAt(0.30, headLight);
        body.setColorAt(0.85, boxLight);
        body.setColorAt(1.0, mixColour(boxLight, boxDark, 0.10));
    } else {
        body.setColorAt(0.0, mixColour(headLight, Qt::white, 0.25));
        body.setColorAt(0.35, mixColour(headLight, boxLight, 0.5));
        body.setColorAt(0.9, boxLight);
        body.setColorAt(1.0, mixColour(boxLight, headDark, 0.45));
    }
    // Between the rounded corners (and below any caption band) the panel is straight: its body
    // and edges are plain bands there, to the same pixels as the rounded outline gives and much
    // cheaper to fill.
    const bool straight = rows.top() > CornerRadius + 1
                          && rows.bottom() < height() - CornerRadius - 2
                          && (!hasHeader() || rows.top() > headHeight_ + 1);
    QPainterPath outline; // traced only where a corner or the caption band is painted
    if (straight) {
        const QRectF band(0, rows.top(), width(), rows.height());
        painter.fillRect(band.adjusted(0.5, 0, -0.5, 0), body);
    } else {
        outline.addRoundedRect(frame, CornerRadius, CornerRadius);
        painter.fillPath(outline, body);
    }

    // The caption band lies above any straight rows.
    if (hasHeader() && !straight) {
        const qreal bandBottom = qMin<qreal>(frame.bottom(), headHeight_);
        QPainterPath band;
        band.addRect(QRectF(frame.left(), frame.top(), frame.width(), bandBottom - frame.top()));
        band = band.intersected(outline);
        QLinearGradient head(0, frame.top(), 0, bandBottom);
        head.setColorAt(0.0, headDark);
        head.setColorAt(1.0, headLight);
        painter.fillPath(band, head);
        painter.setPen(QPen(border, 1.0));
        painter.drawLine(QPointF(frame.left(), bandBottom - 0.5),
                         QPointF(frame.right(), bandBottom - 0.5));

        painter.setFont(font());
        painter.setPen(isHovered() ? oleColor(foreOverCol_) : boxDark);
        painter.drawText(QRect(CaptionPaddingX, 0, width() - 2 * CaptionPaddingX, headHeight_),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption_);
    }

    // An inner rim catches the light; the gloss skin's is brighter and runs all round.
    painter.setBrush(Qt::NoBrush);
    const QRectF rim = frame.adjusted(1, 1, -1, -1);
    const QBrush rimInk = [&rim, gloss] {
        if (gloss)
            return QBrush(QColor(255, 255, 255, 150));
        QLinearGradient fade(0, rim.top(), 0, rim.bottom());
        fade.setColorAt(0.0, QColor(255, 255, 255, 140));
        fade.setColorAt(0.5, QColor(255, 255, 255, 0));
        return QBrush(fade);
    }();
    const QColor edgeInk = gloss ? border : mixColour(border, headDark, 0.3);
    if (straight) {
        // The one-pixel lines of the rim and the edge, down each side.
        for (const qreal x : {1.0, width() - 2.0})
            painter.fillRect(QRectF(x, rows.top(), 1, rows.height()), rimInk);
        for (const qreal x : {0.0, width() - 1.0})
            painter.fillRect(QRectF(x, rows.top(), 1, rows.height()), edgeInk);
        return;
    }
    painter.setPen(QPen(rimInk, 1.0));
    painter.drawRoundedRect(rim, CornerRadius - 1, CornerRadius - 1);
    painter.setPen(QPen(edgeInk, 1.0));
    painter.drawPath(outline);
}
