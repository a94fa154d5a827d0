// The faces the game's windows use (Tahoma, Courier, MS Sans Serif), made to resolve everywhere.
#include "uifonts.h"

#include <QCoreApplication>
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

// Whether the machine's font configuration lets programs use fonts from Wine's folder: it does
// unless it leaves the folder out, as a desktop without those fonts would look.
bool wineFolderAdmitted()
{
#ifdef QUORVANE_HAVE_FONTCONFIG
    // Fontconfig applies its rules when it takes in a folder; the folder is let in for a look and
    // then let go, so only the three faces below reach the game (the folder holds many more).
    // Its rule against bitmap faces would also turn away Wine's Courier and MS Sans Serif, which
    // the game wants as they are, so the question is only whether any of the folder gets in.
    bool admitted = false;
    FcConfig* config = FcConfigGetCurrent();
    if (config && FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(WineFontFolder))) {
        if (const FcFontSet* set = FcConfigGetFonts(config, FcSetApplication))
            admitted = set->nfont > 0;
        FcConfigAppFontClear(config);
    }
    return admitted;
#else
    return true;
#endif
}

QStringList usableWineFonts()
{
    QStringList usable;
    for (const char* file : WineFontFiles)
        if (QFile::exists(wineFontPath(file)))
            usable.append(wineFontPath(file));
    if (!usable.isEmpty() && !wineFolderAdmitted())
        usable.clear();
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

    // The windows are laid out in pixels for 96 dpi. With display scaling off and a finer font
    // resolution (QT_FONT_DPI, Xft.dpi), Qt's style would grow its check boxes, list arrows and
    // margins with the resolution, and the desktop's text (the menus') with it, while the
    // layout stays: both keep their 96 dpi pixel sizes instead. With scaling on the resolution
    // is 96 dpi anyway, and the whole window scales.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    const qreal dpi = fontDpi();
    QFont desktop = QGuiApplication::font();
    if (dpi != DesignDpi && desktop.pointSizeF() > 0) {
        desktop.setPointSizeF(desktop.pointSizeF() * DesignDpi / dpi);
        QGuiApplication::setFont(desktop);
    }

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
    // Every text the game writes in these faces is plain Latin, which each of them and each
    // substitute covers, so no other face is ever asked for a missing letter: without the
    // merging Qt does not sort every installed font to find such faces, a few milliseconds at
    // each start.
    result.setStyleStrategy(QFont::NoFontMerging);
    return result;
}

} // namespace UiFonts
