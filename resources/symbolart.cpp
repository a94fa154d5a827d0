// The game's pictures: the ten palette symbols and the window icon, painted from SVG at build time.
#include "symbolart.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QResource>

#include "artblocks.h"

#include <array>
#include <cmath>

namespace {

// One picture per palette cell, in palette order, painted from symbols/<name>.svg; at scale
// n > 1 the file is <name>@<n>x.bgra.
constexpr std::array<const char*, SymbolArt::Count> SymbolFiles = {
    ":/symbols/0-mine", ":/symbols/1-heart",  ":/symbols/2-camera", ":/symbols/3-briefcase",
    ":/symbols/4-keys", ":/symbols/5-clock",  ":/symbols/6-book",   ":/symbols/7-globe",
    ":/symbols/8-desk", ":/symbols/9-people",
};

constexpr std::array<const char16_t*, SymbolArt::Count> SymbolNames = {
    u"mina",     u"cuore", u"macchina fotografica", u"valigetta", u"chiavi",
    u"orologio", u"libro", u"mappamondo",           u"scrivania", u"persone",
};

struct IconPicture {
    const char* file;
    int side;
};

// The window icon at the two sides it is drawn for; 16 px has its own drawing with fewer sparks.
constexpr std::array<IconPicture, 2> IconFiles = {{
    {":/icons/quorvane-16", 16},
    {":/icons/quorvane-32", 32},
}};

bool validIndex(int index)
{
    return index >= 0 && index < SymbolArt::Count;
}

bool validScale(int scale)
{
    return scale >= 1 && scale <= SymbolArt::MaxScale;
}

// The blocks registered, handed back to Qt's list of resources when the program ends, which
// frees the list's entries for them.
struct RegisteredBlocks {
    std::array<const unsigned char*, SymbolArt::MaxScale> blocks{};
    ~RegisteredBlocks()
    {
        for (const unsigned char* block : blocks)
            if (block)
                QResource::unregisterResource(block);
    }
};

// Makes the pictures painted for `scale` readable as resources, the first time one is asked
// for: until then the block stays where the program keeps it, out of memory.
void registerPictures(int scale)
{
    static std::array<bool, SymbolArt::MaxScale> registered{};
    if (!validScale(scale) || registered[scale - 1])
        return;
    registered[scale - 1] = true;
    const unsigned char* block = ArtBlocks::bringIn(scale);
    if (block && QResource::registerResource(block)) {
        // Made after Qt's list of resources, so it is undone before that list at exit.
        static RegisteredBlocks registeredBlocks;
        registeredBlocks.blocks[scale - 1] = block;
    }
}

QString paintedFile(const char* stem, int scale)
{
    const QString name = QString::fromLatin1(stem);
    return scale == 1 ? name + QStringLiteral(".bgra")
                      : name + QStringLiteral("@%1x.bgra").arg(scale);
}

// The premultiplied pixels as this machine holds them in 32-bit words are the file's bytes.
constexpr bool WordsAreFileOrder = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;

// One picture painted for `scale`: side x side premultiplied B, G, R, A bytes, taken as they are,
// so it draws exactly as painted, carrying the pixel ratio `ratio`. Missing or cut-short data
// gives a null pixmap.
QPixmap load(const QString& file, int side, int scale, qreal ratio)
{
    registerPictures(scale);
    const QResource resource(file);
    const qsizetype bytes = qsizetype(side) * side * 4;
    QImage image;
    if (WordsAreFileOrder && resource.compressionAlgorithm() == QResource::NoCompression
        && reinterpret_cast<quintptr>(resource.data()) % alignof(QRgb) == 0) {
        // Drawn from the program's own bytes, never copied: they outlive every picture.
        if (resource.size() != bytes)
            return {};
        image = QImage(resource.data(), side, side, side * 4, QImage::Format_ARGB32_Premultiplied);
    } else {
        const QByteArray pixels = resource.uncompressedData();
        if (pixels.size() != bytes)
            return {};
        const auto* data = reinterpret_cast<const uchar*>(pixels.constData());
        if constexpr (WordsAreFileOrder)
            image = QImage(data, side, side, side * 4, QImage::Format_ARGB32_Premultiplied).copy();
        else // read as R, G, B, A bytes, red and blue trade places
            image = QImage(data, side, side, side * 4, QImage::Format_RGBA8888_Premultiplied)
                        .rgbSwapped()
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    image.setDevicePixelRatio(ratio);
    // Every picture has see-through pixels: Qt need not look for them.
    return QPixmap::fromImage(std::move(image), Qt::NoOpaqueDetection);
}

// Built on first use because a QPixmap may not exist before the application does. Each
// painting is loaded when first asked for, so a start carries only those of its screen's ratio.
struct SymbolCache {
    std::array<std::array<QPixmap, SymbolArt::MaxScale>, SymbolArt::Count> pictures;
    QPixmap none; // handed out for an index or scale out of range

    const QPixmap& at(int index, int scale)
    {
        if (!validIndex(index) || !validScale(scale))
            return none;
        QPixmap& picture = pictures[index][scale - 1];
        if (picture.isNull())
            picture = load(paintedFile(SymbolFiles[index], scale), SymbolArt::Size * scale, scale,
                           scale);
        return picture;
    }
};

SymbolCache& cache()
{
    static SymbolCache instance;
    return instance;
}

// A symbol as an icon whose sizes are its paintings: asked for one of them at ratio 1 it hands
// out that painting untouched, and it loads a painting only when asked for it.
class SymbolEngine : public QIconEngine {
public:
    explicit SymbolEngine(int index) : index_(index) { }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // The painting that is large enough, else the largest, scaled smoothly if need be.
        int scale = 1;
        while (scale < SymbolArt::MaxScale
               && SymbolArt::Size * scale < qMax(size.width(), size.height()))
            ++scale;
        QPixmap picture = cache().at(index_, scale);
        if (!picture.isNull() && picture.size() != size)
            picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return picture;
    }

    // Asked for one of its paintings at the ratio it was painted for, it hands out the painting
    // itself, so every box showing the symbol on that screen shares its pixels.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        const int whole = qRound(scale);
        if (qFuzzyCompare(scale, qreal(whole)) && whole >= 1 && whole <= SymbolArt::MaxScale
            && size == QSize(SymbolArt::Size, SymbolArt::Size) * whole)
            return cache().at(index_, whole);
        return QIconEngine::scaledPixmap(size, mode, state, scale);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), picture);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int scale = 1; scale <= SymbolArt::MaxScale; ++scale)
            sizes.append(QSize(SymbolArt::Size, SymbolArt::Size) * scale);
        return sizes;
    }

    QIconEngine* clone() const override { return new SymbolEngine(index_); }
    QString key() const override { return QStringLiteral("QuorvaneSymbol"); }

private:
    int index_;
};

} // namespace

const QPixmap& SymbolArt::symbol(int index)
{
    return cache().at(index, 1);
}

const QPixmap& SymbolArt::symbol(int index, int scale)
{
    return cache().at(index, scale);
}

QIcon SymbolArt::symbolPicture(int index)
{
    return validIndex(index) ? QIcon(new SymbolEngine(index)) : QIcon();
}

QIcon SymbolArt::windowIcon(qreal ratio)
{
    // The title bar asks for the icon in screen pixels: 16 and 32 design pixels at this ratio.
    const int scale = qBound(1, int(std::ceil(ratio - 1e-9)), MaxScale);
    QIcon icon;
    for (const IconPicture& picture : IconFiles)
        icon.addPixmap(load(paintedFile(picture.file, scale), picture.side * scale, scale, 1.0));
    return icon;
}

QString SymbolArt::symbolName(int index)
{
    return validIndex(index) ? QString::fromUtf16(SymbolNames[index]) : QString();
}

QString SymbolArt::symbolPath(int index, int scale)
{
    return validIndex(index) && validScale(scale) ? paintedFile(SymbolFiles[index], scale)
                                                  : QString();
}
