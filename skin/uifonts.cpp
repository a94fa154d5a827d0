// The faces the game's windows use (Tahoma, Courier, MS Sans Serif), made to resolve everywhere.
#include "uifonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include <array>

#ifdef QUORVANE_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace UiFonts {
namespace {

// Debian's fonts-wine ships free faces under the old Windows names. Its Tahoma Bold
// (tahomabd.ttf) draws strokes hardly heavier than the regular face, so it is left out: Qt then
// emboldens the regular outlines, and bold captions look bold.
constexpr auto WineFontFolder = "/usr/share/wine/fonts";
constexpr std::array<const char*, 3> WineFontFiles
    = {"tahoma.ttf", "courier.ttf", "ms_sans_serif.ttf"};

// The windows are laid out for fonts at 96 dots per inch: 8.25 points is 11 pixels.
constexpr qreal DesignDpi = 96.0;

QString wineFontPath(const char* file)
{
    return QString::fromLatin1(WineFontFolder) + QLatin1Char('/') + QLatin1String(file);
}

// The Wine faces the machine's font configuration lets programs use: all that are installed,
// unless the configuration leaves Wine's folder out, as a desktop without those fonts would.
QStringList usableWineFonts()
{
    QStringList usable;
#ifdef QUORVANE_HAVE_FONTCONFIG
    // Fontconfig applies its rules when it takes in a folder; the folder is let in for a look and
    // then let go, so only the three faces below reach the game (the folder holds many more).
    FcConfig* config = FcConfigGetCurrent();
    if (config && FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(WineFontFolder))) {
        if (FcFontSet* set = FcConfigGetFonts(config, FcSetApplication)) {
            for (int i = 0; i < set->nfont; ++i) {
                FcChar8* file = nullptr;
                if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
                    continue;
                const QString path = QString::fromUtf8(reinterpret_cast<const char*>(file));
                for (const char* wanted : WineFontFiles)
                    if (path == wineFontPath(wanted) && !usable.contains(path))
                        usable.append(path);
            }
        }
        FcConfigAppFontClear(config);
    }
#else
    for (const char* file : WineFontFiles)
        if (QFile::exists(wineFontPath(file)))
            usable.append(wineFontPath(file));
#endif
    return usable;
}

// The screen's font resolution, as Qt turns points into pixels with it.
qreal fontDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? qRound(screen->logicalDotsPerInchY()) : DesignDpi;
    return dpi > 0 ? dpi : DesignDpi;
}

} // namespace

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;

    for (const QString& file : usableWineFonts())
        QFontDatabase::addApplicationFont(file);

    // Used only when a face is missing, the closest in metrics first: Liberation's faces keep
    // the widths of the common Windows faces, DejaVu's run some 16% wider than Tahoma.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier"), {QStringLiteral("Liberation Mono"),
                                                           QStringLiteral("DejaVu Sans Mono")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("DejaVu Sans")});
}

QFont font(const QString& family, qreal points, bool bold)
{
    QFont result(family);
    // The layout is in pixels, so the text keeps its designed pixel size on a screen whose
    // font resolution is not 96 dpi (with display scaling off): 8.25 points stays 11 pixels.
    result.setPointSizeF(points * DesignDpi / fontDpi());
    result.setBold(bold);
    return result;
}

} // namespace UiFonts
