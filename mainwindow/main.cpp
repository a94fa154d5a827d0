// Starts Quorvane: one window, the defaults of every start, nothing read or saved.
#include <QApplication>

#include "frmmain.h"
#include "uifonts.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quorvane.Quorvane"));
    UiFonts::install();
    FrmMain window;
    window.show();
    return app.exec();
}
