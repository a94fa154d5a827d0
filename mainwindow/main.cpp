// Starts Quorvane: one window, the defaults of every start, nothing read or saved.
#include <QApplication>
#include <QStyleHints>

#include <cstdio>

#include "artblocks.h"
#include "commandline.h"
#include "displaycheck.h"
#include "frmmain.h"
#include "heaptuning.h"
#include "scalecheck.h"
#include "sessionbuscheck.h"
#include "startup.h"
#include "uifonts.h"

int main(int argc, char* argv[])
{
    CommandLine commandLine(argc, argv); // the game takes no options; Qt sees none
    if (commandLine.answered()) {
        commandLine.printAnswer();
        return 0;
    }
    HeapTuning::keepLargeBlocksApart(); // painting's scratch images go back when freed
    ArtBlocks::keepAllAway(); // the pictures of ratios the screen does not use stay on disk
    // Fontconfig reads its configuration on a thread of its own while the display is reached.
    UiFonts::readConfigurationAhead();
    SessionBusCheck::run(); // a bus that never answers: no accessibility, not a start for ever
    DisplayCheck display;   // no display: one line and exit status 1, not an abort
    QApplication app(commandLine.qtArgc(), commandLine.qtArgv());
    display.passed();
    const QString refused = ScaleCheck::refusal(); // below 1 Qt draws the window only in part
    if (!refused.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(refused));
        return 1;
    }
    const std::unique_ptr<FrmMain> window = Startup::prepare();
    // Where a plain show() means full screen (Qt in a web page), the fixed-size window is shown
    // at its own size instead.
    if (QGuiApplication::styleHints()->showIsFullScreen())
        window->showNormal();
    else
        window->show();
    return app.exec();
}
