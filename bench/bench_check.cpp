// One whole check in the real main window, headless: click, handler, and the repaint it causes.
//   bench_check [checks]      (default 3000; QT_QPA_PLATFORM defaults to offscreen)
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "benchplayer.h"
#include "commandxp.h"
#include "frmmain.h"
#include "percentile.h"
#include "picturebox.h"
#include "uifonts.h"

namespace {

// Times every paint event by the painted widget while `timing` is on, to show where a
// check's repaint goes. notify() sees both ends of each event.
class TimingApp : public QApplication {
public:
    using QApplication::QApplication;
    bool timing = false;
    std::map<std::string, qint64> paintNs;

    // "PictureBox PicMy" for every slot: class and name, the index dropped.
    static std::string paintKey(const QObject* receiver)
    {
        const QString name = receiver->objectName().section(QLatin1Char('('), 0, 0);
        return QStringLiteral("%1 %2")
            .arg(QLatin1String(receiver->metaObject()->className()), name)
            .trimmed()
            .toStdString();
    }

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (!timing || event->type() != QEvent::Paint)
            return QApplication::notify(receiver, event);
        QElapsedTimer clock;
        clock.start();
        const bool handled = QApplication::notify(receiver, event);
        paintNs[paintKey(receiver)] += clock.nsecsElapsed();
        return handled;
    }
};

// Counts paint events of the widgets a check changes, to prove the timed part really paints.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(const BenchPlayer& player)
        : board_(player.board()), slot_(player.slot(0)), button_(player.checkButton())
    {
    }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint
            && (watched == board_ || watched == slot_ || watched == button_))
            ++paints;
        return false;
    }

private:
    const QObject* board_;
    const QObject* slot_;
    const QObject* button_;
};

// Everything the window asked to repaint is painted now: the update requests the check posted
// are delivered, the repaint manager paints the dirty widgets into the backing store and flushes.
void paintPending()
{
    QCoreApplication::sendPostedEvents();
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimingApp app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    UiFonts::install();
    const int checks = argc > 1 ? std::max(10, std::atoi(argv[1])) : 3000;
    const int warmUp = 100;

    FrmMain window(LibQuorvane::Game());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "bench_check: the window was never exposed\n");
        return 1;
    }
    BenchPlayer player(window);
    PaintCounter counter(player);
    app.installEventFilter(&counter);

    std::vector<double> whole, handler;
    whole.reserve(std::size_t(checks));
    handler.reserve(std::size_t(checks));
    int paints = 0;
    for (int k = 0; k < warmUp + checks; ++k) {
        player.prepareCheck();
        paintPending(); // the guess's own repaints stay out of the timing
        const int triesBefore = player.triesUsed();
        const int paintsBefore = counter.paints;

        app.timing = k >= warmUp;
        QElapsedTimer clock;
        clock.start();
        player.check();
        const qint64 handled = clock.nsecsElapsed();
        paintPending();
        const qint64 painted = clock.nsecsElapsed();
        app.timing = false;

        if (player.triesUsed() != triesBefore + 1) {
            std::fprintf(stderr, "bench_check: check %d was not counted\n", k);
            return 1;
        }
        if (k < warmUp)
            continue;
        paints += counter.paints - paintsBefore;
        whole.push_back(double(painted) / 1e3);
        handler.push_back(double(handled) / 1e3);
    }
    // Each check repaints at least the board and the button (its caption changes).
    if (paints < 2 * checks) {
        std::fprintf(stderr, "bench_check: only %d paints in %d checks, painting is not measured\n",
                     paints, checks);
        return 1;
    }
    std::printf("check through cmdControlla_Click, painting included (%s, %d checks): "
                "median %.1f us, p99 %.1f us\n",
                qPrintable(QApplication::platformName()), checks, percentile(whole, 0.5),
                percentile(whole, 0.99));
    std::printf("  of which the handler alone: median %.1f us, p99 %.1f us; "
                "%.1f watched paints per check\n",
                percentile(handler, 0.5), percentile(handler, 0.99), double(paints) / checks);
    std::printf("  painting per check, mean us by widget:");
    for (const auto& [name, ns] : app.paintNs)
        std::printf(" %s %.1f", name.c_str(), double(ns) / 1e3 / checks);
    std::printf("\n");
    return 0;
}
