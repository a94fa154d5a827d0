// The main window as it opens: every control in its place, colour and font, and the board idle.
#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include "../common/boarddriver.h"
#include "../common/windowtest.h"
#include "tevpanelxp.h"

using namespace QuorvaneTest;

// Checks the main window's static design and its idle behaviour. Each test builds its own
// BoardDriver, finds controls through it by object name or index, and compares their properties or
// grabbed pixels with fixed values. geometry_data() feeds geometry() one control at a time; the
// other tests stand alone. Two of them also start a game, to show which states change with play
// and which stay as they were.
class TestFrmMain : public QuorvaneTest::WindowTest {
    Q_OBJECT
private slots:
    void geometry_data();
    void geometry();
    void windowIsFixedWithMinimizeAndClose();
    void menuAsDesigned();
    void panelsAndBoxesInTheirColours();
    void symbolsShowTheirCellThroughClearParts();
    void hiddenControlsNeverShow();
    void idleBoardTakesNoInputButTheMenuWorks();
    void fontsAsDesigned();
    void accessibleNamesSayWhatIsShown();
};

void TestFrmMain::geometry_data()
{
    // Column names and types must match the QFETCH calls in geometry(), which look the values up
    // by name.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("rect");

    // The control's name doubles as the row's tag, so a failure report says which control is
    // misplaced. Coordinates are relative to the named parent, not to the window.
    auto row = [](const QString& name, const char* parent, int x, int y, int w, int h) {
        QTest::newRow(qPrintable(name)) << name << QString::fromLatin1(parent) << QRect(x, y, w, h);
    };
    row("picMain", "client", 0, 0, 449, 545);
    // The stacked controls overlap by one pixel: this panel covers y 8 to 72 and the next starts
    // at 72, that one ends at 136 where the button starts, and the button ends at 160 where the
    // third panel starts.
    row("TevPanelXP1", "picMain", 8, 8, 433, 65);
    row("Label2", "TevPanelXP1", 176, 0, 73, 17);
    row("TevPanelXP2", "picMain", 8, 72, 433, 65);
    row("Label1", "TevPanelXP2", 176, 0, 73, 17);
    row("cmdControlla", "picMain", 8, 136, 433, 25);
    row("TevPanelXP3", "picMain", 8, 160, 433, 377);
    // The 345 px high viewport onto the board. It ends at x 408, the column where the scroll bar
    // begins.
    row("PicCont", "TevPanelXP3", 16, 16, 393, 345);
    // The load makes the board hold all thirty rows: 30 x 34 px.
    row("PicAll", "PicCont", 0, 0, 393, 1020);
    row("VScrImg", "TevPanelXP3", 408, 16, 17, 345);
    // From here on the controls start at x 464, past the 448 px wide client area.
    row("Text3", "client", 464, 8, 145, 19);
    row("Text1", "client", 464, 32, 145, 25);
    row("Text2", "client", 464, 72, 273, 313);
    row("CommandXP1", "client", 464, 384, 105, 25);
    // Cells are 36 px wide at a pitch of 40, which leaves 4 px between them. The last one starts
    // at 16 + 40 * 9 = 376 and ends inside the 433 px panel.
    for (int k = 0; k < 10; ++k) {
        row(indexed("PicScelta", k), "TevPanelXP1", 16 + 40 * k, 16, 36, 36);
        // Images sit at the cell's inner top-left, inside its 2 px frame.
        row(indexed("ImgScelta", k), qPrintable(indexed("PicScelta", k)), 2, 2, 32, 32);
        // Same x as the palette cell of the same index, so slots and palette line up in columns.
        row(indexed("PicMy", k), "TevPanelXP2", 16 + 40 * k, 16, 36, 36);
    }
}

void TestFrmMain::geometry()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, rect);
    BoardDriver board;
    auto* control = board.find<QWidget>(name);
    // The parent is checked first because geometry() is relative to it: the same rectangle under
    // another parent would be another place on screen.
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), rect);
}

void TestFrmMain::windowIsFixedWithMinimizeAndClose()
{
    BoardDriver board;
    FrmMain* w = board.win();
    QCOMPARE(w->windowTitle(), QStringLiteral("Quorvane v1.0"));
    QCOMPARE(w->centralWidget()->size(), QSize(448, 545));
    // The client area begins right below the menu bar, so the bar takes no height from the 545 px.
    QCOMPARE(w->centralWidget()->y(), w->menuBar()->height());
    QCOMPARE(w->minimumSize(), w->maximumSize());
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    const QSize before = w->size();
    // With equal minimum and maximum sizes Qt clamps the request, so asking for 100 x 80 px more
    // must change nothing.
    w->resize(before + QSize(100, 80));
    QCOMPARE(w->size(), before);
    QVERIFY(!w->windowIcon().isNull());
    QVERIFY(w->windowIcon().availableSizes().contains(QSize(16, 16)));
    QVERIFY(w->windowIcon().availableSizes().contains(QSize(32, 32)));
}

void TestFrmMain::menuAsDesigned()
{
    BoardDriver board;
    const QList<QAction*> top = board.win()->menuBar()->actions();
    QCOMPARE(top.size(), 1);
    QCOMPARE(top[0]->text(), QStringLiteral("Partita"));
    QCOMPARE(top[0]->menu()->objectName(), QStringLiteral("b(0)"));
    // A "-" stands for a separator, which has no text of its own. Separators still take an index,
    // so "Option" is 3 and "Chiudi" is 5.
    const QStringList captions = {"Inizia", "Termina", "-", "Option", "-", "Chiudi"};
    const QList<QAction*> items = top[0]->menu()->actions();
    QCOMPARE(items.size(), 6);
    for (int i = 0; i < 6; ++i) {
        // Ties the driver's index to the position in the menu; tests that call menu(i) depend on
        // this order.
        QCOMPARE(items[i], board.menu(i));
        QCOMPARE(items[i]->isSeparator(), captions[i] == "-");
        QCOMPARE(items[i]->text(), items[i]->isSeparator() ? QString() : captions[i]);
        QVERIFY(items[i]->shortcut().isEmpty());
        QVERIFY(!items[i]->isCheckable());
        QVERIFY(items[i]->isEnabled());
    }
}

void TestFrmMain::panelsAndBoxesInTheirColours()
{
    BoardDriver board;
    // A panel's surface where no child covers it: red shades for the palette, green for the rest.
    auto surface = [&](const char* name) {
        auto* panel = board.find<TevPanelXP>(QString::fromLatin1(name));
        // In each of the three panels the leftmost child starts at x 16, so x 8 hits bare panel.
        return QColor(panel->grab().toImage().pixel(8, 40));
    };
    const QColor palette = surface("TevPanelXP1");
    // Compares channels by a margin instead of an exact value, so the test accepts a range of
    // shades as long as red clearly leads.
    QVERIFY2(palette.red() > palette.green() + 40 && palette.red() > palette.blue(),
             qPrintable(palette.name()));
    for (const char* green : {"TevPanelXP2", "TevPanelXP3"}) {
        const QColor c = surface(green);
        QVERIFY2(c.green() > c.red() + 20 && c.green() > c.blue(), qPrintable(c.name()));
    }

    QCOMPARE(board.viewport()->backColor(), QColor(255, 255, 255));
    QCOMPARE(board.board()->backColor(), QColor(StartGreen));
    QVERIFY(allOf(board.board()->image(), StartGreen));
    // The viewport shows the board: its grab is the board's green, never the white behind.
    QVERIFY(allOf(board.viewport()->grab().toImage(), StartGreen));
    QCOMPARE(board.picMain()->backColor(), QApplication::palette().color(QPalette::Button));

    // While idle, every slot has its border, although slot 0 counts as selected: the missing
    // border marks a slot only after a click on it. Each slot starts with symbol 0 on the start
    // green.
    for (int k = 0; k < 10; ++k) {
        QCOMPARE(board.cell(k)->backColor(), QColor(PaletteBrown));
        QVERIFY(board.cell(k)->hasBorder());
        QCOMPARE(board.slot(k)->backColor(), QColor(StartGreen));
        QVERIFY(board.slot(k)->hasBorder());
        QCOMPARE(board.slot(k)->drawWidth(), 4);
        QVERIFY(sameLook(board.slot(k)->image(), BoardDriver::slotLook(StartGreen, 0)));
    }

    auto* button = board.check();
    QCOMPARE(button->facecolor(), 49152);
    QCOMPARE(button->forecolor(), 0);
    QCOMPARE(button->forehover(), 12648384);
    auto* bar = board.scroll();
    QCOMPARE(bar->backcolor(), 32768);
    QCOMPARE(bar->bordercolor(), 7617536);
    QCOMPARE(bar->facecolor(), 49152);
    QCOMPARE(bar->forecolor(), 6);
    QCOMPARE(bar->forehover(), 255);
    // One arrow click moves by 34 px, exactly one board row.
    QCOMPARE(bar->smallchange(), 34);
    QCOMPARE(bar->largechange(), 128);
    // The range ends at 675, where the last row's band meets the viewport's lower edge.
    QCOMPARE(bar->max(), 1020 - 345);
    QCOMPARE(bar->value(), 0);

    struct Panel {
        const char* name;
        int skin;
        qint32 headdark, headlight, boxdark, boxlight, border;
    };
    // The second and third panels share all their values; only the palette panel differs.
    const Panel panels[] = {{"TevPanelXP1", 10, 11446008, 14078715, 192, 12632319, 10985207},
                            {"TevPanelXP2", 5, 11651986, 14214600, 32768, 12648384, 11191944},
                            {"TevPanelXP3", 5, 11651986, 14214600, 32768, 12648384, 11191944}};
    for (const Panel& p : panels) {
        auto* panel = board.find<TevPanelXP>(QString::fromLatin1(p.name));
        QCOMPARE(panel->styleskin(), p.skin);
        QCOMPARE(panel->headheight(), 0);
        QVERIFY(panel->caption().isEmpty());
        QCOMPARE(panel->foreovercol(), 255);
        QCOMPARE(panel->headdark(), p.headdark);
        QCOMPARE(panel->headlight(), p.headlight);
        QCOMPARE(panel->boxdark(), p.boxdark);
        QCOMPARE(panel->boxlight(), p.boxlight);
        QCOMPARE(panel->bordercolor(), p.border);
    }
    auto* hiddenButton = board.find<CommandXP>(QStringLiteral("CommandXP1"));
    QCOMPARE(hiddenButton->forecolor(), -2147483642);
    QCOMPARE(hiddenButton->forehover(), 0);
}

void TestFrmMain::symbolsShowTheirCellThroughClearParts()
{
    BoardDriver board;
    for (int k = 0; k < 10; ++k) {
        // A point in the symbol image's own coordinates; a negative x would mean that no
        // transparent pixel was found.
        const QPoint clear = BoardDriver::clearPixel(k);
        QVERIFY2(clear.x() >= 0, "every symbol has transparent parts");
        // The palette cell as the player sees it: its brown shows around the symbol.
        const QImage cell = board.cell(k)->grab().toImage();
        // The image sits 2 px inside the cell's frame, so the point is shifted by (2, 2) to
        // address the grabbed cell. The mask drops the alpha byte and leaves only the colour to
        // compare.
        QCOMPARE(cell.pixel(clear + QPoint(2, 2)) & 0xFFFFFF, PaletteBrown & 0xFFFFFF);
        QCOMPARE(board.symbol(k)->pixmap().size(), QSize(32, 32));
        // And the slot, with symbol 0 on its green.
        const QImage slot = board.slot(k)->grab().toImage();
        QCOMPARE(slot.pixel(BoardDriver::clearPixel(0) + QPoint(2, 2)) & 0xFFFFFF,
                 StartGreen & 0xFFFFFF);
    }
}

void TestFrmMain::hiddenControlsNeverShow()
{
    BoardDriver board;
    const QStringList hidden = {"Text1", "Text2", "Text3", "CommandXP1"};
    // QVERIFY2 returns from the lambda only. A failure is still recorded for the test, but the
    // steps after the call go on.
    auto checkHidden = [&] {
        for (const QString& name : hidden) {
            auto* w = board.find<QWidget>(name);
            QVERIFY2(!w->isVisible(), qPrintable(name));
            QVERIFY2(w->x() >= 448, qPrintable(name)); // right of the client area as well
        }
    };
    checkHidden();
    // Runs start, guess, check and stop, then looks again, so that a control shown by any of these
    // steps would be noticed.
    board.inizia();
    board.enterGuess("1234567890");
    board.pressCheck();
    board.termina();
    checkHidden();
    // Room for one digit per slot.
    QCOMPARE(board.find<QLineEdit>("Text1")->maxLength(), 10);
    auto* log = board.find<QPlainTextEdit>("Text2");
    QCOMPARE(log->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(log->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

void TestFrmMain::idleBoardTakesNoInputButTheMenuWorks()
{
    BoardDriver board;
    QVERIFY(!board.picMain()->isEnabled());
    // Held by reference, so the reads below see the state as it is after each click.
    const auto& game = LibQuorvane::Game();

    // Every control clicked in this part lies under picMain, and a disabled parent disables its
    // children in Qt.
    board.clickSlot(4);
    QCOMPARE(game.SelectedSlot, 0);
    QVERIFY(board.slot(4)->hasBorder());
    board.pickSymbol(6);
    QCOMPARE(board.digits(), QStringLiteral("0000000000"));
    board.clickOn(board.check());
    QCOMPARE(game.TriesUsed, 0);
    QCOMPARE(board.check()->caption(), QStringLiteral("C o n t r o l l a : 5"));
    // The down arrow at the bottom of the bar, then the track.
    board.clickOn(board.scroll(), QPoint(8, 340));
    board.clickOn(board.scroll(), QPoint(8, 200));
    QCOMPARE(board.scroll()->value(), 0);
    QCOMPARE(board.board()->y(), 0);

    board.inizia(); // the menu still works
    QVERIFY(board.picMain()->isEnabled());
    // Repeats clicks that did nothing before. Their effect now shows that the idle state held them
    // back, not a badly aimed click point.
    board.clickSlot(4);
    QCOMPARE(game.SelectedSlot, 4);
    board.clickOn(board.scroll(), QPoint(8, 340));
    QCOMPARE(board.scroll()->value(), 34);
    // The board moves opposite to the bar: its y is the negated scroll value.
    QCOMPARE(board.board()->y(), -34);
}

void TestFrmMain::fontsAsDesigned()
{
    BoardDriver board;
    struct Expect {
        const char* name;
        const char* family;
        // A real number because sizes such as 8.25 do not fit QFont's integer point size.
        qreal points;
        bool bold;
    };
    const Expect fonts[] = {
        {"picMain", "Tahoma", 8.25, false},
        {"Label1", "Tahoma", 8.25, false},
        {"Label2", "Tahoma", 8.25, false},
        {"TevPanelXP1", "Tahoma", 8.25, true},
        {"TevPanelXP3", "Tahoma", 8.25, true},
        {"cmdControlla", "Tahoma", 9, true},
        {"Text1", "Courier", 9.75, false},
        {"Text2", "Courier", 9.75, false},
        {"CommandXP1", "MS Sans Serif", 8.25, false},
    };
    for (const Expect& e : fonts) {
        const QFont f = board.find<QWidget>(QString::fromLatin1(e.name))->font();
        // family() gives the name that was asked for, not the font the system substitutes, so the
        // test does not need Tahoma to be installed.
        QCOMPARE(f.family(), QString::fromLatin1(e.family));
        QCOMPARE(f.pointSizeF(), e.points);
        QCOMPARE(f.bold(), e.bold);
    }
    QCOMPARE(board.find<QLabel>("Label2")->text(), QStringLiteral("Oggetti"));
    QCOMPARE(board.find<QLabel>("Label1")->text(), QStringLiteral("Combinazione"));
    // Tests one bit, since the alignment may carry a vertical flag too.
    QVERIFY(board.find<QLabel>("Label1")->alignment() & Qt::AlignHCenter);
    // Without a filled background the panel's colours show through behind the text.
    QVERIFY(!board.find<QLabel>("Label1")->autoFillBackground());
}

void TestFrmMain::accessibleNamesSayWhatIsShown()
{
    BoardDriver board;
    // Slots are read out counting from one, so index 2 is "Casella 3", while symbols keep their
    // index: symbol 4 is "Oggetto 4".
    QCOMPARE(board.slot(2)->accessibleName(),
             QStringLiteral("Casella 3: %1").arg(SymbolArt::symbolName(0)));
    QCOMPARE(board.symbol(4)->accessibleName(),
             QStringLiteral("Oggetto 4: %1").arg(SymbolArt::symbolName(4)));
    board.inizia();
    board.clickSlot(2);
    // The slot's name must follow its content, so it is read again after symbol 7 has replaced
    // symbol 0.
    board.pickSymbol(7);
    QCOMPARE(board.slot(2)->accessibleName(),
             QStringLiteral("Casella 3: %1").arg(SymbolArt::symbolName(7)));
    // Null if no interface exists for the widget. Qt keeps ownership, so it is not deleted here.
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(board.check());
    QVERIFY(button);
    QCOMPARE(button->role(), QAccessible::Button);
    // Read out as meant, not letter by letter; the caption on screen keeps its spacing.
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Controlla: 5"));
    QCOMPARE(board.check()->caption(), QStringLiteral("C o n t r o l l a : 5"));
}

// Expands to a main() that creates the application object and runs the private slots. The class
// with Q_OBJECT is declared in a .cpp file, which is why its moc output is included below.
QTEST_MAIN(TestFrmMain)
#include "test_frmmain.moc"
