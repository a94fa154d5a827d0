// The game's main window.
#include "frmmain.h"

FrmMain::FrmMain(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Quorvane v1.0"));
    setFixedSize(448, 545);
}
