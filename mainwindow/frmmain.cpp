// The game's main window: builds the board as designed and runs the game on it.
#include "frmmain.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QShowEvent>
#include <QStandardItemModel>

#include <string>

#include "accessiblefactory.h"
#include "accessibletable.h"
#include "commandxp.h"
#include "controlname.h"
#include "fontwhenshown.h"
#include "frmoption.h"
#include "gamestate.h"
#include "imagebox.h"
#include "olecolor.h"
#include "picturebox.h"
#include "scoreguess.h"
#include "symbolart.h"
#include "tevpanelxp.h"
#include "uifonts.h"
#include "vscrollxp.h"
#include "windowplacement.h"

using LibQuorvane::Game;

namespace {

// The window: a fixed client area below the menu bar.
constexpr QSize ClientSize(448, 545);
constexpr auto AppTitle = "Quorvane";

// Palette cells and guess slots share one pitch; history rows are one slot high plus 2 px.
constexpr int SlotLeft = 16;
constexpr int SlotTop = 16;
constexpr int SlotPitch = FrmMain::SlotPitch;
constexpr int CellSize = 36; // 32 x 32 picture inside a 2 px sunken frame
constexpr int FrameWidth = 2;
constexpr int CrossWidth = 4;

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

const QString CheckCaption = QStringLiteral("C o n t r o l l a : ");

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

// One of the three panels of the board, at its place, in its skin and colours.
TevPanelXP* skinnedPanel(QWidget* parent, const char* name, const QRect& place,
                         const PanelColours& colours)
{
    auto* panel = new TevPanelXP(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(place);
    panel->setStyleskin(colours.skin);
    panel->setHeadheight(0);
    panel->setCaption(QString());
    panel->setFont(UiFonts::font(QStringLiteral("Tahoma"), 8.25, true));
    panel->setForeovercol(255);
    panel->setHeaddark(colours.headDark);
    panel->setHeadlight(colours.headLight);
    panel->setBoxdark(colours.boxDark);
    panel->setBoxlight(colours.boxLight);
    panel->setBordercolor(colours.border);
    return panel;
}

// Cell k of a row of ten framed boxes, palette or guess: the row's place, pitch and colour.
PictureBox* slotCell(QWidget* panel, const char* name, int k, qint32 back)
{
    auto* cell = new PictureBox(panel);
    cell->setObjectName(indexedName(name, k));
    cell->setBorder(true);
    cell->setGeometry(SlotLeft + SlotPitch * k, SlotTop, CellSize, CellSize);
    cell->setBackColor(oleColor(back));
    return cell;
}

QLabel* panelTitle(TevPanelXP* panel, const char* name, const QString& text)
{
    auto* label = new QLabel(text, panel);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(176, 0, 73, 17);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setAutoFillBackground(false);
    label->setFont(UiFonts::font(QStringLiteral("Tahoma"), 8.25));
    // A title, not an input: it keeps its ink while the board waits between games, and in
    // every theme.
    QPalette ink = label->palette();
    ink.setColor(QPalette::WindowText, QColor(TitleInk));
    label->setPalette(ink);
    return label;
}

// What a mark says, as a screen reader reads it out.
QString markName(char mark)
{
    switch (mark) {
    case LibQuorvane::MarkExact: return QStringLiteral("esatto");
    case LibQuorvane::MarkElsewhere: return QStringLiteral("presente in un altro posto");
    case 0: return QStringLiteral("da controllare");
    default: return QStringLiteral("non presente");
    }
}

// The check button's caption as it is meant, without the spaces between its letters.
QString spokenCaption(int checksLeft)
{
    return QStringLiteral("Controlla: %1").arg(checksLeft);
}

} // namespace

FrmMain::FrmMain(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                              | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Quorvane v1.0"));
    setWindowIcon(SymbolArt::windowIcon(devicePixelRatioF()));
    createControls();
    createMenu();
    // Tab comes back to the cell of a group that had the focus last, however it got there.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        const int group = focusGroupOf(now);
        if (group >= 0)
            lastFocus[group] = now;
    });
    layout()->setSizeConstraint(QLayout::SetFixedSize); // the player cannot resize the window
    WindowPlacement::keepNormalSize(this);              // nor make it full screen
    Form_Load();
}

FrmMain::~FrmMain()
{
    // The board's controls go before QObject would drop this connection: stop listening now.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void FrmMain::createControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(ClientSize);
    setCentralWidget(client);

    picMain = new PictureBox(client);
    picMain->setObjectName(QStringLiteral("picMain"));
    picMain->setGeometry(0, 0, 449, 545);
    picMain->setBorder(false);
    picMain->setBackColor(QApplication::palette().color(QPalette::Button));
    picMain->setFont(UiFonts::font(QStringLiteral("Tahoma"), 8.25));

    // The palette: ten symbols on dark orange cells in the red panel.
    TevPanelXP1 = skinnedPanel(picMain, "TevPanelXP1", QRect(8, 8, 433, 65), RedPanel);
    Label2 = panelTitle(TevPanelXP1, "Label2", QStringLiteral("Oggetti"));
    for (int k = 0; k < Slots; ++k) {
        PictureBox* cell = slotCell(TevPanelXP1, "PicScelta", k, PaletteBack);
        PicScelta[k] = cell;

        auto* image = new ImageBox(cell);
        image->setObjectName(indexedName("ImgScelta", k));
        image->setPicture(SymbolArt::symbolPicture(k));
        image->move(FrameWidth, FrameWidth);
        image->setAccessibleName(
            QStringLiteral("Oggetto %1: %2").arg(k + 1).arg(SymbolArt::symbolName(k)));
        image->setFocusPolicy(Qt::StrongFocus);
        ImgScelta[k] = image;
        connect(image, &ImageBox::clicked, this, [this, k] { ImgScelta_Click(k); });
    }

    // The guess: ten slots on the green panel.
    TevPanelXP2 = skinnedPanel(picMain, "TevPanelXP2", QRect(8, 72, 433, 65), GreenPanel);
    Label1 = panelTitle(TevPanelXP2, "Label1", QStringLiteral("Combinazione"));
    for (int k = 0; k < Slots; ++k) {
        PictureBox* slot = slotCell(TevPanelXP2, "PicMy", k, StartGreen);
        slot->setAutoSize(true);
        slot->setDrawWidth(CrossWidth);
        slot->setFocusPolicy(Qt::StrongFocus);
        slot->setSelectable(true);
        PicMy[k] = slot;
        connect(slot, &PictureBox::clicked, this, [this, k] { PicMy_Click(k); });
    }

    cmdControlla = new CommandXP(picMain);
    cmdControlla->setObjectName(QStringLiteral("cmdControlla"));
    cmdControlla->setGeometry(8, 136, 433, 25);
    cmdControlla->setCaption(QStringLiteral("C o n t r o l l a"));
    cmdControlla->setFont(UiFonts::font(QStringLiteral("Tahoma"), 9, true));
    cmdControlla->setForecolor(0);
    cmdControlla->setForehover(12648384);
    cmdControlla->setFacecolor(StartGreen);
    connect(cmdControlla, &CommandXP::Click, this, &FrmMain::cmdControlla_Click);

    // The history: a board taller than its viewport, moved by the scroll bar.
    TevPanelXP3 = skinnedPanel(picMain, "TevPanelXP3", QRect(8, 160, 433, 377), GreenPanel);

    PicCont = new PictureBox(TevPanelXP3);
    PicCont->setObjectName(QStringLiteral("PicCont"));
    PicCont->setBorder(false);
    PicCont->setGeometry(16, 16, 393, ViewportHeight);
    PicCont->setBackColor(oleColor(ViewportWhite));

    PicAll = new PictureBox(PicCont);
    PicAll->setObjectName(QStringLiteral("PicAll"));
    PicAll->setBorder(false);
    PicAll->setGeometry(0, 0, 393, 337);
    PicAll->setBackColor(oleColor(StartGreen));
    PicAll->setAccessibleName(QStringLiteral("Mosse fatte"));
    historyRows = new QStandardItemModel(0, Slots, this);
    for (int m = 0; m < Slots; ++m)
        historyRows->setHeaderData(m, Qt::Horizontal, QStringLiteral("Casella %1").arg(m + 1));
    AccessibleTable::show(PicAll, historyRows);

    VScrImg = new VScrollXP(TevPanelXP3);
    VScrImg->setObjectName(QStringLiteral("VScrImg"));
    VScrImg->setGeometry(408, 16, 17, ViewportHeight);
    VScrImg->setMax(320);
    VScrImg->setSmallchange(RowPitch);
    VScrImg->setLargechange(128);
    VScrImg->setBackcolor(32768);
    VScrImg->setBordercolor(7617536);
    VScrImg->setFacecolor(StartGreen);
    VScrImg->setForecolor(6);
    VScrImg->setForehover(255);
    VScrImg->setAccessibleName(QStringLiteral("Scorri le mosse"));
    connect(VScrImg, &VScrollXP::Change, this, &FrmMain::VScrImg_Change);
    connect(VScrImg, &VScrollXP::Scroll, this, &FrmMain::VScrImg_Scroll);

    // Right of the client area, never shown. Their text is never laid out in their face either,
    // which spares loading it at every start.
    const QFont courier = UiFonts::font(QStringLiteral("Courier"), 9.75);
    Text3 = new QLineEdit(client);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setGeometry(464, 8, 145, 19);
    FontWhenShown::apply(Text3, courier);
    Text3->setVisible(false);

    Text1 = new QLineEdit(QStringLiteral("1234567890"), client);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(464, 32, 145, 25);
    Text1->setMaxLength(Slots);
    FontWhenShown::apply(Text1, courier);
    Text1->setVisible(false);

    Text2 = new QPlainTextEdit(client);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(464, 72, 273, 313);
    Text2->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FontWhenShown::apply(Text2, courier);
    Text2->setVisible(false);

    CommandXP1 = new CommandXP(client);
    CommandXP1->setObjectName(QStringLiteral("CommandXP1"));
    CommandXP1->setGeometry(464, 384, 105, 25);
    CommandXP1->setFont(UiFonts::font(QStringLiteral("MS Sans Serif"), 8.25));
    CommandXP1->setForecolor(WindowFrame);
    CommandXP1->setForehover(0);
    CommandXP1->setVisible(false);
    connect(CommandXP1, &CommandXP::Click, this, &FrmMain::CommandXP1_Click);
    // They hold the secret and the workings of the game: no screen reader, focus or Tab may
    // reach them.
    for (QWidget* hidden : std::initializer_list<QWidget*>{Text3, Text1, Text2, CommandXP1})
        AccessibleFactory::keepOut(hidden);

    picMain->setEnabled(false); // the board waits for "Inizia"
}

void FrmMain::createMenu()
{
    // F10 opens the menu as on most desktops; Alt alone does where the platform has it.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(b[0]->menuAction()); });
    b[0] = menuBar()->addMenu(QStringLiteral("Partita"));
    b[0]->setObjectName(QStringLiteral("b(0)"));
    const std::array<QString, 6> captions
        = {QStringLiteral("Inizia"), QStringLiteral("Termina"), QStringLiteral("-"),
           QStringLiteral("Option"), QStringLiteral("-"),       QStringLiteral("Chiudi")};
    for (int i = 0; i < static_cast<int>(captions.size()); ++i) {
        // A "-" item is a separator line; some styles would print a separator's text.
        const bool separator = captions[i] == QLatin1String("-");
        QAction* item = separator ? b[0]->addSeparator() : b[0]->addAction(captions[i]);
        item->setObjectName(indexedName("mnuOpt", i));
        connect(item, &QAction::triggered, this, [this, i] { mnuOpt_Click(i); });
        mnuOpt[i] = item;
    }
}

void FrmMain::Form_Load()
{
    LibQuorvane::SetStartupDefaults(Game());
    // Room for every row a game can have: 30 rows of 34 px, the scroll bar reaching the last.
    const int boardHeight = HistoryRows * RowPitch;
    PicAll->resize(PicAll->width(), boardHeight);
    VScrImg->setMax(boardHeight - PicCont->height());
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

QList<QWidget*> FrmMain::focusGroup(int group) const
{
    switch (group) {
    case PaletteGroup: return {ImgScelta.begin(), ImgScelta.end()};
    case SlotGroup: return {PicMy.begin(), PicMy.end()};
    case CheckGroup: return {cmdControlla};
    case ScrollGroup: return {VScrImg};
    default: return {};
    }
}

int FrmMain::focusGroupOf(const QWidget* widget) const
{
    for (int group = 0; group < GroupCount; ++group)
        if (widget && focusGroup(group).contains(widget))
            return group;
    return -1;
}

namespace {

// Locked slots and hidden palette cells take no focus, as they take no click.
bool takesFocus(const QWidget* widget)
{
    return widget && widget->isEnabled() && widget->isVisible()
           && (widget->focusPolicy() & Qt::TabFocus);
}

} // namespace

QWidget* FrmMain::focusEntry(int group) const
{
    if (takesFocus(lastFocus[group]))
        return lastFocus[group];
    if (group == SlotGroup && takesFocus(PicMy[Game().SelectedSlot]))
        return PicMy[Game().SelectedSlot];
    for (QWidget* widget : focusGroup(group))
        if (takesFocus(widget))
            return widget;
    return nullptr;
}

bool FrmMain::focusNextPrevChild(bool next)
{
    if (!picMain->isEnabled())
        return QMainWindow::focusNextPrevChild(next);
    const int current = focusGroupOf(focusWidget());
    for (int step = 1; step <= GroupCount; ++step) {
        const int group = current < 0 ? (next ? step - 1 : GroupCount - step)
                                      : (current + (next ? step : GroupCount - step)) % GroupCount;
        if (QWidget* entry = focusEntry(group)) {
            entry->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

void FrmMain::moveFocusWithin(int step)
{
    QWidget* from = focusWidget();
    const int group = focusGroupOf(from);
    if (group != PaletteGroup && group != SlotGroup)
        return;
    const QList<QWidget*> cells = focusGroup(group);
    for (int k = int(cells.indexOf(from)) + step; k >= 0 && k < cells.size(); k += step) {
        if (!takesFocus(cells[k]))
            continue;
        window()->setAttribute(Qt::WA_KeyboardFocusChange); // the frame shows where focus went
        cells[k]->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void FrmMain::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!picMain->isEnabled() || !plain) { // in Idle the board takes no keys either
        QMainWindow::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        ImgScelta[key - Qt::Key_0]->click(); // the palette symbol of that index, while shown
        event->accept();
        return;
    }
    QAbstractSlider::SliderAction scroll = QAbstractSlider::SliderNoAction;
    switch (key) {
    case Qt::Key_Left: moveFocusWithin(-1); break;
    case Qt::Key_Right: moveFocusWithin(1); break;
    case Qt::Key_Up: scroll = QAbstractSlider::SliderSingleStepSub; break;
    case Qt::Key_Down: scroll = QAbstractSlider::SliderSingleStepAdd; break;
    case Qt::Key_PageUp: scroll = QAbstractSlider::SliderPageStepSub; break;
    case Qt::Key_PageDown: scroll = QAbstractSlider::SliderPageStepAdd; break;
    case Qt::Key_Home: scroll = QAbstractSlider::SliderToMinimum; break;
    case Qt::Key_End: scroll = QAbstractSlider::SliderToMaximum; break;
    default: QMainWindow::keyPressEvent(event); return;
    }
    if (scroll != QAbstractSlider::SliderNoAction)
        VScrImg->triggerAction(scroll);
    event->accept();
}

bool FrmMain::event(QEvent* event)
{
    if (event->type() == QEvent::ScreenChangeInternal)
        setWindowIcon(SymbolArt::windowIcon(devicePixelRatioF()));
    return QMainWindow::event(event);
}

void FrmMain::Restart()
{
    auto& game = Game();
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
    lastMarks.fill(0);
    for (int p = 0; p < Slots; ++p)
        describeSlot(p);
    showSelection();
    PicAll->cls();
    historyRows->setRowCount(0);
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
        frmOption dialog(Game(), this);
        confirmed = dialog.exec() == QDialog::Accepted;
    }
    if (confirmed)
        Restart();
}

void FrmMain::CommandXP1_Click()
{
    const auto& game = Game();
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
    Game().SelectedSlot = static_cast<std::int16_t>(Index);
    for (PictureBox* slot : PicMy)
        slot->setBorder(true);
    PicMy[Index]->setBorder(false); // the selected slot is the one without a frame
    showSelection();
}

void FrmMain::ImgScelta_Click(int Index)
{
    const int selected = Game().SelectedSlot;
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
    auto& game = Game();
    const std::string marks = LibQuorvane::ScoreGuess(game, Text1->text().toStdString(), 9);
    const int row = game.TriesUsed; // painted before the turn is counted
    const bool painted = game.DisplayOptions[LibQuorvane::GameState::HideMoves] == 0;
    QList<QStandardItem*> rowItems;
    for (int m = 0; m < Slots && m < static_cast<int>(marks.size()); ++m) {
        PictureBox* slot = PicMy[m];
        const char mark = marks[m];
        if (mark == LibQuorvane::MarkExact) {
            // A slot locked at an earlier check and untouched since shows its cross already.
            const bool crossed
                = lastMarks[m] == LibQuorvane::MarkExact && slot->revision() == crossedAt[m];
            if (!crossed) {
                slot->setBackColor(oleColor(ExactGreen));
                slot->setEnabled(false);
                // After the colour, which would wipe it.
                const QSize inner = slot->image().deviceIndependentSize().toSize();
                const QColor red = oleColor(CrossRed);
                slot->line(QPoint(0, 0), QPoint(inner.width(), inner.height()), red);
                slot->line(QPoint(inner.width(), 0), QPoint(0, inner.height()), red);
                crossedAt[m] = slot->revision();
            }
        } else if (mark == LibQuorvane::MarkElsewhere) {
            slot->setBackColor(oleColor(ElsewhereOrange));
        } else if (game.DisplayOptions[LibQuorvane::GameState::HideAbsent] == 1) {
            slot->setBackColor(oleColor(AbsentBlack));
            PicScelta[game.GuessCode[m]]->setVisible(false);
        }
        if (painted) {
            PicAll->paintPicture(*slot, QPoint(SlotPitch * m, RowPitch * row));
            auto* cell = new QStandardItem(QStringLiteral("Casella %1: %2, %3")
                                               .arg(m + 1)
                                               .arg(SymbolArt::symbolName(game.GuessCode[m]))
                                               .arg(markName(mark)));
            cell->setData(QRect(QPoint(SlotPitch * m, RowPitch * row), slot->image().size()),
                          AccessibleTable::CellRectRole);
            rowItems.append(cell);
        }
        lastMarks[m] = mark;
        describeSlot(m); // tools announce the new mark
    }
    if (painted) {
        historyRows->appendRow(rowItems);
        historyRows->setHeaderData(row, Qt::Vertical, QStringLiteral("Riga %1").arg(row + 1));
    }

    const LibQuorvane::TurnOutcome outcome = LibQuorvane::RecordTurn(game, marks);
    setCheckCaption(game.MaxTries - game.TriesUsed);
    if (outcome == LibQuorvane::TurnOutcome::Continue)
        return;

    const bool won = outcome == LibQuorvane::TurnOutcome::Won;
    QMessageBox box(
        won ? QMessageBox::Warning : QMessageBox::Critical, QString::fromLatin1(AppTitle),
        won ? QStringLiteral("YOU WIN! (Hai Vinto!)") : QStringLiteral("YOU LOSE (Hai Perso!)"),
        QMessageBox::Ok, this);
    box.exec();
    EnableMenu(true);
    Restart();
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
    cmdControlla->setAccessibleName(spokenCaption(checksLeft));
}

void FrmMain::showSelection()
{
    for (int k = 0; k < Slots; ++k)
        PicMy[k]->setSelected(k == Game().SelectedSlot);
}

// What a screen reader says of a slot: which slot, which symbol, and what the last check said.
void FrmMain::describeSlot(int slot)
{
    const int symbol = Text1->text().at(slot).digitValue();
    PicMy[slot]->setAccessibleName(
        QStringLiteral("Casella %1: %2").arg(slot + 1).arg(SymbolArt::symbolName(symbol)));
    QString state = markName(lastMarks[slot]);
    if (!PicMy[slot]->isEnabledTo(picMain)) // locked by a check, not merely waiting for play
        state += QStringLiteral(", bloccato");
    PicMy[slot]->setAccessibleDescription(state);
}
