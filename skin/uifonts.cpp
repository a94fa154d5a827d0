// The faces the game's windows use (Tahoma, Courier, MS Sans Serif), made to resolve everywhere.
#include "uifonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace UiFonts {
namespace {

// Debian's fonts-wine ships free faces under the old Windows names. Its Tahoma Bold
// (tahomabd.ttf) draws strokes hardly heavier than the regular face, so it is left out: Qt then
// emboldens the regular outlines, and bold captions look bold.
const char* const wineFontFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/courier.ttf",
    "/usr/share/wine/fonts/ms_sans_serif.ttf",
};

} // namespace

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;

    for (const char* path : wineFontFiles) {
        const QString file = QString::fromLatin1(path);
        if (QFile::exists(file))
            QFontDatabase::addApplicationFont(file);
    }

    // Used only when a face is missing; metric look-alikes first.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier"), {QStringLiteral("Liberation Mono"),
                                                           QStringLiteral("DejaVu Sans Mono")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("DejaVu Sans")});
}

QFont font(const QString& family, qreal points, bool bold)
{
    QFont result(family);
    result.setPointSizeF(points);
    result.setBold(bold);
    return result;
}

} // namespace UiFonts
