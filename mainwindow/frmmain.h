// The game's main window: palette, guess slots, check button and history board.
#pragma once

#include <QMainWindow>

#include <array>

#include "gamestate.h"

class CommandXP;
class ImageBox;
class PictureBox;
class QAction;
class QStandardItemModel;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class TevPanelXP;
class VScrollXP;

class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int Slots = 10;
    // The history board's layout, which the tests read too.
    static constexpr int SlotPitch = 40; // palette cells, guess slots and history columns
    static constexpr int RowPitch = 34;  // one history row: a slot high plus 2 px
    static constexpr int HistoryRows = LibQuorvane::GameState::MostTries; // a row a check
    static constexpr int ViewportHeight = 345;
    static constexpr int BoardHeight = HistoryRows * RowPitch;     // 1020 px
    static constexpr int ScrollMax = BoardHeight - ViewportHeight; // 675 px

    explicit FrmMain(QWidget* parent = nullptr);
    ~FrmMain() override;

    // The one reset of a game: a new code, and every control of the board as at start.
    void Restart();

protected:
    void showEvent(QShowEvent* event) override;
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
    void createControls();
    void createMenu();
    void Form_Load();
    // True gives Idle (board off, "Inizia" and "Option" on), false gives Playing.
    void EnableMenu(bool flag);
    void setCheckCaption(int checksLeft);
    void describeSlot(int slot);
    // Tells assistive tools which slot the next pick fills: the selected one.
    void showSelection();
    void openOptions();
    // Keyboard play: the groups of the board in Tab order, and where focus enters each.
    enum FocusGroup { PaletteGroup, SlotGroup, CheckGroup, ScrollGroup, GroupCount };
    QList<QWidget*> focusGroup(int group) const;
    int focusGroupOf(const QWidget* widget) const;
    QWidget* focusEntry(int group) const;
    void moveFocusWithin(int step);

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

    // What the history board shows, row by row, for assistive tools: symbol and mark per slot.
    QStandardItemModel* historyRows = nullptr;
    std::array<char, Slots> lastMarks{}; // each slot's mark at the last check, 0 before one
    // Each slot's picture revision once its green and cross were drawn: a slot locked on its
    // right symbol and untouched since shows them already.
    std::array<quint64, Slots> crossedAt{};

    bool centred = false;
    std::array<QWidget*, GroupCount> lastFocus{}; // the cell of each group that had focus last
};
