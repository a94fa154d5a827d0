// The memory a window's first frame is painted into is in place before the frame, and asking
// for it never harms a window whose store is replaced or freed meanwhile.
#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <memory>

#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "framepages.h"

namespace {

struct StoreMemory {
    const uchar* bits = nullptr;
    qsizetype size = 0;
};

// Where the window's backing store keeps its pixels, the store sized to the window first.
StoreMemory storeMemory(QWidget& window)
{
    QBackingStore* store = window.backingStore();
    if (!store)
        return {};
    store->resize(window.size());
    store->beginPaint(QRegion());
    StoreMemory memory;
    const QPaintDevice* device = store->paintDevice();
    if (device && device->devType() == QInternal::Image) {
        const auto* image = static_cast<const QImage*>(device);
        memory = {image->constBits(), image->sizeInBytes()};
    }
    store->endPaint();
    return memory;
}

// Whole pages of the memory the process does not have in place; -1 where the system does not
// say.
int pagesMissing(const StoreMemory& memory)
{
#if defined(__linux__)
    const int pagemap = open("/proc/self/pagemap", O_RDONLY);
    if (pagemap < 0)
        return -1;
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto start = (std::uintptr_t(memory.bits) + page - 1) / page * page;
    const auto end = (std::uintptr_t(memory.bits) + std::uintptr_t(memory.size)) / page * page;
    int missing = 0;
    for (std::uintptr_t at = start; at < end; at += page) {
        std::uint64_t entry = 0;
        if (pread(pagemap, &entry, sizeof entry, off_t(at / page * sizeof entry)) != sizeof entry) {
            close(pagemap);
            return -1;
        }
        missing += int(!(entry >> 63));
    }
    close(pagemap);
    return missing;
#else
    Q_UNUSED(memory);
    return -1;
#endif
}

// A window that counts its frames.
class Canvas : public QWidget {
public:
    Canvas() { resize(640, 480); }
    int frames = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Qt::darkCyan);
        ++frames;
    }
};

FramePages* helperOf(QWidget& window)
{
    return window.findChild<FramePages*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

class TestFramePages : public QObject {
    Q_OBJECT

private slots:
    void storeIsInPlaceBeforeTheFirstFrame();
    void oneHelperPerWindow();
    void noStoreNoHelper();
    void storeReplacedOrFreedMeanwhile_data();
    void storeReplacedOrFreedMeanwhile();
};

void TestFramePages::storeIsInPlaceBeforeTheFirstFrame()
{
    Canvas window;
    window.winId();
    const StoreMemory memory = storeMemory(window);
    QVERIFY(memory.bits);
    const int before = pagesMissing(memory);
    if (before < 0)
        QSKIP("this system does not say which pages are in memory");
    if (before == 0)
        QSKIP("this store's memory is in place from the start: nothing to show");
    FramePages::bringIn(&window);
    FramePages* helper = helperOf(window);
    if (!helper)
        QSKIP("no helper on this system (one core, or no way to ask for the pages)");
    helper->finish();
    QCOMPARE(pagesMissing(memory), 0);
    // The store Qt paints the first frame into is that one.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(window.frames > 0);
    QCOMPARE(storeMemory(window).bits, memory.bits);
}

void TestFramePages::oneHelperPerWindow()
{
    Canvas window;
    window.winId();
    FramePages::bringIn(&window);
    FramePages::bringIn(&window);
    QVERIFY(window.findChildren<FramePages*>().size() <= 1);
}

void TestFramePages::noStoreNoHelper()
{
    FramePages::bringIn(nullptr);
    Canvas neverMade; // no native window yet, so no store
    FramePages::bringIn(&neverMade);
    QVERIFY(!helperOf(neverMade));
    Canvas window;
    auto* inside = new QWidget(&window);
    window.winId();
    FramePages::bringIn(inside); // not a window: its window's store is not its own
    QVERIFY(!inside->findChild<FramePages*>());
}

void TestFramePages::storeReplacedOrFreedMeanwhile_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("shown") << QStringLiteral("shown");
    QTest::newRow("resized, then shown") << QStringLiteral("resized");
    QTest::newRow("destroyed at once") << QStringLiteral("destroyed");
}

void TestFramePages::storeReplacedOrFreedMeanwhile()
{
    QFETCH(QString, then);
    auto window = std::make_unique<Canvas>();
    window->winId();
    FramePages::bringIn(window.get());
    if (then == QLatin1String("destroyed")) {
        window.reset(); // the helper is the window's: it is waited for, not left running
        return;
    }
    if (then == QLatin1String("resized")) {
        window->resize(900, 700); // a new store; the helper may still ask for the old
        window->backingStore()->resize(window->size());
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_VERIFY(window->frames > 0);
    if (FramePages* helper = helperOf(*window))
        helper->finish();
    QCOMPARE(window->grab().toImage().pixelColor(window->width() - 1, window->height() - 1),
             QColor(Qt::darkCyan));
}

QTEST_MAIN(TestFramePages)
#include "test_framepages.moc"
