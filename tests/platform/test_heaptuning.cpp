// The allocator's bar for large blocks stays where the start put it: a scratch image freed after
// painting goes back to the system, even after a larger block came and went.
#include <QTest>

#include <cstdlib>
#include <cstring>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include "heaptuning.h"

class TestHeapTuning : public QObject {
    Q_OBJECT

private slots:
    void scratchGoesBackWhenFreed();
};

void TestHeapTuning::scratchGoesBackWhenFreed()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer brings an allocator of its own");
#elif defined(__GLIBC__) && defined(M_MMAP_THRESHOLD)
    HeapTuning::keepLargeBlocksApart();
    // A large block freed: left alone, glibc would now raise its bar to this size.
    void* large = std::malloc(std::size_t(2) << 20);
    QVERIFY(large);
    std::memset(large, 1, std::size_t(2) << 20);
    std::free(large);

    // A panel's scratch at scale 2, painted into, then freed.
    constexpr std::size_t Scratch = 280 * 1024;
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    void* scratch = std::malloc(Scratch);
    QVERIFY(scratch);
    std::memset(scratch, 1, Scratch);
    QVERIFY2(mallinfo2().hblkhd >= mappedBefore + Scratch, "the scratch came from the heap");
    std::free(scratch);
    QCOMPARE(mallinfo2().hblkhd, mappedBefore); // handed back
#else
    QSKIP("the allocator here is not glibc's");
#endif
}

QTEST_GUILESS_MAIN(TestHeapTuning)
#include "test_heaptuning.moc"
