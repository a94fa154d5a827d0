// Start-up probe of the floor: a bare Qt main window as big as the game's, with as many widgets.
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <array>
#include <cstdlib>

#include "firstframeapp.h"
#include "stepclock.h"

namespace {

// The game's client area below its menu bar.
constexpr QSize ClientSize(448, 545);
constexpr int Columns = 10;
constexpr QSize TileSize(40, 40);

} // namespace

// bench_startup_bare [widgets]: the window holds that many widgets in all, menu bar included,
// so it can match the game's count; plain tiles filling the client area make up the rest.
int main(int argc, char* argv[])
{
    StepClock steps;

    FirstFrameApp app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bare"));
    steps.done("application");
    const int wanted = argc > 1 ? std::atoi(argv[1]) : 25;

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    auto* client = new QWidget(&window);
    client->setFixedSize(ClientSize);
    window.setCentralWidget(client);
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Partita"));
    for (const char* item : {"Inizia", "Termina", "-", "Option", "-", "Chiudi"})
        menu->addAction(QString::fromLatin1(item))->setSeparator(item[0] == '-');
    for (int k = 0; window.findChildren<QWidget*>().size() < wanted; ++k) {
        auto* tile = new QWidget(client);
        tile->setGeometry((k % Columns) * TileSize.width(), (k / Columns % 13) * TileSize.height(),
                          TileSize.width() - 4, TileSize.height() - 4);
        tile->setAutoFillBackground(true);
    }

    steps.done("window");
    app.watch(&window);
    window.show();
    steps.done("show");
    const int result = app.exec();
    steps.done("first frame");
    return result;
}
