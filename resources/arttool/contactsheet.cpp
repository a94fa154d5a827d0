// Draws every picture on every background it meets in play, at 1x and 4x, into one PNG.
#include "symbolart.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <array>

namespace {

// The palette cell, the slot colours (plain, locked exact, bright) and the board's black.
const std::array<QColor, 5> Backgrounds = {QColor(192, 64, 0), QColor(0, 192, 0), QColor(0, 255, 0),
                                           QColor(255, 128, 0), QColor(0, 0, 0)};
// Title bars and task bars the icon sits on.
const std::array<QColor, 4> IconBackgrounds
    = {QColor(0, 84, 227), QColor(236, 233, 216), QColor(255, 255, 255), QColor(40, 40, 40)};

constexpr int Pitch = 40; // as in the palette and the guess row
constexpr int Zoom = 4;
constexpr int ZoomPitch = SymbolArt::Size * Zoom + 8;
constexpr int Margin = 8;
constexpr int BandHeight = Pitch + ZoomPitch + 8;

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString out
        = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("contactsheet.png");

    const int width = Margin * 2 + SymbolArt::Count * ZoomPitch;
    const int iconBand = 128 + 16;
    const int height = Margin * 2 + int(Backgrounds.size()) * BandHeight + iconBand;
    QImage sheet(width, height, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(212, 208, 200));

    QPainter p(&sheet);
    int y = Margin;
    for (const QColor& bg : Backgrounds) {
        p.fillRect(QRect(Margin, y, width - 2 * Margin, BandHeight - 4), QColor(160, 160, 160));
        for (int k = 0; k < SymbolArt::Count; ++k) {
            const QPixmap& pic = SymbolArt::symbol(k);
            // 1x, inside a 36 px cell as in the game
            const QRect cell(Margin + 4 + k * Pitch, y + 2, 36, 36);
            p.fillRect(cell, bg);
            p.drawPixmap(cell.topLeft() + QPoint(2, 2), pic);
            // 4x, nearest neighbour so every pixel shows
            const QRect big(Margin + 4 + k * ZoomPitch, y + Pitch + 2, SymbolArt::Size * Zoom,
                            SymbolArt::Size * Zoom);
            p.fillRect(big, bg);
            p.drawPixmap(big, pic);
        }
        y += BandHeight;
    }

    const QIcon icon = SymbolArt::windowIcon();
    int x = Margin;
    for (const QColor& bg : IconBackgrounds) {
        for (int side : {16, 32, 128}) {
            p.fillRect(QRect(x, y, side + 8, side + 8), bg);
            p.drawPixmap(x + 4, y + 4, icon.pixmap(side, side));
            x += side + 12;
        }
        x += 8;
    }
    // The 16 and 32 px icons enlarged.
    for (int side : {16, 32}) {
        const QRect big(x, y, side * Zoom, side * Zoom);
        p.fillRect(big, IconBackgrounds[1]);
        p.drawPixmap(big, icon.pixmap(side, side));
        x += side * Zoom + 8;
    }
    p.end();

    if (!sheet.save(out)) {
        QTextStream(stderr) << "cannot write " << out << '\n';
        return 1;
    }
    return 0;
}
