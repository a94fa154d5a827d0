// Click to screen in the real window on X11: from a real press on the check button until the
// server's framebuffer shows the check's slot colours and its new board row. The clock stops
// when the server answers a round trip on the game's own connection sent after the check was
// painted (it has then carried out every drawing request the game sent before); the screen is
// then read back and compared, and a check counts only when every pixel is there.
//   bench_feedback [checks] [--idle]      (needs DISPLAY; see feedback.sh)
// With --idle it then prints "idle" and the number of live timers, and sits in the event loop
// doing nothing until it is terminated, for idle.sh to watch its CPU time.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "benchplayer.h"
#include "commandxp.h"
#include "frmmain.h"
#include "percentile.h"
#include "picturebox.h"
#include "serverroundtrip.h"
#include "startup.h"
#include "xinput.h"

namespace {

constexpr qint64 GiveUpNs = 2'000'000'000; // a click that shows nothing in 2 s is broken
constexpr int VisibleRows = 10;            // rows 0 to 9 lie wholly in the viewport at scroll 0

// A rectangle of design pixels as the screen's pixels, for a window at that pixel ratio.
QRect devicePixels(const QRect& r, qreal ratio)
{
    return {qRound(r.x() * ratio), qRound(r.y() * ratio), qRound(r.width() * ratio),
            qRound(r.height() * ratio)};
}

// What one check must put on the screen: the ten slot images and the board's new row, each
// placed in the window, in the screen's pixels (the images hold as many at any scale). Two
// strips are read back, one round trip each.
struct Expected {
    QRect slotStrip;               // window pixels of the band holding all ten slots
    QRect rowStrip;                // window pixels of the new row
    std::vector<QImage> slotLooks; // each slot's image as it must look
    std::vector<QRect> slotAreas;  // each slot's inner area, within the band
    QImage rowLook;
};

// The boxes a check paints, found once: a search of the window's children at every check
// would be the benchmark's own work inside the timed span.
struct Boxes {
    std::vector<const PictureBox*> slotBoxes;
    const PictureBox* board = nullptr;
};

Boxes findBoxes(const BenchPlayer& player)
{
    Boxes boxes;
    for (int k = 0; k < FrmMain::Slots; ++k)
        boxes.slotBoxes.push_back(player.slot(k));
    boxes.board = player.board();
    return boxes;
}

Expected expectedAfterCheck(const FrmMain& window, const Boxes& boxes, int row)
{
    Expected e;
    const qreal ratio = window.devicePixelRatioF();
    for (int k = 0; k < FrmMain::Slots; ++k) {
        const PictureBox* slot = boxes.slotBoxes[std::size_t(k)];
        const QRect inner = slot->innerRect();
        const QRect area
            = devicePixels(QRect(slot->mapTo(&window, inner.topLeft()), inner.size()), ratio);
        e.slotAreas.push_back(area);
        e.slotStrip |= area;
        // A copy of its own: the slot's image is drawn on again at the next check.
        e.slotLooks.push_back(slot->image().convertToFormat(QImage::Format_RGB32).copy());
    }
    for (QRect& area : e.slotAreas)
        area.translate(-e.slotStrip.topLeft());
    const PictureBox* board = boxes.board;
    const QRect rowRect(0, 34 * row, FrmMain::Slots * 40 - 8, 32);
    e.rowStrip
        = devicePixels(QRect(board->mapTo(&window, rowRect.topLeft()), rowRect.size()), ratio);
    e.rowLook
        = board->image().copy(devicePixels(rowRect, ratio)).convertToFormat(QImage::Format_RGB32);
    return e;
}

// Whether `shot` holds the top-left `area.size()` of `look` at `area.topLeft()`, RGB32 words
// compared without their top byte.
bool showsAt(const QImage& shot, const QRect& area, const QImage& look)
{
    if (shot.isNull() || !shot.rect().contains(area)
        || !look.rect().contains(QRect(QPoint(), area.size())))
        return false;
    const QPoint at = area.topLeft();
    for (int y = 0; y < area.height(); ++y) {
        const auto* seen
            = reinterpret_cast<const quint32*>(shot.constScanLine(at.y() + y)) + at.x();
        const auto* wanted = reinterpret_cast<const quint32*>(look.constScanLine(y));
        quint32 differ = 0;
        for (int x = 0; x < area.width(); ++x)
            differ |= (seen[x] ^ wanted[x]) & 0x00ffffffu;
        if (differ)
            return false;
    }
    return true;
}

bool onScreen(XInput& x, const FrmMain& window, const Expected& e)
{
    if (!showsAt(x.grab(window.winId(), e.rowStrip), QRect(QPoint(), e.rowStrip.size()), e.rowLook))
        return false;
    const QImage band = x.grab(window.winId(), e.slotStrip);
    for (std::size_t k = 0; k < e.slotAreas.size(); ++k)
        if (!showsAt(band, e.slotAreas[k], e.slotLooks[k]))
            return false;
    return true;
}

// Notes that the board has been painted since it was last reset.
class BoardPaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Timers registered by any object of the application, the windows' trees included.
int liveTimers()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return 0;
    QList<QObject*> objects = qApp->findChildren<QObject*>();
    objects.append(qApp);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        objects.append(top);
        objects.append(top->findChildren<QObject*>());
    }
    int count = 0;
    for (QObject* object : objects)
        count += int(dispatcher->registeredTimers(object).size());
    return count;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    int checks = 200;
    bool idle = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--idle") == 0)
            idle = true;
        else
            checks = std::max(1, std::atoi(argv[i]));
    }
    if (QApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "bench_feedback: needs the xcb platform (an X server), not %s\n",
                     qPrintable(QApplication::platformName()));
        return 1;
    }
    XInput x;
    if (!x.isOpen()) {
        std::fprintf(stderr, "bench_feedback: no X display with XTEST\n");
        return 1;
    }

    // The window as main() makes it, with the same set-up of fonts and painting.
    const std::unique_ptr<FrmMain> made = Startup::prepare();
    FrmMain& window = *made;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "bench_feedback: the window was never exposed\n");
        return 1;
    }
    BenchPlayer player(window);
    CommandXP* button = player.checkButton();
    player.startGame();
    QTest::qWait(50);
    // The X server counts the screen's pixels.
    const QPointF centre
        = QPointF(button->mapToGlobal(button->rect().center())) * window.devicePixelRatioF();
    x.moveTo(centre.toPoint());
    BoardPaintWatch watch;
    player.board()->installEventFilter(&watch);
    const Boxes boxes = findBoxes(player);

    std::vector<double> samples, handled, painted, readBack;
    for (int k = 0; k < checks + 5; ++k) {
        player.prepareCheck(VisibleRows);
        QTest::qWait(1); // the guess's repaints reach the screen before the clock starts
        const int row = player.triesUsed();

        watch.painted = false;
        QElapsedTimer clock;
        clock.start();
        x.click();
        bool counted = false, shown = false;
        qint64 countedAt = 0, paintedAt = 0, drawnAt = 0;
        while (!shown && clock.nsecsElapsed() < GiveUpNs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (!counted && player.triesUsed() == row + 1) {
                counted = true;
                countedAt = clock.nsecsElapsed();
                watch.painted = false;
            }
            // Reading the screen is a round trip: only worth it once the board has repainted.
            if (counted && watch.painted) {
                if (!paintedAt)
                    paintedAt = clock.nsecsElapsed();
                const bool knownDrawn = serverRoundTrip();
                drawnAt = clock.nsecsElapsed();
                // What the check must show, and the reading and comparing, are the benchmark's
                // own work: after the stop, and a check counts only if all of it is there.
                shown = onScreen(x, window, expectedAfterCheck(window, boxes, row));
                if (!knownDrawn)
                    drawnAt = clock.nsecsElapsed();
            }
        }
        const qint64 elapsed = clock.nsecsElapsed();
        if (!shown) {
            std::fprintf(stderr, "bench_feedback: check %d %s within 2 s\n", k,
                         counted ? "never reached the screen" : "was never counted");
            return 1;
        }
        if (k < 5) // the first few warm the caches
            continue;
        samples.push_back(double(drawnAt) / 1e6);
        handled.push_back(double(countedAt) / 1e6);
        painted.push_back(double(paintedAt) / 1e6);
        readBack.push_back(double(elapsed) / 1e6);
    }
    std::printf("click to screen (xcb, %d checks): median %.2f ms, p99 %.2f ms\n", checks,
                percentile(samples, 0.5), percentile(samples, 0.99));
    std::printf("  medians: check handled %.2f ms, board painted %.2f ms, drawn by the server %.2f "
                "ms, read back and compared %.2f ms\n",
                percentile(handled, 0.5), percentile(painted, 0.5), percentile(samples, 0.5),
                percentile(readBack, 0.5));
    std::fflush(stdout);
    if (!idle)
        return 0;
    std::printf("idle timers=%d\n", liveTimers());
    std::fflush(stdout);
    return app.exec();
}
