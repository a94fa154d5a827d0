// The one start of the game: what main() does before showing the window.
#include "startup.h"

#include <QApplication>
#if QT_CONFIG(thread)
#include <QThreadPool>
#endif

#include "accessiblefactory.h"
#include "framepages.h"
#include "frmmain.h"
#include "gamestate.h"
#include "systemstyle.h"
#include "uifonts.h"
#include "windowplacement.h"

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
    // Qt's painter shares a fill or an image conversion of more than about a hundred rows out
    // among the threads of the global pool, starting them on first use: at scale 2 the first
    // frame started eight, and starting them cost more than the game's small fills take. One
    // thread keeps the hand-over and starts once; the game itself runs nothing on the pool.
#if QT_CONFIG(thread) // a Qt without threads (the WebAssembly build) has no pool
    QThreadPool::globalInstance()->setMaxThreadCount(1);
#endif
    // The desktop's style, but for one icon the game never shows, read only if it is shown.
    QApplication::setStyle(new SystemStyle);
    // The game's own accessible interfaces, for every control made from here on.
    AccessibleFactory::install();
    UiFonts::install();
    done("fonts");
    auto window = std::make_unique<FrmMain>(LibQuorvane::Game());
    // The window manager works out the frame while the window is polished and laid out.
    WindowPlacement::askFrame(window.get());
    // The memory the first frame is painted into comes in while the window is shown.
    FramePages::bringIn(window.get());
    done("window");
    return window;
}
