// The game's pictures: the ten palette symbols and the window icon, rendered once from SVG.
#include "symbolart.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <array>

// Outside any namespace, as the resource macro requires; referencing the embedded data here is
// also what makes the linker keep it when the library is static.
static void initArtResources() { Q_INIT_RESOURCE(quorvane); }

namespace {

// One drawing per palette picture, in palette order.
constexpr std::array<const char*, SymbolArt::Count> SymbolFiles = {
    ":/symbols/0-mine.svg",   ":/symbols/1-heart.svg", ":/symbols/2-camera.svg",
    ":/symbols/3-briefcase.svg", ":/symbols/4-keys.svg", ":/symbols/5-clock.svg",
    ":/symbols/6-book.svg",   ":/symbols/7-globe.svg", ":/symbols/8-desk.svg",
    ":/symbols/9-people.svg",
};

constexpr std::array<const char16_t*, SymbolArt::Count> SymbolNames = {
    u"mina",    u"cuore",      u"macchina fotografica", u"valigetta", u"chiavi",
    u"orologio", u"libro",     u"mappamondo",           u"scrivania", u"persone",
};

constexpr const char* IconFile = ":/icons/quorvane.svg";
constexpr const char* SmallIconFile = ":/icons/quorvane-16.svg"; // fewer sparks, reads at 16 px
constexpr int SmallIconSize = 16;
constexpr std::array<int, 5> IconSizes = {24, 32, 48, 64, 128};

bool validIndex(int index) { return index >= 0 && index < SymbolArt::Count; }

// Draws an SVG into a transparent square of the given side.
QPixmap render(const QString& file, int side)
{
    static const bool registered = (initArtResources(), true);
    Q_UNUSED(registered);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(file);
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, side, side));
    }
    return QPixmap::fromImage(image);
}

// Built on first use because a QPixmap may not exist before the application does.
struct SymbolCache {
    std::array<QPixmap, SymbolArt::Count> pictures;
    QPixmap none; // handed out for an index outside the palette

    SymbolCache()
    {
        for (int k = 0; k < SymbolArt::Count; ++k)
            pictures[k] = render(QString::fromLatin1(SymbolFiles[k]), SymbolArt::Size);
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
    icon.addPixmap(render(QString::fromLatin1(SmallIconFile), SmallIconSize));
    for (int side : IconSizes)
        icon.addPixmap(render(QString::fromLatin1(IconFile), side));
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
