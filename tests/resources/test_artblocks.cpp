// Each ratio's pictures stay out of memory until a screen of that ratio asks for them, and come
// back whole when it does.
#include <QFile>
#include <QImage>
#include <QResource>
#include <QTest>

#include <cstdint>
#include <cstring>

#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "artblocks.h"
#include "symbolart.h"

namespace {

// Pages of the block the process has in memory; -1 where that cannot be read.
int pagesIn(const ArtBlocks::Block& block)
{
#if defined(__linux__)
    const int pagemap = open("/proc/self/pagemap", O_RDONLY);
    if (pagemap < 0)
        return -1;
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    int present = 0;
    for (std::uintptr_t at = std::uintptr_t(block.data);
         at < std::uintptr_t(block.data) + block.size; at += page) {
        std::uint64_t entry = 0;
        if (pread(pagemap, &entry, sizeof entry, off_t(at / page * sizeof entry)) != sizeof entry) {
            close(pagemap);
            return -1;
        }
        present += int(entry >> 63);
    }
    close(pagemap);
    return present;
#else
    Q_UNUSED(block);
    return -1;
#endif
}

QImage pixelsOf(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class TestArtBlocks : public QObject {
    Q_OBJECT

private slots:
    void blocksAreWholePages();
    void oneRatioInUseLeavesTheOthersOut();
    void keptAwayPicturesComeBackWhole();
    void picturesAreDrawnFromTheProgramsOwnBytes();
    void noBlockOutsideTheRatiosPainted();
};

void TestArtBlocks::blocksAreWholePages()
{
#if !defined(__linux__)
    QSKIP("the blocks are kept apart on Linux only");
#else
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    for (int scale = 1; scale <= SymbolArt::MaxScale; ++scale) {
        const ArtBlocks::Block block = ArtBlocks::block(scale);
        QVERIFY(block.data);
        QCOMPARE(std::uintptr_t(block.data) % page, std::uintptr_t(0));
        QCOMPARE(block.size % page, std::size_t(0));
    }
#endif
}

void TestArtBlocks::oneRatioInUseLeavesTheOthersOut()
{
    ArtBlocks::keepAllAway();
    for (int scale = 1; scale <= SymbolArt::MaxScale; ++scale) {
        const int in = pagesIn(ArtBlocks::block(scale));
        if (in < 0)
            QSKIP("this system does not say which pages are in memory");
        QCOMPARE(in, 0);
    }
    // A screen of ratio 2: its ten pictures and the window icon.
    for (int k = 0; k < SymbolArt::Count; ++k)
        QVERIFY(!SymbolArt::symbol(k, 2).isNull());
    QVERIFY(!SymbolArt::windowIcon(2.0).isNull());
    QVERIFY(pagesIn(ArtBlocks::block(2)) > 0);
    QCOMPARE(pagesIn(ArtBlocks::block(1)), 0);
    QCOMPARE(pagesIn(ArtBlocks::block(3)), 0);
}

void TestArtBlocks::keptAwayPicturesComeBackWhole()
{
    ArtBlocks::keepAllAway();
    // The block is a resource file as Qt reads it, whole, for the ratio asked.
    for (int scale = 1; scale <= SymbolArt::MaxScale; ++scale) {
        const unsigned char* data = ArtBlocks::bringIn(scale);
        QVERIFY(data);
        QVERIFY(std::memcmp(data, "qres", 4) == 0);
    }
    // Pictures loaded after the blocks were kept away are, pixel for pixel, what the build
    // painted for each ratio.
    for (int scale = 1; scale <= SymbolArt::MaxScale; ++scale) {
        const QString name = scale == 1 ? QStringLiteral("9-people.bgra")
                                        : QStringLiteral("9-people@%1x.bgra").arg(scale);
        QFile painted(QStringLiteral(QUORVANE_ART_BUILD_DIR "/symbols/") + name);
        QVERIFY2(painted.open(QIODevice::ReadOnly), qPrintable(painted.fileName()));
        const QByteArray raw = painted.readAll();
        const int side = SymbolArt::Size * scale;
        QCOMPARE(raw.size(), qsizetype(side) * side * 4);
        // Premultiplied B, G, R, A bytes, row by row.
        QImage expected(side, side, QImage::Format_ARGB32_Premultiplied);
        const auto* byte = reinterpret_cast<const uchar*>(raw.constData());
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x, byte += 4)
                expected.setPixel(x, y, qRgba(byte[2], byte[1], byte[0], byte[3]));
        expected.setDevicePixelRatio(scale);
        const QPixmap& shown = SymbolArt::symbol(9, scale);
        QCOMPARE(shown.devicePixelRatio(), qreal(scale));
        QCOMPARE(pixelsOf(shown), expected);
    }
}

// Unpacked pictures take no copy on the heap: each is drawn from the block's bytes.
void TestArtBlocks::picturesAreDrawnFromTheProgramsOwnBytes()
{
    if (Q_BYTE_ORDER != Q_LITTLE_ENDIAN)
        QSKIP("the bytes are not this machine's pixel words");
    for (int scale = 1; scale <= SymbolArt::MaxScale; ++scale) {
        const QResource stored(SymbolArt::symbolPath(3, scale));
        QVERIFY(!SymbolArt::symbol(3, scale).isNull());
        if (stored.compressionAlgorithm() != QResource::NoCompression)
            continue; // packed, as in a web page: unpacked once, as it must be
        const QImage shown = SymbolArt::symbol(3, scale).toImage();
        QCOMPARE(static_cast<const void*>(shown.constBits()),
                 static_cast<const void*>(stored.data()));
    }
}

void TestArtBlocks::noBlockOutsideTheRatiosPainted()
{
    for (const int scale : {0, -1, SymbolArt::MaxScale + 1, 1000}) {
        QVERIFY(!ArtBlocks::block(scale).data);
        QVERIFY(!ArtBlocks::bringIn(scale));
    }
}

QTEST_MAIN(TestArtBlocks)
#include "test_artblocks.moc"
