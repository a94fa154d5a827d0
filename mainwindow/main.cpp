// Starts Quorvane: one window, the defaults of every start, nothing read or saved.
#include <QApplication>

#include "frmmain.h"
#include "startup.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const std::unique_ptr<FrmMain> window = Startup::prepare();
    window->show();
    return app.exec();
}
