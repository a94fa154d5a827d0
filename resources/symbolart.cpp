// The game's pictures: the ten palette symbols and the window icon, painted from SVG at build time.
#include "symbolart.h"

#include <QImage>
#include <QResource>

#include <array>

// Outside any namespace, as the resource macro requires; referencing the embedded data here is
// also what makes the linker keep it when the library is static.
static void initArtResources()
{
    Q_INIT_RESOURCE(quorvane);
}

namespace {

// One picture per palette cell, in palette order, painted from symbols/<name>.svg.
constexpr std::array<const char*, SymbolArt::Count> SymbolFiles = {
    ":/symbols/0-mine.rgba",      ":/symbols/1-heart.rgba", ":/symbols/2-camera.rgba",
    ":/symbols/3-briefcase.rgba", ":/symbols/4-keys.rgba",  ":/symbols/5-clock.rgba",
    ":/symbols/6-book.rgba",      ":/symbols/7-globe.rgba", ":/symbols/8-desk.rgba",
    ":/symbols/9-people.rgba",
};

constexpr std::array<const char16_t*, SymbolArt::Count> SymbolNames = {
    u"mina",     u"cuore", u"macchina fotografica", u"valigetta", u"chiavi",
    u"orologio", u"libro", u"mappamondo",           u"scrivania", u"persone",
};

struct IconPicture {
    const char* file;
    int side;
};

// The window icon at the two sides it is painted at; 16 px has its own drawing with fewer sparks.
constexpr std::array<IconPicture, 2> IconFiles = {{
    {":/icons/quorvane-16.rgba", 16},
    {":/icons/quorvane-32.rgba", 32},
}};

bool validIndex(int index)
{
    return index >= 0 && index < SymbolArt::Count;
}

// One painted picture: side x side premultiplied R, G, B, A bytes, taken as they are, so it
// draws exactly as painted. Missing or cut-short data gives a null pixmap.
QPixmap load(const char* file, int side)
{
    static const bool registered = (initArtResources(), true);
    Q_UNUSED(registered);
    const QByteArray pixels = QResource(QString::fromLatin1(file)).uncompressedData();
    if (pixels.size() != qsizetype(side) * side * 4)
        return {};
    const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), side, side, side * 4,
                       QImage::Format_RGBA8888_Premultiplied);
    return QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// Built on first use because a QPixmap may not exist before the application does.
struct SymbolCache {
    std::array<QPixmap, SymbolArt::Count> pictures;
    QPixmap none; // handed out for an index outside the palette

    SymbolCache()
    {
        for (int k = 0; k < SymbolArt::Count; ++k)
            pictures[k] = load(SymbolFiles[k], SymbolArt::Size);
    }
};

SymbolCache& cache()
{
    static SymbolCache instance;
    return instance;
}

} // namespace

const QPixmap& SymbolArt::symbol(int index)
{
    SymbolCache& c = cache();
    return validIndex(index) ? c.pictures[index] : c.none;
}

QIcon SymbolArt::windowIcon()
{
    QIcon icon;
    for (const IconPicture& picture : IconFiles)
        icon.addPixmap(load(picture.file, picture.side));
    return icon;
}

QString SymbolArt::symbolName(int index)
{
    return validIndex(index) ? QString::fromUtf16(SymbolNames[index]) : QString();
}

QString SymbolArt::symbolPath(int index)
{
    return validIndex(index) ? QString::fromLatin1(SymbolFiles[index]) : QString();
}
