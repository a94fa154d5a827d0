// Start-up probe of the game: main() as shipped, ending at the main window's first painted frame.
#include <cstdio>

#include "artblocks.h"
#include "displaycheck.h"
#include "firstframeapp.h"
#include "frmmain.h"
#include "heaptuning.h"
#include "monotonic.h"
#include "sessionbuscheck.h"
#include "startup.h"
#include "stepclock.h"
#include "uifonts.h"

// mainwindow/main.cpp with the application class that sees the first frame: the same set-up
// function makes the window. QUORVANE_BENCH_STEPS=1 prints how long each step took.
int main(int argc, char* argv[])
{
    const std::int64_t entered = monotonicNs();
    HeapTuning::keepLargeBlocksApart(); // painting's scratch images go back when freed
    ArtBlocks::keepAllAway(); // the pictures of ratios the screen does not use stay on disk
    UiFonts::readConfigurationAhead();
    StepClock steps;

    SessionBusCheck::run();
    DisplayCheck display;
    FirstFrameApp app(argc, argv);
    display.passed();
    const std::unique_ptr<FrmMain> window
        = Startup::prepare([&](const char* step) { steps.done(step); });
    app.watch(window.get());
    window->show();
    steps.done("show");
    const int result = app.exec();
    steps.done("first frame");
    if (steps.on())
        std::fprintf(stderr, "main_entered_ns=%lld\n", static_cast<long long>(entered));
    return result;
}
