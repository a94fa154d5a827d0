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
#include <malloc.h>

#include <thread>

#include "sparecore.h"
#endif

namespace UiFonts {
namespace {

// Debian's fonts-wine ships free faces under the old Windows names. Its Tahoma Bold
// (tahomabd.ttf) draws strokes hardly heavier than the regular face, so it is left out: Qt then
// emboldens the regular outlines, and bold captions look bold.
constexpr auto WineFontFolder = "/usr/share/wine/fonts";

struct WineFace {
    const char* family;
    const char* file;
};
// Tahoma first: it is the face loaded at start.
constexpr std::array<WineFace, 3> WineFaces = {{
    {"Tahoma", "tahoma.ttf"},
    {"Courier", "courier.ttf"},
    {"MS Sans Serif", "ms_sans_serif.ttf"},
}};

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

// What install() decided: whether the faces come from Wine's folder, and which are loaded.
struct Faces {
    bool installed = false;
    bool fromWine = false;
    std::array<bool, WineFaces.size()> loaded{};
};

Faces& faces()
{
    static Faces state;
    return state;
}

bool anyWineFont()
{
    for (const WineFace& face : WineFaces)
        if (QFile::exists(wineFontPath(face.file)))
            return true;
    return false;
}

#ifdef QUORVANE_HAVE_FONTCONFIG
// Reading the configuration (its XML files and the font caches) is most of what fontconfig costs
// a start, and the first font the game asks for would read it on the main thread. The thread
// reads it while the application connects to the display and loads its plugins.
class ConfigurationReader {
public:
    void start()
    {
        if (!SpareCore::available())
            return;
#ifdef M_ARENA_MAX
        // What the thread reads goes into the main heap, as it would when read on the main
        // thread: a heap of the thread's own (glibc gives each thread one) keeps some 0.1 MB
        // more resident. The game's few threads hardly ever allocate at the same time.
        mallopt(M_ARENA_MAX, 1);
#endif
        if (!thread_.joinable())
            thread_ = std::thread([] { FcInit(); });
    }

    void finish()
    {
        if (thread_.joinable())
            thread_.join();
    }

    // A start that ends early still waits for the thread.
    ~ConfigurationReader()
    {
        finish();
    }

private:
    std::thread thread_;
};

ConfigurationReader& configurationReader()
{
    static ConfigurationReader reader;
    return reader;
}
#endif

// The screen's font resolution, as Qt turns points into pixels with it.
qreal fontDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? qRound(screen->logicalDotsPerInchY()) : DesignDpi;
    return dpi > 0 ? dpi : DesignDpi;
}

} // namespace

void readConfigurationAhead()
{
#ifdef QUORVANE_HAVE_FONTCONFIG
    configurationReader().start();
#endif
}

void install()
{
    Faces& state = faces();
    if (state.installed)
        return;
    state.installed = true;
#ifdef QUORVANE_HAVE_FONTCONFIG
    configurationReader().finish();
#endif
    state.fromWine = anyWineFont() && wineFolderAdmitted();
    installFace(QString::fromLatin1(WineFaces[0].family));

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
#ifdef Q_OS_WASM
    // The menu and the message boxes use the default face. A desktop gives 9 points, Qt in a
    // web page 12, which would make the menu bar taller and its text larger than on a desktop.
    QFont standard = QGuiApplication::font();
    standard.setPointSizeF(9);
    QGuiApplication::setFont(standard);
#endif
}

void installFace(const QString& family)
{
    Faces& state = faces();
    if (!state.fromWine)
        return;
    for (std::size_t k = 0; k < WineFaces.size(); ++k) {
        if (state.loaded[k] || family != QLatin1String(WineFaces[k].family))
            continue;
        state.loaded[k] = true;
        const QString file = wineFontPath(WineFaces[k].file);
        if (QFile::exists(file))
            QFontDatabase::addApplicationFont(file);
    }
}

QFont font(const QString& family, qreal points, bool bold)
{
    installFace(family);
    return fontWithFaceLater(family, points, bold);
}

QFont fontWithFaceLater(const QString& family, qreal points, bool bold)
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
