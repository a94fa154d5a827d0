// One picture for every screen: picks, from a picture drawn at several sizes, the one to show.
#include "ratiopicture.h"

#include <QList>

#include <cmath>

namespace RatioPicture {

QSize designSize(const QIcon& picture)
{
    QSize smallest(0, 0);
    for (const QSize& size : picture.availableSizes())
        if (smallest.isEmpty()
            || size.width() * size.height() < smallest.width() * smallest.height())
            smallest = size;
    return smallest;
}

QPixmap forRatio(const QIcon& picture, qreal ratio)
{
    const QSize design = designSize(picture);
    if (design.isEmpty() || !(ratio > 0))
        return {};
    const QSize wanted(qRound(design.width() * ratio), qRound(design.height() * ratio));
    QSize chosen;
    for (const QSize& size : picture.availableSizes()) {
        const bool fits = size.width() >= wanted.width() && size.height() >= wanted.height();
        const bool chosenFits
            = chosen.width() >= wanted.width() && chosen.height() >= wanted.height();
        if (chosen.isEmpty() || (fits && (!chosenFits || size.width() < chosen.width()))
            || (!fits && !chosenFits && size.width() > chosen.width()))
            chosen = size;
    }
    // Asked for one of its own sizes, an icon hands out that drawing as it is; asked for it at
    // the ratio it stands for, an icon that keeps its drawings at their ratios hands out the one
    // it keeps, shared, where one at ratio 1 would be copied only to carry the ratio.
    QPixmap pixmap = chosen == wanted ? picture.pixmap(design, ratio) : picture.pixmap(chosen, 1.0);
    if (pixmap.size() != wanted)
        pixmap = pixmap.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace RatioPicture
