// The pages a window's first frame is painted into, brought into memory before it is painted.
#include "framepages.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>

#include "sparecore.h"

#if defined(__linux__) && defined(MADV_POPULATE_WRITE) && QT_CONFIG(thread)
#define QUORVANE_FRAME_PAGES 1
#endif

namespace {

#ifdef QUORVANE_FRAME_PAGES
// Asked for in runs: the system holds the process's memory map while it supplies a run, and the
// main thread's own allocations must not wait for the whole store.
constexpr std::size_t RunPages = 16;

// From the bottom up: the painting starts at the top, so the two meet once instead of asking for
// the same pages all the way down. Stops at the first refusal: a kernel before Linux 5.14, which
// does not know the request, or a store already given back.
void supplyPages(char* start, std::size_t length)
{
    const auto run = RunPages * std::size_t(sysconf(_SC_PAGESIZE));
    for (std::size_t top = length; top > 0;) {
        const std::size_t from = top - std::min(run, top);
        if (madvise(start + from, top - from, MADV_POPULATE_WRITE) != 0)
            return;
        top = from;
    }
}

#endif

} // namespace

FramePages::FramePages(QWidget* window, void* start, std::size_t length) : QObject(window)
{
#ifdef QUORVANE_FRAME_PAGES
    thread_ = std::thread(supplyPages, static_cast<char*>(start), length);
#else
    Q_UNUSED(start);
    Q_UNUSED(length);
#endif
}

void FramePages::bringIn(QWidget* window)
{
#ifdef QUORVANE_FRAME_PAGES
    if (!window || !window->isWindow()
        || window->findChild<FramePages*>(QString(), Qt::FindDirectChildrenOnly)
        || !SpareCore::available())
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
    char* start = nullptr;
    std::size_t length = 0;
    if (image && !image->isNull()) {
        const auto page = std::size_t(sysconf(_SC_PAGESIZE));
        // The store's own pixels, which the thread never reads nor writes.
        auto* bits = const_cast<char*>(reinterpret_cast<const char*>(image->constBits()));
        // Whole pages: a neighbour's share of the first or the last is only brought in, not
        // changed.
        const std::size_t before = reinterpret_cast<std::uintptr_t>(bits) % page;
        start = bits - before;
        length = (before + std::size_t(image->sizeInBytes()) + page - 1) / page * page;
    }
    store->endPaint();
    if (length > 0)
        new FramePages(window, start, length);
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
