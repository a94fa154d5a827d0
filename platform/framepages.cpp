// The pages a window's first frame is painted into, brought into memory before it is painted.
#include "framepages.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>

#if defined(__linux__)
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>

#if defined(__linux__) && defined(MADV_POPULATE_WRITE) && QT_CONFIG(thread)
#define QUORVANE_FRAME_PAGES 1
#endif

namespace {

#ifdef QUORVANE_FRAME_PAGES
// Asked for in runs: the system holds the process's memory map while it supplies a run, and the
// main thread's own allocations must not wait for the whole store.
constexpr std::uintptr_t RunPages = 16;

// From the bottom up: the painting starts at the top, so the two meet once instead of asking for
// the same pages all the way down. Stops at the first refusal: a kernel before Linux 5.14, which
// does not know the request, or a store already given back.
void supplyPages(std::uintptr_t start, std::uintptr_t end)
{
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t run = RunPages * page;
    for (std::uintptr_t top = end; top > start;) {
        const std::uintptr_t from = top - std::min(run, top - start);
        if (madvise(reinterpret_cast<void*>(from), top - from, MADV_POPULATE_WRITE) != 0)
            return;
        top = from;
    }
}

bool secondCoreFree()
{
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    // With one core the thread would only take turns with the main thread's own work.
    return sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) >= 2;
}
#endif

} // namespace

FramePages::FramePages(QWidget* window, std::uintptr_t start, std::uintptr_t end) : QObject(window)
{
#ifdef QUORVANE_FRAME_PAGES
    thread_ = std::thread(supplyPages, start, end);
#else
    Q_UNUSED(start);
    Q_UNUSED(end);
#endif
}

void FramePages::bringIn(QWidget* window)
{
#ifdef QUORVANE_FRAME_PAGES
    if (!window || !window->isWindow()
        || window->findChild<FramePages*>(QString(), Qt::FindDirectChildrenOnly)
        || !secondCoreFree())
        return;
    QBackingStore* store = window->backingStore();
    if (!store)
        return;
    // Qt sizes the store to the window before the first frame; sized now, it finds it done.
    store->resize(window->size());
    // The store hands out its device, in the screen's pixels, only while it is painted.
    store->beginPaint(QRegion());
    const QPaintDevice* device = store->paintDevice();
    const QImage* image = device && device->devType() == QInternal::Image
                              ? static_cast<const QImage*>(device)
                              : nullptr;
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    if (image && !image->isNull()) {
        const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
        const auto bits = reinterpret_cast<std::uintptr_t>(image->constBits());
        // Whole pages: a neighbour's share of the first or the last is only brought in, not
        // changed.
        start = bits / page * page;
        end = (bits + std::uintptr_t(image->sizeInBytes()) + page - 1) / page * page;
    }
    store->endPaint();
    if (start < end)
        new FramePages(window, start, end);
#else
    Q_UNUSED(window);
#endif
}

void FramePages::finish()
{
    if (thread_.joinable())
        thread_.join();
}

FramePages::~FramePages()
{
    finish();
}
