// The options dialog: checks allowed per game and the two display options, set between games.
#pragma once

#include <array>

#include <QDialog>

#include "gamestate.h"

class Announcer;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// Created when the player opens it and destroyed when it closes: it reads the game record on
// load and writes it only on "Ok", so an abandoned choice never reaches the next opening.
class frmOption : public QDialog {
    Q_OBJECT
public:
    frmOption(LibQuorvane::GameState& game, QWidget* owner);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void cmdOk_Click(int Index);

private:
    void Form_Load();
    void centreOnOwner();

    LibQuorvane::GameState& game_;

    std::array<QCheckBox*, 2> chkOption{};
    QLabel* Label1 = nullptr;
    QComboBox* cmbTiri = nullptr;
    std::array<QPushButton*, 2> cmdOk{};
    Announcer* announcer = nullptr; // speaks a new pick of the list
};
