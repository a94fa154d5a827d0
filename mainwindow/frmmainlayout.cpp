// The main window's designed form: every control at its place, in its colours, and the menu.
#include "frmmain.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStandardItemModel>

#include "accessiblefactory.h"
#include "accessibletable.h"
#include "announcer.h"
#include "captionfit.h"
#include "commandxp.h"
#include "controlname.h"
#include "fontwhenshown.h"
#include "imagebox.h"
#include "olecolor.h"
#include "picturebox.h"
#include "rowscrollaccessible.h"
#include "screenpixelsaccessible.h"
#include "symbolart.h"
#include "tevpanelxp.h"
#include "uifonts.h"
#include "vscrollxp.h"

using namespace FormLayout;

namespace {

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
    CaptionFit::fit(label, {text}, label->contentsRect().width());
    // A title, not an input: it keeps its ink while the board waits between games, and in
    // every theme.
    QPalette ink = label->palette();
    ink.setColor(QPalette::WindowText, QColor(TitleInk));
    label->setPalette(ink);
    return label;
}

} // namespace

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
        image->setAccessibleName(BoardNarrator::symbolName(k));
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
    PicAll->setFocusPolicy(Qt::TabFocus); // read from the keyboard; a click leaves the focus

    AccessibleTable::show(PicAll, narrator.historyRows());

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
    VScrImg->setAccessibleName(QStringLiteral("Scorri le mosse: riga in cima"));
    AccessibleFactory::setMaker(VScrImg, [](QObject* bar) -> QAccessibleInterface* {
        return new RowScrollAccessible(static_cast<VScrollXP*>(bar), RowPitch);
    });
    connect(VScrImg, &VScrollXP::Change, this, &FrmMain::VScrImg_Change);
    connect(VScrImg, &VScrollXP::Scroll, this, &FrmMain::VScrImg_Scroll);

    // Right of the client area, never shown. Their text is never laid out in their face either,
    // and the face is not even read from its file, which spares both at every start.
    const QFont courier = UiFonts::fontWithFaceLater(QStringLiteral("Courier"), 9.75);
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
    FontWhenShown::apply(CommandXP1,
                         UiFonts::fontWithFaceLater(QStringLiteral("MS Sans Serif"), 8.25));
    CommandXP1->setForecolor(WindowFrame);
    CommandXP1->setForehover(0);
    CommandXP1->setVisible(false);
    connect(CommandXP1, &CommandXP::Click, this, &FrmMain::CommandXP1_Click);
    // They hold the secret and the workings of the game: no screen reader, focus or Tab may
    // reach them.
    for (QWidget* hidden : std::initializer_list<QWidget*>{Text3, Text1, Text2, CommandXP1})
        AccessibleFactory::keepOut(hidden);

    // Never drawn: the news of the game for screen readers, outside the board so it speaks
    // between games too.
    announcer = new Announcer(client);
    narrator.speakThrough(announcer);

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
    // "Inizia" tells, when the keys reach it after a game, how that game ended: Qt's own menu
    // items have no description, the game's own has, wrapped as every node on a scaled display.
    AccessibleFactory::setWrapper(
        mnuOpt[0], [](QAccessibleInterface* inner, QAccessible::Id id) -> QAccessibleInterface* {
            return new ScreenPixelsAccessible(inner, id);
        });
}
