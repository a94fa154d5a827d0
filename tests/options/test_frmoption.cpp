// The options dialog as the player meets it: opened modally over its owner, changed, confirmed
// or abandoned with the mouse and the keyboard.
#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "../common/optionsdriver.h"
#include "frmoption.h"
#include "gamestate.h"
#include "uifonts.h"

using LibQuorvane::GameState;

namespace {

// What one opening of the dialog came to.
struct Opening {
    int result = -1;        // what exec() returned
    bool wasModal = false;  // the active modal window was the dialog itself
    bool playerRan = false; // the dialog became active and the player's part ran
    bool leftOpen = false;  // the player's part did not close it, so the driver did
};

// Opens the dialog the way the main window does, with exec(). Armed before exec(), a
// single-shot timer finds the modal window once exec()'s loop runs, checks that it is this
// dialog, lets the player act on it, and closes it if the player left it open, so exec()
// always returns, even after a failed check inside the player's part.
Opening openAndPlay(frmOption& dialog, const std::function<void(frmOption&)>& player)
{
    Opening opening;
    QTimer::singleShot(0, &dialog, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        opening.wasModal = modal == &dialog && qobject_cast<frmOption*>(modal) != nullptr;
        // Waits for the dialog itself to take the keyboard: a window counts as active while
        // its owner does, so QTest::qWaitForWindowActive could let the player in too early.
        if (opening.wasModal
            && QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; })) {
            opening.playerRan = true;
            player(dialog);
        }
        if (dialog.isVisible()) {
            opening.leftOpen = true;
            dialog.reject();
        }
        if (modal && modal != &dialog)
            modal->close();
        // The player's keys and clicks are delivered in event loops of their own, nested in
        // this one. On Windows a nested loop swallows the wake-up that tells exec()'s loop the
        // dialog has closed, and exec() would wait for an event that never comes; a fresh
        // interrupt lets it see that it is done.
        QAbstractEventDispatcher::instance()->interrupt();
    });
    opening.result = dialog.exec();
    return opening;
}

using QuorvaneTest::OptionsDriver;

// Any control of the dialog by name, for the tables that go through all of them.
template <typename T> T* control(frmOption& dialog, const QString& name)
{
    return dialog.findChild<T*>(name);
}

QCheckBox* box(frmOption& dialog, int index)
{
    return OptionsDriver(dialog).box(index);
}

QComboBox* tries(frmOption& dialog)
{
    return OptionsDriver(dialog).tries();
}

QPushButton* button(frmOption& dialog, int index)
{
    return OptionsDriver(dialog).button(index);
}

// Changes every control: the list to `text`, both boxes toggled.
void changeEverything(frmOption& dialog, const QString& text)
{
    const OptionsDriver driver(dialog);
    driver.pickTries(text);
    driver.clickBox(0);
    driver.clickBox(1);
}

struct Options {
    int maxTries;
    int hideMoves;
    int hideAbsent;
};

bool holds(const GameState& game, Options options)
{
    return game.MaxTries == options.maxTries
           && game.DisplayOptions[GameState::HideMoves] == options.hideMoves
           && game.DisplayOptions[GameState::HideAbsent] == options.hideAbsent;
}

void setOptions(GameState& game, Options options)
{
    game.MaxTries = static_cast<std::int16_t>(options.maxTries);
    game.DisplayOptions[GameState::HideMoves] = static_cast<std::int16_t>(options.hideMoves);
    game.DisplayOptions[GameState::HideAbsent] = static_cast<std::int16_t>(options.hideAbsent);
}

// What screen readers are told at the moment it happens: the text of every notification of the
// dialog as it appears (a bridge sends its "showing" change, which they speak).
class SpokenWatch : public QObject {
public:
    explicit SpokenWatch(QWidget& dialog)
    {
        for (QWidget* child : dialog.findChildren<QWidget*>())
            child->installEventFilter(this);
    }
    QStringList heard;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
        if (iface && iface->role() == QAccessible::Notification)
            heard << iface->text(QAccessible::Name);
        return false;
    }
};

} // namespace

class TestFrmOption : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void listOffersTwoToThirtyAndCannotBeEdited();
    void firstOpeningShowsTheStartupDefaults();
    void loadShowsTheRecordAndOkKeepsIt_data();
    void loadShowsTheRecordAndOkKeepsIt();
    void okStoresEveryControl_data();
    void okStoresEveryControl();
    void leavingWithoutOkStoresNothing_data();
    void leavingWithoutOkStoresNothing();
    void keys_data();
    void keys();
    void windowIsAFixedToolWindowInTahoma();
    void listIsNamedByItsLabelAndReadsItsEntry();
    void aNewPickIsSpokenAtOnce();
    void opensModalOverItsOwner_data();
    void opensModalOverItsOwner();

private:
    std::unique_ptr<QWidget> owner; // stands in for the main window
    GameState game;
};

void TestFrmOption::initTestCase()
{
    // The game has its faces before any dialog opens; a face it lacks would draw a caption
    // smaller to fit.
    UiFonts::install();
    owner = std::make_unique<QWidget>();
    owner->setWindowTitle(QStringLiteral("owner"));
    owner->setFixedSize(448, 400);
    owner->move(60, 50);
    owner->show();
    QVERIFY(QTest::qWaitForWindowActive(owner.get()));
}

void TestFrmOption::init()
{
    game = GameState{};
    LibQuorvane::SetStartupDefaults(game);
}

void TestFrmOption::cleanup()
{
    // Every dialog closes and dies with its opening; nothing may be left on screen.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog*>(window)) {
            const QString title = window->windowTitle();
            delete window;
            QFAIL(qPrintable(QStringLiteral("dialog left behind: ") + title));
        }
    }
}

void TestFrmOption::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("nextByTab"); // empty: the control takes no focus

    QTest::newRow("chkOption(0)") << "chkOption(0)"
                                  << "QCheckBox"
                                  << "Nascondi tutte le mosse fatte." << QRect(16, 16, 257, 17)
                                  << "chkOption(1)";
    QTest::newRow("chkOption(1)") << "chkOption(1)"
                                  << "QCheckBox"
                                  << "Nascondi gli oggetti che non sono piu presenti."
                                  << QRect(16, 40, 265, 17) << "cmbTiri";
    QTest::newRow("Label1") << "Label1"
                            << "QLabel"
                            << "Max Tiri n." << QRect(16, 72, 57, 17) << "";
    QTest::newRow("cmbTiri") << "cmbTiri"
                             << "QComboBox"
                             << "" << QRect(72, 72, 41, 21) << "cmdOk(0)";
    QTest::newRow("cmdOk(0)") << "cmdOk(0)"
                              << "QPushButton"
                              << "Ok" << QRect(224, 160, 57, 25) << "cmdOk(1)";
    QTest::newRow("cmdOk(1)") << "cmdOk(1)"
                              << "QPushButton"
                              << "Annulla" << QRect(8, 160, 57, 25)
                              << "chkOption(0)"; // round to the first again
}

void TestFrmOption::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QRect, place);
    QFETCH(QString, nextByTab);

    frmOption dialog(game, owner.get());
    QString reachedByTab;
    const Opening opening = openAndPlay(dialog, [&](frmOption& d) {
        QWidget* widget = control<QWidget>(d, name);
        QVERIFY(widget);
        QCOMPARE(widget->parentWidget(), &d);
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), kind);
        QCOMPARE(widget->property("text").toString(), text);
        QCOMPARE(widget->geometry(), place);
        QVERIFY(widget->isVisible());
        QCOMPARE(widget->font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(widget->font().pointSizeF(), 8.25);
        if (nextByTab.isEmpty()) {
            QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
            return;
        }
        widget->setFocus(Qt::OtherFocusReason);
        QVERIFY(widget->hasFocus());
        QTest::keyClick(widget, Qt::Key_Tab);
        reachedByTab
            = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    });
    QVERIFY(opening.playerRan);
    QCOMPARE(reachedByTab, nextByTab);
}

void TestFrmOption::listOffersTwoToThirtyAndCannotBeEdited()
{
    frmOption dialog(game, owner.get());
    QComboBox* combo = tries(dialog);
    QVERIFY(combo);
    QStringList expected;
    for (int n = GameState::FewestTries; n <= GameState::MostTries; ++n)
        expected << QString::asprintf("%02d", n);
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    QCOMPARE(entries, expected);
    QVERIFY(!combo->isEditable());
    QVERIFY(!combo->lineEdit());
}

void TestFrmOption::firstOpeningShowsTheStartupDefaults()
{
    // The program-wide record, as the main window's load leaves it.
    GameState& record = LibQuorvane::Game();
    record = GameState{};
    LibQuorvane::SetStartupDefaults(record);

    frmOption dialog(record, owner.get());
    QString shown;
    bool firstTicked = true;
    bool secondTicked = false;
    QWidget* focused = nullptr;
    bool anyDefault = true;
    const Opening opening = openAndPlay(dialog, [&](frmOption& d) {
        shown = tries(d)->currentText();
        firstTicked = box(d, 0)->isChecked();
        secondTicked = box(d, 1)->isChecked();
        focused = QApplication::focusWidget();
        anyDefault = button(d, 0)->isDefault() || button(d, 1)->isDefault()
                     || button(d, 0)->autoDefault() || button(d, 1)->autoDefault();
    });
    QVERIFY(opening.playerRan);
    QCOMPARE(shown, QStringLiteral("05"));
    QVERIFY(!firstTicked);
    QVERIFY(secondTicked);
    QCOMPARE(focused, box(dialog, 0));
    QVERIFY(!anyDefault);
}

void TestFrmOption::loadShowsTheRecordAndOkKeepsIt_data()
{
    QTest::addColumn<int>("maxTries");
    QTest::addColumn<int>("hideMoves");
    QTest::addColumn<int>("hideAbsent");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("kept"); // MaxTries after "Ok" with nothing changed

    QTest::newRow("startup 5") << 5 << 0 << 1 << "05" << 5;
    QTest::newRow("9 as 09") << 9 << 1 << 0 << "09" << 9;
    QTest::newRow("10 plain") << 10 << 1 << 1 << "10" << 10;
    QTest::newRow("fewest 2") << 2 << 0 << 0 << "02" << 2;
    QTest::newRow("most 30") << 30 << 1 << 0 << "30" << 30;
    // Never in play: a count outside the list shows, and then keeps, the nearest end.
    QTest::newRow("0 clamps to 02") << 0 << 0 << 1 << "02" << 2;
    QTest::newRow("1 clamps to 02") << 1 << 0 << 1 << "02" << 2;
    QTest::newRow("-3 clamps to 02") << -3 << 0 << 1 << "02" << 2;
    QTest::newRow("31 clamps to 30") << 31 << 0 << 1 << "30" << 30;
    QTest::newRow("500 clamps to 30") << 500 << 0 << 1 << "30" << 30;
}

void TestFrmOption::loadShowsTheRecordAndOkKeepsIt()
{
    QFETCH(int, maxTries);
    QFETCH(int, hideMoves);
    QFETCH(int, hideAbsent);
    QFETCH(QString, shown);
    QFETCH(int, kept);

    setOptions(game, {maxTries, hideMoves, hideAbsent});
    frmOption dialog(game, owner.get());
    QString text;
    bool first = false;
    bool second = false;
    const Opening opening = openAndPlay(dialog, [&](frmOption& d) {
        text = tries(d)->currentText();
        first = box(d, 0)->isChecked();
        second = box(d, 1)->isChecked();
        QTest::mouseClick(button(d, 0), Qt::LeftButton);
    });
    QVERIFY(opening.playerRan);
    QCOMPARE(text, shown);
    QCOMPARE(first, hideMoves == 1);
    QCOMPARE(second, hideAbsent == 1);
    QVERIFY(!opening.leftOpen);
    QCOMPARE(opening.result, int(QDialog::Accepted));
    QCOMPARE(game.MaxTries, kept);
    QCOMPARE(game.DisplayOptions[GameState::HideMoves], hideMoves);
    QCOMPARE(game.DisplayOptions[GameState::HideAbsent], hideAbsent);
}

void TestFrmOption::okStoresEveryControl_data()
{
    QTest::addColumn<int>("maxTries");
    QTest::addColumn<int>("hideMoves");
    QTest::addColumn<int>("hideAbsent");
    QTest::addColumn<QString>("pick"); // both boxes are toggled too

    QTest::newRow("30, ticked, unticked") << 5 << 0 << 1 << "30";
    QTest::newRow("02, unticked, ticked") << 12 << 1 << 0 << "02";
    QTest::newRow("17, ticked, ticked") << 9 << 0 << 0 << "17";
}

void TestFrmOption::okStoresEveryControl()
{
    QFETCH(int, maxTries);
    QFETCH(int, hideMoves);
    QFETCH(int, hideAbsent);
    QFETCH(QString, pick);

    setOptions(game, {maxTries, hideMoves, hideAbsent});
    const GameState before = game;
    frmOption dialog(game, owner.get());
    bool untouchedWhileOpen = false;
    const Opening opening = openAndPlay(dialog, [&](frmOption& d) {
        changeEverything(d, pick);
        QCOMPARE(tries(d)->currentText(), pick);
        QCOMPARE(box(d, 0)->isChecked(), hideMoves == 0);
        QCOMPARE(box(d, 1)->isChecked(), hideAbsent == 0);
        untouchedWhileOpen = holds(game, {maxTries, hideMoves, hideAbsent});
        QTest::mouseClick(button(d, 0), Qt::LeftButton);
    });
    QVERIFY(opening.playerRan);
    QVERIFY(untouchedWhileOpen); // only "Ok" writes the record
    QVERIFY(!opening.leftOpen);
    QCOMPARE(opening.result, int(QDialog::Accepted));
    QCOMPARE(game.MaxTries, pick.toInt());
    QCOMPARE(game.DisplayOptions[GameState::HideMoves], 1 - hideMoves);
    QCOMPARE(game.DisplayOptions[GameState::HideAbsent], 1 - hideAbsent);
    for (std::size_t cell = 2; cell < game.DisplayOptions.size(); ++cell)
        QCOMPARE(game.DisplayOptions[cell], 0);   // spare cells stay as they were
    QCOMPARE(game.SecretCode, before.SecretCode); // the dialog draws no code itself
    QCOMPARE(game.TriesUsed, before.TriesUsed);
}

void TestFrmOption::leavingWithoutOkStoresNothing_data()
{
    QTest::addColumn<bool>("byCloseButton"); // else by "Annulla"

    QTest::newRow("Annulla") << false;
    QTest::newRow("close button") << true;
}

void TestFrmOption::leavingWithoutOkStoresNothing()
{
    QFETCH(bool, byCloseButton);

    setOptions(game, {12, 1, 0});
    {
        frmOption dialog(game, owner.get());
        const Opening opening = openAndPlay(dialog, [&](frmOption& d) {
            changeEverything(d, QStringLiteral("30"));
            QCOMPARE(tries(d)->currentText(), QStringLiteral("30"));
            QVERIFY(!box(d, 0)->isChecked());
            QVERIFY(box(d, 1)->isChecked());
            if (byCloseButton)
                d.close();
            else
                QTest::mouseClick(button(d, 1), Qt::LeftButton);
        });
        QVERIFY(opening.playerRan);
        QVERIFY(!opening.leftOpen);
        QCOMPARE(opening.result, int(QDialog::Rejected));
        QCOMPARE(game.MaxTries, 12);
        QCOMPARE(game.DisplayOptions[GameState::HideMoves], 1);
        QCOMPARE(game.DisplayOptions[GameState::HideAbsent], 0);
    }

    // The abandoned choice died with the dialog: the next opening shows the record again.
    frmOption again(game, owner.get());
    QString shown;
    bool first = false;
    bool second = true;
    const Opening reopening = openAndPlay(again, [&](frmOption& d) {
        shown = tries(d)->currentText();
        first = box(d, 0)->isChecked();
        second = box(d, 1)->isChecked();
        QTest::mouseClick(button(d, 1), Qt::LeftButton);
    });
    QVERIFY(reopening.playerRan);
    QCOMPARE(shown, QStringLiteral("12"));
    QVERIFY(first);
    QVERIFY(!second);
}

void TestFrmOption::keys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<bool>("stores");

    // Neither button is the default one and there is no cancel button.
    QTest::newRow("Return on chkOption(0)")
        << "chkOption(0)" << int(Qt::Key_Return) << false << true << false;
    QTest::newRow("keypad Enter on chkOption(1)")
        << "chkOption(1)" << int(Qt::Key_Enter) << true << true << false;
    QTest::newRow("Return on cmbTiri")
        << "cmbTiri" << int(Qt::Key_Return) << false << true << false;
    QTest::newRow("Esc on chkOption(0)")
        << "chkOption(0)" << int(Qt::Key_Escape) << false << true << false;
    QTest::newRow("Esc on cmdOk(1)") << "cmdOk(1)" << int(Qt::Key_Escape) << false << true << false;
    // A focused button takes Enter and Space.
    QTest::newRow("Return on cmdOk(0)")
        << "cmdOk(0)" << int(Qt::Key_Return) << false << false << true;
    QTest::newRow("keypad Enter on cmdOk(0)")
        << "cmdOk(0)" << int(Qt::Key_Enter) << true << false << true;
    QTest::newRow("Space on cmdOk(0)")
        << "cmdOk(0)" << int(Qt::Key_Space) << false << false << true;
    QTest::newRow("Return on cmdOk(1)")
        << "cmdOk(1)" << int(Qt::Key_Return) << false << false << false;
    QTest::newRow("Space on cmdOk(1)")
        << "cmdOk(1)" << int(Qt::Key_Space) << false << false << false;
}

void TestFrmOption::keys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(bool, staysOpen);
    QFETCH(bool, stores);

    frmOption dialog(game, owner.get());
    bool openAfterKey = false;
    bool storedWhileOpen = true;
    bool boxesKept = false;
    const Opening opening = openAndPlay(dialog, [&](frmOption& d) {
        changeEverything(d, QStringLiteral("30"));
        QWidget* target = control<QWidget>(d, focus);
        QVERIFY(target);
        target->setFocus(Qt::OtherFocusReason);
        QVERIFY(target->hasFocus());
        // Sent to whatever has the focus, as a real key press is.
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key(key),
                        keypad ? Qt::KeypadModifier : Qt::NoModifier);
        openAfterKey = d.isVisible();
        storedWhileOpen = !holds(game, {5, 0, 1});
        boxesKept = box(d, 0)->isChecked() && !box(d, 1)->isChecked()
                    && tries(d)->currentText() == QStringLiteral("30");
    });
    QVERIFY(opening.playerRan);
    QVERIFY(boxesKept); // the key did not tick, untick or pick anything on its way
    QCOMPARE(openAfterKey, staysOpen);
    QCOMPARE(opening.leftOpen, staysOpen);
    if (staysOpen)
        QVERIFY(!storedWhileOpen);
    QCOMPARE(opening.result, int(stores ? QDialog::Accepted : QDialog::Rejected));
    const Options expected = stores ? Options{30, 1, 0} : Options{5, 0, 1};
    QCOMPARE(game.MaxTries, expected.maxTries);
    QCOMPARE(game.DisplayOptions[GameState::HideMoves], expected.hideMoves);
    QCOMPARE(game.DisplayOptions[GameState::HideAbsent], expected.hideAbsent);
}

void TestFrmOption::listIsNamedByItsLabelAndReadsItsEntry()
{
    frmOption dialog(game, owner.get());
    openAndPlay(dialog, [](frmOption& d) {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(tries(d));
        QVERIFY(list && list->isValid());
        QCOMPARE(list->role(), QAccessible::ComboBox);
        // Labelled by "Max Tiri n.", which a screen reader says as the list's name.
        const auto labels = list->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral("Max Tiri n."));
        QCOMPARE(labels.first().first->object(), control<QLabel>(d, QStringLiteral("Label1")));
        // And the entry is still read, as the list's text.
        QAccessibleTextInterface* entry = list->textInterface();
        QVERIFY(entry);
        QCOMPARE(entry->text(0, entry->characterCount()), QStringLiteral("05"));
        OptionsDriver(d).pickTries(QStringLiteral("12"));
        QCOMPARE(entry->text(0, entry->characterCount()), QStringLiteral("12"));
    });
}

void TestFrmOption::aNewPickIsSpokenAtOnce()
{
    frmOption dialog(game, owner.get());
    SpokenWatch watch(dialog);
    QStringList atOpening;
    openAndPlay(dialog, [&](frmOption& d) {
        atOpening = watch.heard;
        QComboBox* list = tries(d);
        list->setFocus(Qt::TabFocusReason);
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_Up, Qt::Key_Home})
            QTest::keyClick(list, key);
    });
    QCOMPARE(atOpening, QStringList()); // the load step's pick is no news
    QCOMPARE(watch.heard, QStringList({"06", "30", "29", "02"}));
}

void TestFrmOption::windowIsAFixedToolWindowInTahoma()
{
    frmOption dialog(game, owner.get());
    QSize shownSize;
    const Opening opening = openAndPlay(dialog, [&](frmOption& d) { shownSize = d.size(); });
    QVERIFY(opening.playerRan);

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Option"));
    const Qt::WindowFlags flags = dialog.windowFlags();
    QCOMPARE(dialog.windowType(), Qt::Tool); // narrow title bar, out of the task bar
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));

    QCOMPARE(shownSize, QSize(293, 199));
    QCOMPARE(dialog.minimumSize(), QSize(293, 199)); // not resizable
    QCOMPARE(dialog.maximumSize(), QSize(293, 199));

    QCOMPARE(dialog.font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(dialog.font().pointSizeF(), 8.25);
}

void TestFrmOption::opensModalOverItsOwner_data()
{
    QTest::addColumn<QPoint>("ownerAt");

    QTest::newRow("near the corner") << QPoint(20, 30);
    QTest::newRow("further in") << QPoint(250, 140);
    // Part of the owner off the screen, the dialog still fits: centred on the owner.
    QTest::newRow("owner partly over the right edge") << QPoint(400, 100);
    // Centred on the owner it would leave the screen: kept on it, against the edges it crossed.
    QTest::newRow("over the right and bottom edges") << QPoint(520, 320);
    QTest::newRow("over the bottom edge only") << QPoint(100, 640);
}

void TestFrmOption::opensModalOverItsOwner()
{
    QFETCH(QPoint, ownerAt);

    owner->move(ownerAt);
    QCoreApplication::processEvents();
    QCOMPARE(owner->pos(), ownerAt);

    frmOption dialog(game, owner.get());
    QRect dialogFrame;
    QRect ownerFrame;
    Qt::WindowModality modality = Qt::NonModal;
    const Opening opening = openAndPlay(dialog, [&](frmOption& d) {
        dialogFrame = d.frameGeometry();
        ownerFrame = owner->frameGeometry();
        modality = d.windowModality();
    });
    QVERIFY(opening.playerRan);
    QVERIFY(opening.wasModal);
    QVERIFY(dialog.isModal());
    QVERIFY(modality != Qt::NonModal);
    QCOMPARE(dialog.parentWidget(), owner.get());

    const QRect screen = owner->screen()->availableGeometry();
    QVERIFY2(screen.contains(dialogFrame),
             qPrintable(QStringLiteral("dialog off the screen at %1,%2")
                            .arg(dialogFrame.x())
                            .arg(dialogFrame.y())));
    // Per axis: centred on the owner where that fits, else flush with the edge it would cross.
    auto axis = [](int ownerCentre, int half, int dialogLow, int dialogHigh, int screenLow,
                   int screenHigh, int dialogCentre) {
        if (ownerCentre - half < screenLow)
            return dialogLow == screenLow;
        if (ownerCentre + half > screenHigh)
            return dialogHigh == screenHigh;
        return qAbs(dialogCentre - ownerCentre) <= 1;
    };
    const QPoint centre = ownerFrame.center();
    QVERIFY2(axis(centre.x(), dialogFrame.width() / 2, dialogFrame.left(), dialogFrame.right(),
                  screen.left(), screen.right(), dialogFrame.center().x())
                 && axis(centre.y(), dialogFrame.height() / 2, dialogFrame.top(),
                         dialogFrame.bottom(), screen.top(), screen.bottom(),
                         dialogFrame.center().y()),
             qPrintable(QStringLiteral("dialog at %1,%2 over an owner centred at %3,%4")
                            .arg(dialogFrame.x())
                            .arg(dialogFrame.y())
                            .arg(centre.x())
                            .arg(centre.y())));
}

QTEST_MAIN(TestFrmOption)
#include "test_frmoption.moc"
