// What the random player expects of the game, kept from its own events alone.
#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "../common/boarddriver.h"
#include "frmmain.h"
#include "gamestate.h"
#include "vscrollxp.h"

namespace RandomPlay {

using namespace QuorvaneTest;

// The window's own layout, and the player's pace.
constexpr quint32 DefaultSeed = 20240611;
constexpr int Slots = FrmMain::Slots;
constexpr int SlotPitch = FrmMain::SlotPitch;
constexpr int RowPitch = FrmMain::RowPitch;
constexpr int HistoryRows = FrmMain::HistoryRows;
constexpr int BoardHeight = FrmMain::BoardHeight;
constexpr int ScrollMax = FrmMain::ScrollMax;
constexpr int ArrowStep = RowPitch; // the scroll bar's small change is one row
constexpr int PageStep = 128;
constexpr int DeepCheckEvery = 200; // pixel-by-pixel checks of every slot and the whole board
constexpr int ShownLogTail = 60;    // events printed on failure before the current game's

// What a player's click lands on, found by the window's own hit testing.
struct Target {
    enum Kind { Nothing, Slot, Symbol, CheckButton, Scroll } kind = Nothing;
    int index = 0;
    VScrollXP::Part part = VScrollXP::Part::None;
};

// One painted row of the history board, as the check that made it left it.
struct Row {
    QString marks;
    QString digits;
    std::array<QRgb, Slots> colour{};
};

// What the game should look like: kept from the events alone, never read back from the window.
struct Model {
    bool playing = false;
    int maxTries = 5;
    int hideMoves = 0;
    int hideAbsent = 1;
    int tries = 0;
    int selected = 0;
    int frameless = -1; // the slot shown as selected, -1 for none
    QString digits = QStringLiteral("0000000000");
    std::array<QRgb, Slots> colour{};
    std::array<bool, Slots> locked{};
    std::array<QImage, Slots> lockedLook{}; // a locked slot's image as the check left it
    std::array<bool, Slots> hidden{};       // palette cells the checks have hidden
    std::vector<Row> rows;
    std::array<std::bitset<Slots>, Slots> candidates{}; // the player's deductions per slot

    Model() { restart(); }

    // Restart of the window: a new code; options, scroll position and state untouched.
    void restart()
    {
        tries = 0;
        selected = 0;
        frameless = -1; // every slot gets its frame back
        digits = QStringLiteral("0000000000");
        colour.fill(StartGreen);
        locked.fill(false);
        lockedLook.fill(QImage());
        hidden.fill(false);
        rows.clear();
        for (auto& c : candidates)
            c = std::bitset<Slots>(0x1FF); // a code holds symbols 0 to 8
    }
};

inline QRgb rgb(QRgb c)
{
    return c & 0xFFFFFF;
}

// The marks the record holds for history row r; none for a row outside it.
inline QString marksOfRow(int r)
{
    QString marks;
    if (r < 0 || r >= LibQuorvane::GameState::HistoryRows)
        return marks;
    for (const std::string& cell : LibQuorvane::Game().MoveHistory[r])
        marks += QString::fromStdString(cell);
    return marks;
}

} // namespace RandomPlay
