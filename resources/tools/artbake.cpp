// Build-time painter of the game's pictures: renders each SVG drawing once to raw pixels.
//   quorvane_artbake <side> <drawing.svg> <out.rgba> [<side> <drawing.svg> <out.rgba>...]
// Each output is side x side pixels, premultiplied R, G, B, A bytes, rows top to bottom: the
// game wraps them in an image as they are, with no decoder and no SVG renderer at start-up.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>

namespace {

constexpr int MaxSide = 256;

int fail(const QString& message)
{
    std::fprintf(stderr, "quorvane_artbake: %s\n", qPrintable(message));
    return 1;
}

// The drawing scaled to a transparent square: the recipe the game's pictures have always had.
int bake(const QString& sideText, const QString& svgPath, const QString& outPath)
{
    bool ok = false;
    const int side = sideText.toInt(&ok);
    if (!ok || side < 1 || side > MaxSide)
        return fail(QStringLiteral("side must be 1 to %1, not '%2'").arg(MaxSide).arg(sideText));
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid())
        return fail(QStringLiteral("cannot read the drawing %1").arg(svgPath));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, side, side));
    }
    // Byte order, unlike the native 32-bit pixel words, is the same on every machine.
    const QImage bytes = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    QSaveFile out(outPath);
    bool written = out.open(QIODevice::WriteOnly);
    for (int y = 0; written && y < side; ++y)
        written = out.write(reinterpret_cast<const char*>(bytes.constScanLine(y)), qint64(side) * 4)
                  == qint64(side) * 4;
    if (!written || !out.commit())
        return fail(QStringLiteral("cannot write %1").arg(outPath));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // Fonts or a screen are never needed, so any machine that builds can bake.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4 || (argc - 1) % 3 != 0)
        return fail(QStringLiteral("usage: quorvane_artbake <side> <drawing.svg> <out.rgba>..."));
    for (int i = 1; i + 2 < argc; i += 3)
        if (const int failed
            = bake(QString::fromLocal8Bit(argv[i]), QString::fromLocal8Bit(argv[i + 1]),
                   QString::fromLocal8Bit(argv[i + 2])))
            return failed;
    return 0;
}
