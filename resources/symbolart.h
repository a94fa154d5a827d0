// The game's pictures: the ten palette symbols and the window icon, painted from SVG at build time.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// Knows pictures, not the game: index k is simply the k-th picture of the palette.
// Needs a QGuiApplication, as every QPixmap does, and is used from the GUI thread only.
class SymbolArt {
public:
    static constexpr int Count = 10;   // pictures in the palette
    static constexpr int Size = 32;    // every symbol is Size x Size design pixels, with alpha
    static constexpr int MaxScale = 3; // each picture is painted at 1, 2 and 3 times its size

    // Picture k as painted at its own size, shared for the whole run, loaded on first use. An
    // index outside 0..Count-1 gives a null pixmap, so a caller never reads past the cache.
    static const QPixmap& symbol(int index);

    // Picture k painted at scale 1 to MaxScale (Size * scale pixels a side, device pixel ratio
    // `scale`), loaded on first use; null out of range.
    static const QPixmap& symbol(int index, int scale);

    // Picture k for every screen: its sizes are the paintings at each scale, loaded only when a
    // screen asks for them. Null out of range.
    static QIcon symbolPicture(int index);

    // The firecracker for a screen of the given pixel ratio: 16 and 32 design pixels, painted for
    // the next whole ratio up; the 16 px one has its own, plainer drawing.
    static QIcon windowIcon(qreal ratio = 1.0);

    // A short Italian name of picture k for accessible names; empty out of range.
    static QString symbolName(int index);

    // The resource path of picture k as painted at scale 1 (raw premultiplied B, G, R, A
    // bytes) or at another scale up to MaxScale; empty out of range.
    static QString symbolPath(int index, int scale = 1);
};
