// Start-up probe of the game: main() as shipped, ending at the main window's first painted frame.
#include <QElapsedTimer>

#include <cstdio>

#include "firstframeapp.h"
#include "frmmain.h"
#include "uifonts.h"

// The same steps as mainwindow/main.cpp, in the same order; only the application class differs,
// so the first frame can be seen. QUORVANE_BENCH_STEPS=1 prints how long each step took.
int main(int argc, char* argv[])
{
    const bool steps = qEnvironmentVariableIntValue("QUORVANE_BENCH_STEPS") == 1;
    const std::int64_t entered = FirstFrameApp::monotonicNs();
    QElapsedTimer clock;
    clock.start();
    auto step = [&](const char* what) {
        if (steps)
            std::fprintf(stderr, "step %-12s %7.2f ms\n", what, clock.nsecsElapsed() / 1e6);
        clock.restart();
    };

    FirstFrameApp app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    step("application");
    UiFonts::install();
    step("fonts");
    FrmMain window;
    step("window");
    app.watch(&window);
    window.show();
    step("show");
    const int result = app.exec();
    step("first frame");
    if (steps)
        std::fprintf(stderr, "main_entered_ns=%lld\n", static_cast<long long>(entered));
    return result;
}
