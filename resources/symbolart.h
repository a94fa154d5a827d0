// The game's pictures: the ten palette symbols and the window icon, painted from SVG at build time.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// Knows pictures, not the game: index k is simply the k-th picture of the palette.
// Needs a QGuiApplication, as every QPixmap does, and is used from the GUI thread only.
class SymbolArt {
public:
    static constexpr int Count = 10; // pictures in the palette
    static constexpr int Size = 32;  // every symbol is Size x Size, with alpha

    // Picture k, shared for the whole run; the first call loads all ten. An index outside
    // 0..Count-1 gives a null pixmap, so a caller never reads past the cache.
    static const QPixmap& symbol(int index);

    // The firecracker, at 32 and 16 px; the 16 px one has its own, plainer drawing.
    static QIcon windowIcon();

    // A short Italian name of picture k for accessible names; empty out of range.
    static QString symbolName(int index);

    // The resource path of picture k as painted (raw premultiplied RGBA); empty out of range.
    static QString symbolPath(int index);
};
