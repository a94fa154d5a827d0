// An application that notes when a chosen window's first frame is painted and flushed, then quits.
#include "firstframeapp.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <cstdio>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define QUORVANE_HAVE_VALGRIND 1
#endif

#include "monotonic.h"
#include "serverroundtrip.h"

FirstFrameApp::FirstFrameApp(int& argc, char** argv) : QApplication(argc, argv) { }

bool FirstFrameApp::notify(QObject* receiver, QEvent* event)
{
    if (done_ || !watched_)
        return QApplication::notify(receiver, event);
    if (event->type() == QEvent::Paint && receiver->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(receiver);
        if (widget->window() == watched_)
            paintedNow_ = true;
    }
    ++depth_;
    const bool handled = QApplication::notify(receiver, event);
    --depth_;
    // Painting and the flush to the backing store happen inside the one event that asked for
    // them (the first expose, or an update request), so its end is the end of the frame.
    if (depth_ == 0 && paintedNow_) {
        done_ = true;
        report();
    }
    return handled;
}

namespace {

// QUORVANE_BENCH_PAGES=FILE: the offsets in the program's own file of the pages it has in memory,
// one hexadecimal number a line, to see which of its pictures were brought in.
void writeProgramPages(const QString& path)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    QFile pagemap(QStringLiteral("/proc/self/pagemap"));
    QFile out(path);
    if (!maps.open(QIODevice::ReadOnly) || !pagemap.open(QIODevice::ReadOnly)
        || !out.open(QIODevice::WriteOnly))
        return;
    const QByteArray self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe")).toUtf8();
    constexpr std::uint64_t page = 4096;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // start-end perms offset dev inode path
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 6 || f[5] != self)
            continue;
        const QList<QByteArray> range = f[0].split('-');
        const std::uint64_t start = range[0].toULongLong(nullptr, 16);
        const std::uint64_t end = range[1].toULongLong(nullptr, 16);
        const std::uint64_t offset = f[2].toULongLong(nullptr, 16);
        for (std::uint64_t at = start; at < end; at += page) {
            std::uint64_t entry = 0;
            const std::uint64_t slot = at / page * sizeof entry;
            if (!pagemap.seek(qint64(slot))
                || pagemap.read(reinterpret_cast<char*>(&entry), sizeof entry) != sizeof entry)
                return;
            if (entry >> 63)
                out.write(QByteArray::number(qulonglong(offset + at - start), 16) + '\n');
        }
    }
}

// A field of /proc/self/status in kB, -1 when missing.
long statusKb(const QByteArray& status, const char* field)
{
    const int at = status.indexOf(field);
    if (at < 0)
        return -1;
    return status.mid(at + int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
}

} // namespace

void FirstFrameApp::report()
{
    serverRoundTrip();
    const std::int64_t at = monotonicNs();
    QFile statusFile(QStringLiteral("/proc/self/status"));
    QByteArray status;
    if (statusFile.open(QIODevice::ReadOnly))
        status = statusFile.readAll();
    const auto widgets = watched_->findChildren<QWidget*>().size();
    std::printf("first_frame_ns=%lld rss_kb=%ld hwm_kb=%ld widgets=%lld platform=%s\n",
                static_cast<long long>(at), statusKb(status, "VmRSS:"), statusKb(status, "VmHWM:"),
                static_cast<long long>(widgets), qPrintable(platformName()));
    std::fflush(stdout);
    // QUORVANE_BENCH_SMAPS=FILE keeps the memory map at the first frame, to see where it went.
    const QString mapCopy = qEnvironmentVariable("QUORVANE_BENCH_SMAPS");
    if (!mapCopy.isEmpty()) {
        QFile map(QStringLiteral("/proc/self/smaps"));
        QFile copy(mapCopy);
        if (map.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly))
            copy.write(map.readAll());
    }
    const QString pagesCopy = qEnvironmentVariable("QUORVANE_BENCH_PAGES");
    if (!pagesCopy.isEmpty()) {
        writeProgramPages(pagesCopy);
    }
    // Under valgrind --tool=massif, QUORVANE_BENCH_HEAP=FILE keeps the heap's allocation tree as
    // it stands at the first frame (massif's own peak may be a passing moment in the painting).
#ifdef QUORVANE_HAVE_VALGRIND
    const QByteArray heapCopy = qgetenv("QUORVANE_BENCH_HEAP");
    if (!heapCopy.isEmpty() && RUNNING_ON_VALGRIND)
        VALGRIND_MONITOR_COMMAND(QByteArray("detailed_snapshot " + heapCopy).constData());
#endif
    // QUORVANE_BENCH_FRAME=FILE.png keeps the first frame as the X server holds it (the window's
    // pixels read back after the round trip), to compare the first frames of two builds.
    const QString frameCopy = qEnvironmentVariable("QUORVANE_BENCH_FRAME");
    if (!frameCopy.isEmpty() && watched_->screen())
        watched_->screen()->grabWindow(watched_->winId()).toImage().save(frameCopy, "PNG");
    QTimer::singleShot(0, this, &QCoreApplication::quit);
}
