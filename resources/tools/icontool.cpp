// Build-time icon maker: renders an SVG drawing to a square PNG, or packs PNGs into a Windows .ico.
//   quorvane_icontool png <drawing.svg> <size> <out.png>
//   quorvane_icontool ico <out.ico> <in.png>...
#include <QByteArray>
#include <QDataStream>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QSvgRenderer>

#include <cstdio>
#include <vector>

namespace {

// Each of the two commands checks its input before it opens its output, and writes through
// QSaveFile, so a failed run leaves a file already at the output path as it was. A step that goes
// wrong returns the 1 that fail gives after printing, and main passes that on as the exit code.
// For an icon, every picture is first encoded in memory, because the directory at the front needs
// the length of each one.
constexpr int MaxIconSize = 256;  // the largest square an .ico entry can describe
constexpr int IconDirSize = 6;    // reserved, type, count
constexpr int IconEntrySize = 16; // one directory entry per picture
constexpr int DibHeaderSize = 40; // BITMAPINFOHEADER
constexpr int MaskAlphaCut = 128; // below this a pixel is transparent in the 1-bit mask

int fail(const QString& message)
{
    std::fprintf(stderr, "quorvane_icontool: %s\n", qPrintable(message));
    return 1;
}

// A short write stops before commit, and a QSaveFile destroyed without commit drops its temporary
// file, so the target is replaced whole or not at all.
bool writeAtomically(const QString& path, const QByteArray& data)
{
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(data) == data.size() && out.commit();
}

// The drawing scaled to fill size x size, with its transparency kept.
int renderPng(const QString& svgPath, const QString& sizeText, const QString& outPath)
{
    bool ok = false;
    const int size = sizeText.toInt(&ok);
    if (!ok || size < 1 || size > MaxIconSize)
        return fail(
            QStringLiteral("size must be 1 to %1, not '%2'").arg(MaxIconSize).arg(sizeText));
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid())
        return fail(QStringLiteral("cannot read the drawing %1").arg(svgPath));

    // Painting blends in premultiplied form; the conversion to ARGB32 before saving restores the
    // straight alpha that PNG stores.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();

    QSaveFile out(outPath);
    if (!out.open(QIODevice::WriteOnly)
        || !image.convertToFormat(QImage::Format_ARGB32).save(&out, "PNG") || !out.commit())
        return fail(QStringLiteral("cannot write %1").arg(outPath));
    return 0;
}

// One classic icon picture: a 32-bit bottom-up DIB of twice the height (colour, then the
// 1-bit mask that Windows still reads for cursors and old code paths).
QByteArray dibEntry(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    // Mask rows are padded to whole 32-bit words: 16 px gives 47 / 32 = 1 word, 4 bytes; 48 px
    // gives 2 words, 8 bytes.
    const int maskStride = ((w + 31) / 32) * 4;

    QByteArray data;
    QDataStream s(&data, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    // The height is doubled to cover colour and mask together, while the byte count adds up their
    // real sizes: at 16 px, 1024 + 64 = 1088.
    s << quint32(DibHeaderSize) << qint32(w) << qint32(2 * h) << quint16(1) << quint16(32)
      << quint32(0) << quint32(w * h * 4 + maskStride * h) << qint32(0) << qint32(0) << quint32(0)
      << quint32(0);
    // Rows go out last to first, as a positive height demands. Four bytes a pixel keep each row
    // aligned without padding.
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            s << quint8(qBlue(row[x])) << quint8(qGreen(row[x])) << quint8(qRed(row[x]))
              << quint8(qAlpha(row[x]));
    }
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray maskRow(maskStride, '\0');
        // The leftmost pixel takes the highest bit: x = 10 sets 0x20 in byte 1. A set bit means
        // transparent.
        for (int x = 0; x < w; ++x)
            if (qAlpha(row[x]) < MaskAlphaCut)
                maskRow[x / 8] = char(maskRow[x / 8] | (0x80 >> (x % 8)));
        s.writeRawData(maskRow.constData(), int(maskRow.size()));
    }
    return data;
}

int packIco(const QString& outPath, const QStringList& pngPaths)
{
    std::vector<QByteArray> entries;
    std::vector<int> sizes;
    for (const QString& path : pngPaths) {
        const QImage image(path);
        if (image.isNull())
            return fail(QStringLiteral("cannot read %1").arg(path));
        if (image.width() != image.height() || image.width() > MaxIconSize)
            return fail(
                QStringLiteral("%1 is not a square of at most %2 px").arg(path).arg(MaxIconSize));
        entries.push_back(dibEntry(image));
        sizes.push_back(image.width());
    }

    QByteArray data;
    QDataStream s(&data, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s << quint16(0) << quint16(1) << quint16(entries.size());
    // Picture data starts right after the directory. With two pictures the first lies at 6 + 32 =
    // 38; if it is 16 px, it takes 40 + 1088 = 1128 bytes and the second lies at 1166.
    quint32 offset = IconDirSize + IconEntrySize * quint32(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto side = quint8(sizes[i] % MaxIconSize); // 0 stands for 256
        s << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32)
          << quint32(entries[i].size()) << offset;
        offset += quint32(entries[i].size());
    }
    // Same order as the directory and no gaps, or the offsets above would point at the wrong
    // bytes.
    for (const QByteArray& entry : entries)
        s.writeRawData(entry.constData(), int(entry.size()));

    if (!writeAtomically(outPath, data))
        return fail(QStringLiteral("cannot write %1").arg(outPath));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    if (args.size() == 4 && args[0] == QLatin1String("png"))
        return renderPng(args[1], args[2], args[3]);
    if (args.size() >= 3 && args[0] == QLatin1String("ico"))
        return packIco(args[1], args.mid(2));
    return fail(QStringLiteral("usage: quorvane_icontool png <drawing.svg> <size> <out.png>\n"
                               "       quorvane_icontool ico <out.ico> <in.png>..."));
}
