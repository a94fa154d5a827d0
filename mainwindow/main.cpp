// Starts Quorvane: one window, the defaults of every start, nothing read or saved.
#include <QApplication>

#include "displaycheck.h"
#include "frmmain.h"
#include "startup.h"

int main(int argc, char* argv[])
{
    DisplayCheck display; // no display: one line and exit status 1, not an abort
    QApplication app(argc, argv);
    display.passed();
    const std::unique_ptr<FrmMain> window = Startup::prepare();
    window->show();
    return app.exec();
}
