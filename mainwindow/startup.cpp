// The one start of the game: what main() does before showing the window.
#include "startup.h"

#include <QApplication>

#include "frmmain.h"
#include "uifonts.h"

std::unique_ptr<FrmMain> Startup::prepare(const std::function<void(const char* step)>& stepDone)
{
    auto done = [&](const char* step) {
        if (stepDone)
            stepDone(step);
    };
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quorvane.Quorvane"));
    done("application");
    UiFonts::install();
    done("fonts");
    auto window = std::make_unique<FrmMain>();
    done("window");
    return window;
}
