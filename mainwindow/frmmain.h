// The game's main window: palette, guess slots, check button and history board.
#pragma once

#include <QMainWindow>

#include <array>
#include <memory>

#include "boardnarrator.h"
#include "formlayout.h"
#include "gamestate.h"
#include "slotdrawn.h"

class Announcer;
class BoardNavigator;
class CommandXP;
class ImageBox;
class PictureBox;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class TevPanelXP;
class VScrollXP;

class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int Slots = FormLayout::Slots;
    // The history board's layout, which the tests read too.
    static constexpr int SlotPitch = FormLayout::SlotPitch;
    static constexpr int RowPitch = FormLayout::RowPitch;
    static constexpr int HistoryRows = FormLayout::HistoryRows;
    static constexpr int ViewportHeight = FormLayout::ViewportHeight;
    static constexpr int BoardHeight = FormLayout::BoardHeight;
    static constexpr int ScrollMax = FormLayout::ScrollMax;

    // The window plays on `game`, which outlives it.
    explicit FrmMain(LibQuorvane::GameState& game, QWidget* parent = nullptr);
    ~FrmMain() override;

    // The one reset of a game: a new code, and every control of the board as at start.
    void Restart();

protected:
    void showEvent(QShowEvent* event) override;
    // The window closed (close button, Alt+F4, "Chiudi") is the program ended.
    void closeEvent(QCloseEvent* event) override;
    // Tab and Shift+Tab go from group to group of the board: palette, slots, button, scroll bar.
    bool focusNextPrevChild(bool next) override;
    // The board's keys that no control took: arrows, digits and the scrolling keys.
    void keyPressEvent(QKeyEvent* event) override;
    // On a screen of another pixel ratio the title bar gets the icon painted for it.
    bool event(QEvent* event) override;

private slots:
    void mnuOpt_Click(int Index);
    void CommandXP1_Click();
    void PicMy_Click(int Index);
    void ImgScelta_Click(int Index);
    void cmdControlla_Click();
    void VScrImg_Change();
    void VScrImg_Scroll();

private:
    // The designed form and its menu (frmmainlayout.cpp).
    void createControls();
    void createMenu();
    void Form_Load();
    // True gives Idle (board off, "Inizia" and "Option" on), false gives Playing.
    void EnableMenu(bool flag);
    void setCheckCaption(int checksLeft);
    void describeSlot(int slot, const QString& note = {});
    // Where the focus goes when a game starts, and when the board waits for the next one.
    void focusForPlay();
    void focusForIdle();
    // The board waits for the next game: the focus goes as above and the player hears why.
    void tellGameOver(bool abandoned);
    // The keyboard reached slot k past the locked slots `passed`.
    void reachSlot(int k, const QList<int>& passed);
    // Moves the history table's current cell by a key; false for a key it does not take.
    bool historyKey(int key);
    // Tells assistive tools which slot the next pick fills: the selected one.
    void showSelection();
    void openOptions();
    // Slot m after a check gave it `mark`: its colour, its lock and cross, its palette cell.
    // Returns the palette symbol the mark took out of the palette now, or -1.
    int showMark(int m, char mark);

    LibQuorvane::GameState& game;

    // The board, in the order it appears on screen.
    PictureBox* picMain = nullptr;
    TevPanelXP* TevPanelXP1 = nullptr;
    QLabel* Label2 = nullptr;
    std::array<PictureBox*, Slots> PicScelta{};
    std::array<ImageBox*, Slots> ImgScelta{};
    TevPanelXP* TevPanelXP2 = nullptr;
    QLabel* Label1 = nullptr;
    std::array<PictureBox*, Slots> PicMy{};
    CommandXP* cmdControlla = nullptr;
    TevPanelXP* TevPanelXP3 = nullptr;
    PictureBox* PicCont = nullptr;
    PictureBox* PicAll = nullptr;
    VScrollXP* VScrImg = nullptr;

    // Never shown: the secret mirror, the guess digits, the history log and its button.
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    CommandXP* CommandXP1 = nullptr;

    std::array<QMenu*, 1> b{};
    std::array<QAction*, 6> mnuOpt{};

    Announcer* announcer = nullptr; // speaks the news of the game
    BoardNarrator narrator{this};
    std::unique_ptr<BoardNavigator> navigator;
    std::array<SlotDrawn, Slots> drawn{}; // what each slot shows of the last check
    int notedSlot = -1;         // the slot whose description carries a note of its arrival
    QPoint historyCell{-1, -1}; // the history table's current cell, column and row

    bool centred = false;
};
