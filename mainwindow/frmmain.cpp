// The game's main window: its start, the menu's commands and the board's handlers.
#include "frmmain.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QStandardItemModel>

#include <string>

#include "accessibletable.h"
#include "announcer.h"
#include "boardnavigator.h"
#include "clienttitlebar.h"
#include "commandxp.h"
#include "frmoption.h"
#include "imagebox.h"
#include "menuitemaccessible.h"
#include "modaldialog.h"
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
                                PicAll,
                                VScrImg};
    BoardNavigator::Moves moves;
    moves.selectedSlot = [this] { return int(this->game.SelectedSlot); };
    moves.pickSymbol = [this](int symbol) { ImgScelta[symbol]->click(); };
    moves.reachSlot = [this](int k, const QList<int>& passed) { reachSlot(k, passed); };
    moves.leaveSlot = [this](int k) {
        if (k == notedSlot) // the note was for the arrival only
            describeSlot(k);
    };
    moves.historyKey = [this](int key) { return historyKey(key); };
    navigator = std::make_unique<BoardNavigator>(board, moves);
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
    AccessibleTable::setCurrentCell(PicAll, -1, -1);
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
    case 0:
        MenuItemAccessible::setNote(mnuOpt[0], {}); // the game it told of is behind
        EnableMenu(false);
        focusForPlay();
        narrator.say(BoardNarrator::gameStarted(game.MaxTries, game.SelectedSlot,
                                                Text1->text().at(game.SelectedSlot).digitValue()));
        break;
    case 1:
        EnableMenu(true);
        Restart();
        tellGameOver(true);
        break;
    case 3: openOptions(); break;
    case 5: close(); break;
    default: break; // the separators
    }
}

void FrmMain::openOptions()
{
    // Made on opening and gone on closing, so an abandoned choice leaves nothing behind.
    ModalDialog::run(new frmOption(game, this), [this](int result) {
        if (result == QDialog::Accepted)
            Restart();
    });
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
    if (!PicMy[selected]->isEnabled()) {
        narrator.say(BoardNarrator::pickRefused(selected, Text1->text().at(selected).digitValue()));
        return;
    }
    PicMy[selected]->setPicture(ImgScelta[Index]->picture());
    QString digits = Text1->text();
    digits[selected] = QChar(u'0' + Index);
    Text1->setText(digits);
    describeSlot(selected);
    narrator.say(BoardNarrator::picked(selected, Index)); // the picture now in the slot
}

void FrmMain::cmdControlla_Click()
{
    const std::string marks = LibQuorvane::ScoreGuess(game, Text1->text().toStdString(), 9);
    const int row = game.TriesUsed; // painted before the turn is counted
    const bool painted = game.DisplayOptions[LibQuorvane::GameState::HideMoves] == 0;
    QList<int> hidden; // the symbols this check takes out of the palette
    for (int m = 0; m < Slots && m < static_cast<int>(marks.size()); ++m) {
        if (const int gone = showMark(m, marks[m]); gone >= 0)
            hidden << gone;
        if (painted)
            PicAll->paintPicture(*PicMy[m], boardCell(m, row));
        describeSlot(m); // tools announce the new mark
    }
    if (painted)
        narrator.addHistoryRow(row, game.GuessCode, marks, PicMy[0]->image().size());

    const LibQuorvane::TurnOutcome outcome = LibQuorvane::RecordTurn(game, marks);
    setCheckCaption(game.MaxTries - game.TriesUsed);
    // Once, with everything a look at the board tells; the focus stays on the button.
    narrator.say(BoardNarrator::checkSummary(game.TriesUsed, marks, hidden,
                                             game.MaxTries - game.TriesUsed,
                                             outcome != LibQuorvane::TurnOutcome::Continue));
    if (outcome == LibQuorvane::TurnOutcome::Continue)
        return;

    const bool won = outcome == LibQuorvane::TurnOutcome::Won;
    auto* box = new QMessageBox(
        won ? QMessageBox::Warning : QMessageBox::Critical, QString::fromLatin1(AppTitle),
        won ? QStringLiteral("YOU WIN! (Hai Vinto!)") : QStringLiteral("YOU LOSE (Hai Perso!)"),
        QMessageBox::Ok, this);
    ClientTitleBar::install(box, ClientTitleBar::Kind::Box);
    ModalDialog::run(box, [this](int) {
        EnableMenu(true);
        Restart();
        tellGameOver(false);
    });
}

void FrmMain::tellGameOver(bool abandoned)
{
    // The reset just before sends some fifty changes, and a screen reader that gets that many
    // at once may drop the ones not about the focus, a notice among them. The keyboard's player
    // finds the menu open on "Inizia", and the end is told with it, as part of the focus, which
    // is never dropped; the mouse's player, whose focus does not move, hears it as a notice.
    MenuItemAccessible::setNote(mnuOpt[0], BoardNarrator::gameOverNote(abandoned));
    focusForIdle();
    if (!navigator->keyboardInUse())
        narrator.say(BoardNarrator::gameOver(abandoned));
}

int FrmMain::showMark(int m, char mark)
{
    int gone = -1;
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
        PictureBox* cell = PicScelta[game.GuessCode[m]];
        if (cell->isVisibleTo(picMain))
            gone = game.GuessCode[m];
        cell->setVisible(false);
    }
    drawn[m].mark = mark;
    return gone;
}

void FrmMain::VScrImg_Change()
{
    PicAll->move(0, -VScrImg->value());
    // A focused scroll bar is read again as it moves: in rows, as its interface tells it.
    if (QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(VScrImg)) {
        if (QAccessibleValueInterface* value = bar->valueInterface()) {
            QAccessibleValueChangeEvent moved(VScrImg, value->currentValue());
            QAccessible::updateAccessibility(&moved);
        }
    }
}

void FrmMain::VScrImg_Scroll()
{
    VScrImg_Change();
}

void FrmMain::setCheckCaption(int checksLeft)
{
    cmdControlla->setCaption(CheckCaption + QString::number(checksLeft));
    if (const QString spoken = BoardNarrator::spokenCaption(checksLeft);
        cmdControlla->accessibleName() != spoken) // an unchanged name is no news
        cmdControlla->setAccessibleName(spoken);
}

void FrmMain::showSelection()
{
    for (int k = 0; k < Slots; ++k) {
        const bool selected = k == game.SelectedSlot;
        if (PicMy[k]->isSelected() == selected)
            continue;
        PicMy[k]->setSelected(selected);
        describeSlot(k); // says "selezionata" or no longer
    }
}

void FrmMain::describeSlot(int slot, const QString& note)
{
    const int symbol = Text1->text().at(slot).digitValue();
    const bool locked = !PicMy[slot]->isEnabledTo(picMain); // not merely waiting for play
    BoardNarrator::describeSlot(*PicMy[slot], slot, symbol, drawn[slot].mark, locked,
                                slot == game.SelectedSlot, note);
    if (!note.isEmpty())
        notedSlot = slot;
    else if (slot == notedSlot)
        notedSlot = -1;
}

void FrmMain::reachSlot(int k, const QList<int>& passed)
{
    // What a click on the slot does, so a digit fills the slot the keyboard is on.
    PicMy_Click(k);
    if (notedSlot >= 0 && notedSlot != k)
        describeSlot(notedSlot);
    if (!passed.isEmpty())
        describeSlot(k, BoardNarrator::passedLocked(passed));
}

void FrmMain::focusForPlay()
{
    PictureBox* slot = PicMy[game.SelectedSlot];
    if (navigator->keyboardInUse()) {
        // The keyboard's player sees where the keys act: the frame, and the selection on the
        // slot they fill, as the next Tab or arrow would show it.
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
        reachSlot(game.SelectedSlot, {});
    }
    // The mouse's player sees no change: no focus frame shows for a focus the keys did not move.
    slot->setFocus(Qt::OtherFocusReason);
}

void FrmMain::focusForIdle()
{
    // Between games only the menu takes input. The keyboard's player finds it open on "Inizia";
    // for the mouse's player nothing opens.
    // The window itself holds the focus, never a switched-off control: keys reach the window
    // (Alt, F10), and a menu left with Escape gives the focus back to it.
    if (QWidget* focus = focusWidget(); !focus || !focus->isEnabled())
        centralWidget()->setFocus(Qt::OtherFocusReason);
    if (navigator->keyboardInUse()) {
        menuBar()->setActiveAction(b[0]->menuAction());
        b[0]->setActiveAction(mnuOpt[0]);
    }
}

bool FrmMain::historyKey(int key)
{
    const int rows = narrator.historyRows()->rowCount();
    const bool moves = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left
                       || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End;
    if (rows == 0 || !moves)
        return false; // nothing to read: the keys scroll as elsewhere on the board
    QPoint at = AccessibleTable::currentCell(PicAll);
    if (at.y() < 0 || at.y() >= rows) {
        at = QPoint(0, rows - 1); // the first key starts on the latest row
    } else {
        switch (key) {
        case Qt::Key_Up: at.ry() = qMax(0, at.y() - 1); break;
        case Qt::Key_Down: at.ry() = qMin(rows - 1, at.y() + 1); break;
        case Qt::Key_Left: at.rx() = qMax(0, at.x() - 1); break;
        case Qt::Key_Right: at.rx() = qMin(Slots - 1, at.x() + 1); break;
        case Qt::Key_Home: at.rx() = 0; break;
        default: at.rx() = Slots - 1; break; // End
        }
    }
    // The row read is the row in view, for the eyes that follow along.
    const int top = at.y() * RowPitch;
    if (top < VScrImg->value())
        VScrImg->setValue(top);
    else if (top + RowPitch > VScrImg->value() + ViewportHeight)
        VScrImg->setValue(top + RowPitch - ViewportHeight);
    AccessibleTable::setCurrentCell(PicAll, at.y(), at.x());
    return true;
}
