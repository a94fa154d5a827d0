// Build-time painter of the game's pictures: renders an SVG drawing to a square, as the raw
// pixels the game embeds or as a PNG for the icon theme, and packs PNGs into a Windows .ico.
//   quorvane_arttool raw <side> <drawing.svg> <out.bgra> [<side> <drawing.svg> <out.bgra>...]
//   quorvane_arttool png <side> <drawing.svg> <out.png>  [<side> <drawing.svg> <out.png>...]
//   quorvane_arttool ico <out.ico> <in.png>...
// Raw pixels are side x side premultiplied B, G, R, A bytes, rows top to bottom: the order in
// which a little-endian machine holds Qt's premultiplied 32-bit pixels, so the game draws from
// them where they lie, with no decoder, no copy and no SVG renderer at start-up.
#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QSvgRenderer>

#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int MaxSide = 256;      // the largest square an .ico entry can describe
constexpr int IconDirSize = 6;    // reserved, type, count
constexpr int IconEntrySize = 16; // one directory entry per picture
constexpr int DibHeaderSize = 40; // BITMAPINFOHEADER
constexpr int MaskAlphaCut = 128; // below this a pixel is transparent in the 1-bit mask

int fail(const QString& message)
{
    std::fprintf(stderr, "quorvane_arttool: %s\n", qPrintable(message));
    return 1;
}

bool writeAtomically(const QString& path, const QByteArray& data)
{
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(data) == data.size() && out.commit();
}

// The drawing scaled to fill a transparent side x side square, antialiased: the one recipe of
// every picture the game shows.
std::optional<QImage> renderSquare(const QString& sideText, const QString& svgPath)
{
    bool ok = false;
    const int side = sideText.toInt(&ok);
    if (!ok || side < 1 || side > MaxSide) {
        fail(QStringLiteral("side must be 1 to %1, not '%2'").arg(MaxSide).arg(sideText));
        return std::nullopt;
    }
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid()) {
        fail(QStringLiteral("cannot read the drawing %1").arg(svgPath));
        return std::nullopt;
    }
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, side, side));
    painter.end();
    return image;
}

// Written byte by byte, so the file is the same whatever machine paints it.
QByteArray rawPixels(const QImage& image)
{
    const QImage words = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray data;
    data.reserve(qsizetype(words.width()) * words.height() * 4);
    for (int y = 0; y < words.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(words.constScanLine(y));
        for (int x = 0; x < words.width(); ++x)
            for (const int channel :
                 {qBlue(line[x]), qGreen(line[x]), qRed(line[x]), qAlpha(line[x])})
                data.append(char(channel));
    }
    return data;
}

QByteArray pngFile(const QImage& image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
        return {};
    return data;
}

// raw and png: triples of side, drawing and output.
int paint(const QStringList& args, QByteArray (*encode)(const QImage&))
{
    if (args.isEmpty() || args.size() % 3 != 0)
        return fail(QStringLiteral("expected <side> <drawing.svg> <out> triples"));
    for (qsizetype i = 0; i < args.size(); i += 3) {
        const std::optional<QImage> image = renderSquare(args[i], args[i + 1]);
        if (!image)
            return 1;
        const QByteArray data = encode(*image);
        if (data.isEmpty() || !writeAtomically(args[i + 2], data))
            return fail(QStringLiteral("cannot write %1").arg(args[i + 2]));
    }
    return 0;
}

// One classic icon picture: a 32-bit bottom-up DIB of twice the height (colour, then the
// 1-bit mask that Windows still reads for cursors and old code paths).
QByteArray dibEntry(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    const int maskStride = ((w + 31) / 32) * 4;

    QByteArray data;
    QDataStream s(&data, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s << quint32(DibHeaderSize) << qint32(w) << qint32(2 * h) << quint16(1) << quint16(32)
      << quint32(0) << quint32(w * h * 4 + maskStride * h) << qint32(0) << qint32(0) << quint32(0)
      << quint32(0);
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            s << quint8(qBlue(row[x])) << quint8(qGreen(row[x])) << quint8(qRed(row[x]))
              << quint8(qAlpha(row[x]));
    }
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray maskRow(maskStride, '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(row[x]) < MaskAlphaCut)
                maskRow[x / 8] = char(maskRow[x / 8] | (0x80 >> (x % 8)));
        s.writeRawData(maskRow.constData(), int(maskRow.size()));
    }
    return data;
}

int packIco(const QString& outPath, const QStringList& pngPaths)
{
    if (pngPaths.isEmpty())
        return fail(QStringLiteral("an .ico needs at least one picture"));
    std::vector<QByteArray> entries;
    std::vector<int> sizes;
    for (const QString& path : pngPaths) {
        const QImage image(path);
        if (image.isNull())
            return fail(QStringLiteral("cannot read %1").arg(path));
        if (image.width() != image.height() || image.width() > MaxSide)
            return fail(
                QStringLiteral("%1 is not a square of at most %2 px").arg(path).arg(MaxSide));
        entries.push_back(dibEntry(image));
        sizes.push_back(image.width());
    }

    QByteArray data;
    QDataStream s(&data, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s << quint16(0) << quint16(1) << quint16(entries.size());
    quint32 offset = IconDirSize + IconEntrySize * quint32(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto side = quint8(sizes[i] % MaxSide); // 0 stands for 256
        s << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32)
          << quint32(entries[i].size()) << offset;
        offset += quint32(entries[i].size());
    }
    for (const QByteArray& entry : entries)
        s.writeRawData(entry.constData(), int(entry.size()));

    if (!writeAtomically(outPath, data))
        return fail(QStringLiteral("cannot write %1").arg(outPath));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // Fonts or a screen are never needed, so any machine that builds can paint.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const QString command = args.isEmpty() ? QString() : args.takeFirst();

    if (command == QLatin1String("raw"))
        return paint(args, rawPixels);
    if (command == QLatin1String("png"))
        return paint(args, pngFile);
    if (command == QLatin1String("ico") && !args.isEmpty())
        return packIco(args.takeFirst(), args);
    return fail(QStringLiteral("usage: quorvane_arttool raw <side> <drawing.svg> <out.bgra>...\n"
                               "       quorvane_arttool png <side> <drawing.svg> <out.png>...\n"
                               "       quorvane_arttool ico <out.ico> <in.png>..."));
}
