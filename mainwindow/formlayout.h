// Where everything of the main window sits and in which colours: the one place of its numbers.
#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>

#include "gamestate.h"

namespace FormLayout {

constexpr int Slots = 10;

// The window: a fixed client area below the menu bar.
constexpr QSize ClientSize(448, 545);
constexpr auto AppTitle = "Quorvane";

// Palette cells and guess slots share one pitch; history rows are one slot high plus 2 px.
constexpr int SlotLeft = 16;
constexpr int SlotTop = 16;
constexpr int SlotPitch = 40; // palette cells, guess slots and history columns
constexpr int RowPitch = 34;  // one history row: a slot high plus 2 px
constexpr int CellSize = 36;  // 32 x 32 picture inside a 2 px sunken frame
constexpr int FrameWidth = 2;
constexpr int CrossWidth = 4;

// The history board: a row a check, seen through a viewport and moved by the scroll bar.
constexpr int HistoryRows = LibQuorvane::GameState::MostTries;
constexpr int ViewportHeight = 345;
constexpr int BoardHeight = HistoryRows * RowPitch;     // 1020 px
constexpr int ScrollMax = BoardHeight - ViewportHeight; // 675 px

// Colours as the game stores them, packed 0x00BBGGRR.
constexpr qint32 PaletteBack = 0x0040C0;  // RGB(192,64,0)
constexpr qint32 StartGreen = 49152;      // RGB(0,192,0), a slot at the start of a game
constexpr qint32 ExactGreen = 65280;      // RGB(0,255,0), right symbol, right place
constexpr qint32 ElsewhereOrange = 33023; // RGB(255,128,0)
constexpr qint32 AbsentBlack = 0;
constexpr qint32 CrossRed = 255;
constexpr qint32 ViewportWhite = 0xFFFFFF;
constexpr qint32 WindowFrame = -2147483642; // system colour 6
// The panel titles' ink: the panels keep their pale skins on a dark desktop too, so their titles
// keep the dark ink of a light one rather than the theme's text colour.
constexpr QRgb TitleInk = qRgb(0, 0, 0);

inline const QString CheckCaption = QStringLiteral("C o n t r o l l a : ");

// A panel's skin and colours, packed as above.
struct PanelColours {
    int skin;
    qint32 headDark;
    qint32 headLight;
    qint32 boxDark;
    qint32 boxLight;
    qint32 border;
};
// The red panel of the palette, and the green one of the guess and of the history.
constexpr PanelColours RedPanel{10, 11446008, 14078715, 192, 12632319, 10985207};
constexpr PanelColours GreenPanel{5, 11651986, 14214600, 32768, 12648384, 11191944};

// Where slot m's picture lands on the history board in row r.
constexpr QPoint boardCell(int m, int row)
{
    return {SlotPitch * m, RowPitch * row};
}

} // namespace FormLayout
