// The game's main window: its start, the menu's commands and the board's handlers.
#include "frmmain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QShowEvent>

#include <string>

#include "boardnavigator.h"
#include "clienttitlebar.h"
#include "commandxp.h"
#include "frmoption.h"
#include "imagebox.h"
#include "olecolor.h"
#include "picturebox.h"
#include "scoreguess.h"
#include "symbolart.h"
#include "vscrollxp.h"
#include "windowplacement.h"

using namespace FormLayout;

FrmMain::FrmMain(LibQuorvane::GameState& game, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                              | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      game(game)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Quorvane v1.0"));
    setWindowIcon(SymbolArt::windowIcon(devicePixelRatioF()));
    createControls();
    createMenu();
    BoardNavigator::Board board{picMain,
                                {ImgScelta.begin(), ImgScelta.end()},
                                {PicMy.begin(), PicMy.end()},
                                cmdControlla,
                                VScrImg};
    navigator = std::make_unique<BoardNavigator>(
        board, [this] { return int(this->game.SelectedSlot); },
        [this](int symbol) { ImgScelta[symbol]->click(); });
    layout()->setSizeConstraint(QLayout::SetFixedSize); // the player cannot resize the window
    ClientTitleBar::install(this, ClientTitleBar::Kind::Main); // minimise and close, as designed
    WindowPlacement::keepNormalSize(this);                     // nor make it full screen
    Form_Load();
}

FrmMain::~FrmMain()
{
    // The board's controls go before QObject would drop the navigator's focus watch: stop it now.
    navigator.reset();
}

void FrmMain::Form_Load()
{
    LibQuorvane::SetStartupDefaults(game);
    // Room for every row a game can have: 30 rows of 34 px, the scroll bar reaching the last.
    PicAll->resize(PicAll->width(), BoardHeight);
    VScrImg->setMax(BoardHeight - PicCont->height());
    Restart();
}

void FrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (centred)
        return;
    centred = true;
    WindowPlacement::centreOnScreen(this); // created, not mapped yet: it opens in place
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // Qt's own quit when the last window closes is only posted, and any window shown before it
    // arrives takes it back: a click on the menu already queued behind the close opened
    // "Partita" and the program sat there with no window. Quitting here cannot be taken back;
    // a dialog that a queued click still opens closes at once.
    if (event->isAccepted())
        QCoreApplication::quit();
}

bool FrmMain::focusNextPrevChild(bool next)
{
    if (!navigator->active())
        return QMainWindow::focusNextPrevChild(next);
    return navigator->tab(next);
}

void FrmMain::keyPressEvent(QKeyEvent* event)
{
    if (!navigator->keyPress(event))
        QMainWindow::keyPressEvent(event);
}

bool FrmMain::event(QEvent* event)
{
    if (event->type() == QEvent::ScreenChangeInternal)
        setWindowIcon(SymbolArt::windowIcon(devicePixelRatioF()));
    return QMainWindow::event(event);
}

void FrmMain::Restart()
{
    LibQuorvane::NewGame(game);
    Text2->clear();
    Text3->clear();
    QString secret;
    for (int p = 0; p < Slots; ++p) {
        secret += QChar(u'0' + game.SecretCode[p]);
        PicMy[p]->setPicture(ImgScelta[0]->picture());
        PicMy[p]->setEnabled(true);
        PicMy[p]->setBackColor(oleColor(StartGreen)); // wipes the crosses too
        PicMy[p]->setBorder(true);                    // no slot looks selected but slot 0 is
        ImgScelta[p]->setVisible(true);
        PicScelta[p]->setVisible(true);
    }
    Text3->setText(secret);
    Text1->setText(QStringLiteral("0000000000"));
    drawn.fill(SlotDrawn{});
    for (int p = 0; p < Slots; ++p)
        describeSlot(p);
    showSelection();
    PicAll->cls();
    narrator.clearHistory();
    setCheckCaption(game.MaxTries);
}

void FrmMain::EnableMenu(bool flag)
{
    mnuOpt[0]->setEnabled(flag);
    mnuOpt[3]->setEnabled(flag);
    picMain->setEnabled(!flag);
}

void FrmMain::mnuOpt_Click(int Index)
{
    switch (Index) {
    case 0: EnableMenu(false); break;
    case 1:
        EnableMenu(true);
        Restart();
        break;
    case 3: openOptions(); break;
    case 5: close(); break;
    default: break; // the separators
    }
}

void FrmMain::openOptions()
{
    bool confirmed = false;
    {
        // Made on opening and gone on closing, so an abandoned choice leaves nothing behind.
        frmOption dialog(game, this);
        confirmed = dialog.exec() == QDialog::Accepted;
    }
    if (confirmed)
        Restart();
}

void FrmMain::CommandXP1_Click()
{
    const QString digits = Text1->text();
    QString log;
    for (int i = 0; i < game.TriesUsed && i < LibQuorvane::GameState::HistoryRows; ++i) {
        QString marks;
        for (const std::string& cell : game.MoveHistory[i])
            marks += QString::fromStdString(cell);
        log += marks + QStringLiteral(" - \n") + digits + QLatin1Char('\n');
    }
    if (log.isEmpty())
        return;
    Text2->moveCursor(QTextCursor::End);
    Text2->insertPlainText(log);
}

void FrmMain::PicMy_Click(int Index)
{
    game.SelectedSlot = static_cast<std::int16_t>(Index);
    for (PictureBox* slot : PicMy)
        slot->setBorder(true);
    PicMy[Index]->setBorder(false); // the selected slot is the one without a frame
    showSelection();
}

void FrmMain::ImgScelta_Click(int Index)
{
    const int selected = game.SelectedSlot;
    if (selected < 0 || selected >= Slots)
        return;
    // A locked slot already holds the right symbol: changing it could make the game unwinnable.
    if (!PicMy[selected]->isEnabled())
        return;
    PicMy[selected]->setPicture(ImgScelta[Index]->picture());
    QString digits = Text1->text();
    digits[selected] = QChar(u'0' + Index);
    Text1->setText(digits);
    describeSlot(selected);
}

void FrmMain::cmdControlla_Click()
{
    const std::string marks = LibQuorvane::ScoreGuess(game, Text1->text().toStdString(), 9);
    const int row = game.TriesUsed; // painted before the turn is counted
    const bool painted = game.DisplayOptions[LibQuorvane::GameState::HideMoves] == 0;
    for (int m = 0; m < Slots && m < static_cast<int>(marks.size()); ++m) {
        showMark(m, marks[m]);
        if (painted)
            PicAll->paintPicture(*PicMy[m], boardCell(m, row));
        describeSlot(m); // tools announce the new mark
    }
    if (painted)
        narrator.addHistoryRow(row, game.GuessCode, marks, PicMy[0]->image().size());

    const LibQuorvane::TurnOutcome outcome = LibQuorvane::RecordTurn(game, marks);
    setCheckCaption(game.MaxTries - game.TriesUsed);
    if (outcome == LibQuorvane::TurnOutcome::Continue)
        return;

    const bool won = outcome == LibQuorvane::TurnOutcome::Won;
    QMessageBox box(
        won ? QMessageBox::Warning : QMessageBox::Critical, QString::fromLatin1(AppTitle),
        won ? QStringLiteral("YOU WIN! (Hai Vinto!)") : QStringLiteral("YOU LOSE (Hai Perso!)"),
        QMessageBox::Ok, this);
    ClientTitleBar::install(&box, ClientTitleBar::Kind::Box);
    box.exec();
    EnableMenu(true);
    Restart();
}

void FrmMain::showMark(int m, char mark)
{
    PictureBox* slot = PicMy[m];
    if (mark == LibQuorvane::MarkExact) {
        // A slot locked at an earlier check and untouched since shows its cross already.
        const bool crossed
            = drawn[m].mark == LibQuorvane::MarkExact && slot->revision() == drawn[m].crossedAt;
        if (!crossed) {
            slot->setBackColor(oleColor(ExactGreen));
            slot->setEnabled(false);
            // After the colour, which would wipe it.
            const QSize inner = slot->image().deviceIndependentSize().toSize();
            const QColor red = oleColor(CrossRed);
            slot->line(QPoint(0, 0), QPoint(inner.width(), inner.height()), red);
            slot->line(QPoint(inner.width(), 0), QPoint(0, inner.height()), red);
            drawn[m].crossedAt = slot->revision();
        }
    } else if (mark == LibQuorvane::MarkElsewhere) {
        slot->setBackColor(oleColor(ElsewhereOrange));
    } else if (game.DisplayOptions[LibQuorvane::GameState::HideAbsent] == 1) {
        slot->setBackColor(oleColor(AbsentBlack));
        PicScelta[game.GuessCode[m]]->setVisible(false);
    }
    drawn[m].mark = mark;
}

void FrmMain::VScrImg_Change()
{
    PicAll->move(0, -VScrImg->value());
}

void FrmMain::VScrImg_Scroll()
{
    VScrImg_Change();
}

void FrmMain::setCheckCaption(int checksLeft)
{
    cmdControlla->setCaption(CheckCaption + QString::number(checksLeft));
    cmdControlla->setAccessibleName(BoardNarrator::spokenCaption(checksLeft));
}

void FrmMain::showSelection()
{
    for (int k = 0; k < Slots; ++k)
        PicMy[k]->setSelected(k == game.SelectedSlot);
}

void FrmMain::describeSlot(int slot)
{
    const int symbol = Text1->text().at(slot).digitValue();
    const bool locked = !PicMy[slot]->isEnabledTo(picMain); // not merely waiting for play
    BoardNarrator::describeSlot(*PicMy[slot], slot, symbol, drawn[slot].mark, locked);
}
