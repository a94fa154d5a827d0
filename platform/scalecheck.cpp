// A scale below 1 is refused in one line: Qt draws the game's window only in part there.
#include "scalecheck.h"

#include <QGuiApplication>
#include <QScreen>

// Stops at the first screen whose ratio is below 1 and words the refusal from it; with no screens
// the result is empty too.
QString ScaleCheck::refusal()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        const qreal ratio = screen->devicePixelRatio();
        if (ratio >= 1)
            continue;
        QStringList where;
        for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"})
            if (qEnvironmentVariableIsSet(name))
                where << QStringLiteral("%1=%2").arg(QLatin1String(name),
                                                     qEnvironmentVariable(name));
        // A ratio of 0.5 with QT_SCALE_FACTOR=0.5 set reads "a scale of 0.5
        // (QT_SCALE_FACTOR=0.5)"; with neither variable set, the brackets are left out.
        return QStringLiteral("cannot draw the window at a scale of %1%2: the game needs a scale "
                              "of 1 or more")
            .arg(ratio)
            .arg(where.isEmpty() ? QString()
                                 : QStringLiteral(" (%1)").arg(where.join(QStringLiteral(", "))));
    }
    return {};
}
