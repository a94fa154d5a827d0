// The random player: its events, how it performs them and what it expects of each.
#include "randomplayer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTextStream>
#include <QWheelEvent>

#include <cstdio>
#include <string>

#include "../common/modalcloser.h"
#include "../common/optionsdriver.h"
#include "frmoption.h"

using LibQuorvane::Game;
using LibQuorvane::GameState;

namespace RandomPlay {

namespace {

// Notes whether the application's last press was a key or a mouse button; lets all through.
class PressWatch : public QObject {
public:
    bool keys = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            keys = true;
        else if (event->type() == QEvent::MouseButtonPress)
            keys = false;
        return false;
    }
};

// A fully transparent pixel of a symbol, away from where an exact slot's cross runs.
QPoint clearOffCross(const QImage& art)
{
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x)
            if (qAlpha(art.pixel(x, y)) == 0 && qAbs(x - y) > 5 && qAbs(x + y - 31) > 5)
                return {x, y};
    qFatal("a symbol with no clear pixel off the cross");
    return {};
}

} // namespace

RandomPlayer::RandomPlayer(quint32 seed, long events)
    : seed(seed), events(events), rng(seed), pressWatch(new PressWatch)
{
    qApp->installEventFilter(pressWatch.get());
    for (int d = 0; d < Slots; ++d) {
        symbolArt[d] = SymbolArt::symbol(d).toImage();
        clear[d] = clearOffCross(symbolArt[d]);
    }
}

bool RandomPlayer::keysLast() const
{
    return static_cast<const PressWatch*>(pressWatch.get())->keys;
}

void RandomPlayer::makeWindow()
{
    board.reset();
    board = std::make_unique<BoardDriver>();
    // Keys go where the focus is, and only an active window has one.
    board->win()->activateWindow();
    if (!QTest::qWaitForWindowActive(board->win()))
        fail(QStringLiteral("the window never became active"));
    model = Model();
    log.clear();
    gameStart = 0;
    ++recreations;
}

bool RandomPlayer::run()
{
    clock = std::make_unique<FixedClock>(1000.5f);
    makeWindow();
    recreations = 0;
    failure = broken(false, true);
    if (!failure.isEmpty()) {
        report(Event{Event::Recreate});
        return false;
    }
    for (done = 0; done < events; ++done) {
        // The time of day of any new game comes from the seed too, so a run can be replayed.
        clock->set(std::uniform_real_distribution<float>(0.0f, 86399.0f)(rng));
        Event event = nextEvent();
        if (done == std::min(events / 2, 5000L) && recreations == 0)
            event = Event{Event::Recreate}; // construction is exercised at least once
        log.push_back(event);
        if (!perform(event) || !(failure = broken(false, done % DeepCheckEvery == 0)).isEmpty()) {
            report(event);
            return false;
        }
    }
    return true;
}

Event RandomPlayer::nextEvent()
{
    if (chance(focus ? 0.002 : 0.01))
        focus = !focus;
    if (focus && chance(0.95))
        return focusedEvent();
    return randomEvent();
}

// A player who reads the marks: each slot keeps the symbols not yet ruled out there.
Event RandomPlayer::focusedEvent()
{
    if (!model.playing)
        return Event{Event::Menu, 0};
    for (int m = 0; m < Slots; ++m) {
        if (model.locked[m])
            continue;
        const int held = model.digits[m].digitValue();
        if (model.candidates[m][held] && !(model.hidden[held] && model.hideAbsent))
            continue;
        if (model.selected != m)
            return Event{Event::ClickSlot, m};
        std::vector<int> choices;
        for (int s = 0; s < Slots; ++s)
            if (model.candidates[m][s] && !model.hidden[s])
                choices.push_back(s);
        if (choices.empty())
            for (int s = 0; s < Slots; ++s)
                if (!model.hidden[s])
                    choices.push_back(s);
        if (choices.empty())
            break;
        const int pick = choices[uniform(0, int(choices.size()) - 1)];
        if (chance(0.3)) // a digit picks the symbol as a click does
            return Event::keyPress(Qt::Key_0 + pick, chance(0.3));
        return Event{Event::PickSymbol, pick};
    }
    if (focusTarget().kind == Target::CheckButton && chance(0.5))
        return Event::keyPress(chance(0.7) ? Qt::Key_Space : Qt::Key_Return);
    return Event{Event::Check};
}

Event RandomPlayer::randomEvent()
{
    if (chance(0.00005))
        return Event{Event::Recreate};
    if (chance(0.15))
        return randomKey();
    QWidget* win = board->win();
    const bool idleNow = !model.playing;
    const int roll = uniform(0, 999);
    if (idleNow && roll < 250) {
        return Event::menu(0, chance(0.3));
    }
    if (idleNow && roll < 330) {
        OptionsChoice choice;
        choice.listIndex = uniform(0, HistoryRows - GameState::FewestTries);
        choice.hideMoves = uniform(0, 1);
        choice.hideAbsent = uniform(0, 1);
        choice.leave = static_cast<Leave>(uniform(0, 2));
        choice.toggles = uniform(0, 2);
        return Event::optionsDialog(choice, chance(0.3));
    }
    if (roll < 345)
        return Event::menu(1, chance(0.3));
    if (roll < 350) // a disabled item, tried from the bar: nothing happens
        return Event::menu(model.playing ? (chance(0.5) ? 0 : 3) : 1, true);
    if (roll < 351 && chance(0.05))
        return Event::menu(5, chance(0.5));
    if (roll < 530)
        return Event{Event::ClickSlot, uniform(0, Slots - 1)};
    if (roll < 760)
        return Event{Event::PickSymbol, uniform(0, Slots - 1)};
    if (roll < 810)
        return Event{Event::Check};
    if (roll < 840)
        return Event{chance(0.5) ? Event::ArrowUp : Event::ArrowDown};
    if (roll < 860)
        return Event{chance(0.5) ? Event::TrackAbove : Event::TrackBelow};
    if (roll < 880) {
        const int pixels = uniform(-400, 400);
        return Event::drag(pixels, uniform(1, 3));
    }
    if (roll < 900) {
        const int notches = chance(0.5) ? uniform(1, 3) : -uniform(1, 3);
        QWidget* bar = board->scroll();
        const QPoint at = chance(0.7)
                              ? inWindow(bar, QPoint(uniform(0, bar->width() - 1),
                                                     uniform(0, bar->height() - 1)))
                              : QPoint(uniform(0, win->width() - 1), uniform(0, win->height() - 1));
        return Event::wheel(notches, at);
    }
    // Anywhere in the window's client area, below the menu bar.
    QWidget* client = board->win()->centralWidget();
    return Event::clickAt(inWindow(
        client, QPoint(uniform(0, client->width() - 1), uniform(0, client->height() - 1))));
}

// Keys a keyboard player uses most: moving the focus, pressing, the digits, scrolling.
Event RandomPlayer::randomKey()
{
    const int roll = uniform(0, 99);
    if (roll < 20)
        return Event::keyPress(Qt::Key_Tab);
    if (roll < 28)
        return Event::keyPress(Qt::Key_Backtab);
    if (roll < 52)
        return Event::keyPress(chance(0.5) ? Qt::Key_Left : Qt::Key_Right);
    if (roll < 67)
        return Event::keyPress(Qt::Key_Space);
    if (roll < 72)
        return Event::keyPress(chance(0.5) ? Qt::Key_Return : Qt::Key_Enter);
    if (roll < 87)
        return Event::keyPress(Qt::Key_0 + uniform(0, Slots - 1), chance(0.3));
    static constexpr int scrolling[]
        = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    return Event::keyPress(scrolling[uniform(0, 5)]);
}

// What has the keyboard focus, as a target of a press.
Target RandomPlayer::focusTarget() const
{
    return targetOf(QApplication::focusWidget());
}

// The board control a widget is, or no target.
Target RandomPlayer::targetOf(const QWidget* widget) const
{
    for (int k = 0; k < Slots; ++k) {
        if (widget == board->slot(k))
            return {Target::Slot, k};
        if (widget == board->symbol(k))
            return {Target::Symbol, k};
    }
    if (widget == board->check())
        return {Target::CheckButton};
    if (widget == board->scroll())
        return {Target::Scroll};
    return {};
}

// A key does what a click on the focused control does; digits pick the symbol of that index
// while it is shown; the scrolling keys move the history from anywhere on the board.
void RandomPlayer::performKey(const Event& event)
{
    QWindow* window = board->win()->windowHandle();
    // Keys reach a window the player has in front: a closed dialog or box may have left the
    // offscreen window inactive.
    if (!board->win()->isActiveWindow()) {
        board->win()->activateWindow();
        if (!QTest::qWaitForWindowActive(board->win()))
            fail(QStringLiteral("the window would not become active for a key"));
    }
    const Qt::KeyboardModifiers modifiers = event.keypad ? Qt::KeypadModifier : Qt::NoModifier;
    const auto press = [&] { QTest::keyClick(window, Qt::Key(event.key), modifiers); };
    // A menu closed with Escape leaves the menu bar holding the keys; the player sees it lit
    // and leaves it with Escape before playing on.
    for (int i = 0; i < 3 && qobject_cast<QMenuBar*>(QApplication::focusWidget()); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
    }
    const Target focused = focusTarget();
    const bool activates
        = event.key == Qt::Key_Space || event.key == Qt::Key_Return || event.key == Qt::Key_Enter;
    if (activates && focused.kind == Target::CheckButton) {
        const int before = checks;
        performCheck(press);
        keyChecks += checks - before;
        return;
    }
    const QString digitsBefore = model.digits;
    if (model.playing) {
        const int v = board->scroll()->value();
        switch (event.key) {
        case Qt::Key_Up: scrollExpected = qMax(0, v - ArrowStep); break;
        case Qt::Key_Down: scrollExpected = qMin(ScrollMax, v + ArrowStep); break;
        case Qt::Key_PageUp: scrollExpected = qMax(0, v - PageStep); break;
        case Qt::Key_PageDown: scrollExpected = qMin(ScrollMax, v + PageStep); break;
        case Qt::Key_Home: scrollExpected = 0; break;
        case Qt::Key_End: scrollExpected = ScrollMax; break;
        case Qt::Key_Left:
        case Qt::Key_Right:
            // On the scroll bar the arrows step it; elsewhere they only move the focus.
            if (focused.kind != Target::Scroll)
                scrollExpected = v;
            break;
        default: scrollExpected = v; break;
        }
        if (activates && (focused.kind == Target::Slot || focused.kind == Target::Symbol))
            predictClick(focused);
        if (event.key >= Qt::Key_0 && event.key <= Qt::Key_9) {
            const int symbol = event.key - Qt::Key_0;
            if (!(model.hidden[symbol] && model.hideAbsent == 1))
                predictClick({Target::Symbol, symbol});
        }
    }
    ModalCloser closer; // only the check button opens a window
    closer.arm([this](QWidget* modal) {
        fail(QStringLiteral("a key opened a modal window: %1").arg(modal->windowTitle()));
        modal->close();
    });
    press();
    QApplication::processEvents();
    if (model.digits != digitsBefore)
        ++keyPicks;
    // On the slots the selection goes with the keyboard's focus.
    const Target now = focusTarget();
    const bool moves = event.key == Qt::Key_Tab || event.key == Qt::Key_Backtab
                       || event.key == Qt::Key_Left || event.key == Qt::Key_Right;
    if (model.playing && moves && now.kind == Target::Slot
        && !(focused.kind == Target::Slot && focused.index == now.index)) {
        model.selected = now.index;
        model.frameless = now.index;
    }
}

Target RandomPlayer::targetAt(QPoint at) const
{
    for (QWidget* w = board->win()->childAt(at); w && w != board->win(); w = w->parentWidget()) {
        Target t = targetOf(w);
        if (t.kind == Target::Scroll)
            t.part = board->scroll()->partAt(w->mapFrom(board->win(), at));
        if (t.kind != Target::Nothing)
            return t;
    }
    return {};
}

void RandomPlayer::scrollPredict(VScrollXP::Part part)
{
    const int v = board->scroll()->value();
    switch (part) {
    case VScrollXP::Part::UpArrow: scrollExpected = qMax(0, v - ArrowStep); break;
    case VScrollXP::Part::DownArrow: scrollExpected = qMin(ScrollMax, v + ArrowStep); break;
    case VScrollXP::Part::TrackAbove: scrollExpected = qMax(0, v - PageStep); break;
    case VScrollXP::Part::TrackBelow: scrollExpected = qMin(ScrollMax, v + PageStep); break;
    default: scrollExpected = v; break; // the thumb itself: a click without moving is no drag
    }
}

// Sets what the click must do, given what it lands on and the model's state.
void RandomPlayer::predictClick(const Target& target)
{
    if (!model.playing)
        return; // the idle snapshot says it all
    switch (target.kind) {
    case Target::Slot:
        if (!model.locked[target.index]) {
            model.selected = target.index;
            model.frameless = target.index;
        }
        break;
    case Target::Symbol:
        // A locked slot keeps its symbol, even while it is still the selected one.
        if (!model.locked[model.selected])
            model.digits[model.selected] = QChar(u'0' + target.index);
        break;
    case Target::Scroll: scrollPredict(target.part); break;
    default: break;
    }
}

void RandomPlayer::applyCheck(const QString& marks)
{
    Row row;
    row.marks = marks;
    row.digits = model.digits;
    for (int m = 0; m < Slots; ++m) {
        const int symbol = model.digits[m].digitValue();
        const QChar mark = m < marks.size() ? marks[m] : QChar();
        if (mark == u'*') {
            model.colour[m] = ExactGreen;
            model.locked[m] = true;
            model.candidates[m] = std::bitset<Slots>().set(symbol);
        } else {
            model.candidates[m].reset(symbol); // not exact: the code has another symbol here
            if (mark == u'?') {
                model.colour[m] = Orange;
            } else if (model.hideAbsent == 1) {
                model.colour[m] = Black;
                model.hidden[symbol] = true;
            }
        }
        row.colour[m] = model.colour[m];
    }
    // The look of a slot the first time it is locked; it must never change until a restart.
    for (int m = 0; m < Slots; ++m)
        if (model.locked[m] && model.lockedLook[m].isNull())
            model.lockedLook[m] = board->slot(m)->image().copy();
    model.rows.push_back(row);
    ++model.tries;
    ++checks;
}

// The check button, pressed by `press` (a click or a key). An end-of-game box is checked
// while it is open and closed with its OK.
void RandomPlayer::performCheck(const std::function<void()>& press)
{
    const bool expectCheck = model.playing;
    const int triesBefore = model.tries;
    bool boxSeen = false;
    ModalCloser closer;
    closer.arm([&](QWidget* modal) {
        boxSeen = true;
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box || !expectCheck) {
            fail(QStringLiteral("an unexpected modal window opened: %1").arg(modal->windowTitle()));
            modal->close();
            return;
        }
        const QString marks = marksOfRow(triesBefore);
        applyCheck(marks);
        const bool won = marks == QStringLiteral("**********");
        if (!won && model.tries < model.maxTries)
            fail(QStringLiteral("a box opened after check %1 of %2 that neither won nor lost (%3)")
                     .arg(model.tries)
                     .arg(model.maxTries)
                     .arg(marks));
        const QString text = won ? QStringLiteral("YOU WIN! (Hai Vinto!)")
                                 : QStringLiteral("YOU LOSE (Hai Perso!)");
        if (box->text() != text || box->windowTitle() != QStringLiteral("Quorvane"))
            fail(QStringLiteral("end-of-game box says '%1' titled '%2', wanted '%3'")
                     .arg(box->text(), box->windowTitle(), text));
        fail(broken(true, true)); // the last check stays visible until the box closes
        won ? ++wins : ++losses;
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    press();
    QApplication::processEvents();
    if (!expectCheck)
        return;
    if (boxSeen) {
        model.playing = false;
        model.restart();
        gameStart = log.size();
        return;
    }
    if (Game().TriesUsed != triesBefore + 1) {
        fail(QStringLiteral("a check in play moved the tries from %1 to %2")
                 .arg(triesBefore)
                 .arg(Game().TriesUsed));
        return;
    }
    const QString marks = marksOfRow(triesBefore);
    applyCheck(marks);
    if (marks == QStringLiteral("**********") || model.tries >= model.maxTries)
        fail(QStringLiteral("check %1 of %2 (%3) ended the game without a box")
                 .arg(model.tries)
                 .arg(model.maxTries)
                 .arg(marks));
    // The new row and every slot, pixel by pixel, right after it was painted.
    fail(brokenBoard(true));
}

void RandomPlayer::clickAt(QPoint at, const std::function<void()>& press)
{
    const Target target = targetAt(at);
    if (target.kind == Target::CheckButton) {
        performCheck(press);
        return;
    }
    predictClick(target);
    ModalCloser closer; // nothing but the check may open a window
    closer.arm([this](QWidget* modal) {
        fail(QStringLiteral("an unexpected modal window opened: %1").arg(modal->windowTitle()));
        modal->close();
    });
    press();
    QApplication::processEvents();
}

bool RandomPlayer::perform(const Event& event)
{
    scrollBefore = board->scroll()->value();
    scrollExpected.reset();
    scrollDirection = 0;
    idle.active = !model.playing && event.kind != Event::Menu && event.kind != Event::Options
                  && event.kind != Event::Recreate;
    if (idle.active) {
        idle.digits = board->digits();
        idle.selected = Game().SelectedSlot;
        idle.tries = Game().TriesUsed;
        idle.scroll = scrollBefore;
        idle.boardKey = board->board()->image().cacheKey();
        idle.boardImage = board->board()->image();
        for (int k = 0; k < Slots; ++k)
            idle.framed[k] = board->slot(k)->hasBorder();
    }
    QWidget* win = board->win();
    auto clickWidget = [&](QWidget* widget, QPoint local) {
        const QPoint at = inWindow(widget, local);
        clickAt(at, [&] { QTest::mouseClick(win->windowHandle(), Qt::LeftButton, {}, at); });
    };
    VScrollXP* bar = board->scroll();
    switch (event.kind) {
    case Event::ClickSlot:
        clickWidget(board->slot(event.index), board->slot(event.index)->rect().center());
        break;
    case Event::PickSymbol:
        // A hidden symbol is not there to click: the click falls on what lies under it.
        clickWidget(board->symbol(event.index), board->symbol(event.index)->rect().center());
        break;
    case Event::Check: clickWidget(board->check(), board->check()->rect().center()); break;
    case Event::ArrowUp: clickWidget(bar, bar->upArrowRect().center()); break;
    case Event::ArrowDown: clickWidget(bar, bar->downArrowRect().center()); break;
    case Event::TrackAbove:
    case Event::TrackBelow: {
        const QRect track = bar->trackRect(), thumb = bar->thumbRect();
        const bool above = event.kind == Event::TrackAbove;
        const int top = above ? track.top() : thumb.bottom() + 1;
        const int bottom = above ? thumb.top() - 1 : track.bottom();
        if (top > bottom) { // no track on that side: click the thumb's end instead
            clickWidget(bar, QPoint(bar->width() / 2, above ? thumb.top() : thumb.bottom()));
            break;
        }
        clickWidget(bar, QPoint(bar->width() / 2, (top + bottom) / 2));
        break;
    }
    case Event::DragThumb: performDrag(event); break;
    case Event::Wheel: performWheel(event); break;
    case Event::ClickAt:
        clickAt(event.at,
                [&] { QTest::mouseClick(win->windowHandle(), Qt::LeftButton, {}, event.at); });
        break;
    case Event::Menu: performMenu(event); break;
    case Event::Options: performOptions(event); break;
    case Event::Recreate: makeWindow(); break;
    case Event::Key: performKey(event); break;
    }
    if (failure.isEmpty())
        failure = brokenFocus(event);
    if (!failure.isEmpty())
        return false;
    if (idle.active) {
        failure = brokenIdle();
        idle.boardImage = QImage(); // a copy held on would make every later paint copy the board
    }
    if (failure.isEmpty() && scrollExpected && bar->value() != *scrollExpected)
        failure = QStringLiteral("the scroll bar went from %1 to %2, expected %3")
                      .arg(scrollBefore)
                      .arg(bar->value())
                      .arg(*scrollExpected);
    if (failure.isEmpty() && scrollDirection != 0 && model.playing) {
        const int moved = bar->value() - scrollBefore;
        if (moved * scrollDirection < 0
            || (moved == 0 && scrollBefore != (scrollDirection > 0 ? ScrollMax : 0)))
            failure = QStringLiteral("the wheel moved the board from %1 to %2")
                          .arg(scrollBefore)
                          .arg(bar->value());
    }
    return failure.isEmpty();
}

void RandomPlayer::performDrag(const Event& event)
{
    VScrollXP* bar = board->scroll();
    QWindow* window = board->win()->windowHandle();
    const QRect thumb = bar->thumbRect(), track = bar->trackRect();
    const QPoint grab(bar->width() / 2, thumb.top() + uniform(0, thumb.height() - 1));
    const QPoint start = inWindow(bar, grab);
    if (model.playing) {
        const int span = track.height() - thumb.height();
        // A drag that ends where it began leaves the value as it was.
        scrollExpected = event.pixels == 0
                             ? bar->value()
                             : QStyle::sliderValueFromPosition(
                                 0, ScrollMax, thumb.top() + event.pixels - track.top(), span);
    }
    ModalCloser closer;
    closer.arm([this](QWidget* modal) {
        fail(QStringLiteral("a drag opened a modal window: %1").arg(modal->windowTitle()));
        modal->close();
    });
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    for (int step = 1; step <= event.moves; ++step) {
        QTest::mouseMove(window, start + QPoint(0, event.pixels * step / event.moves));
        QApplication::processEvents();
        // The board follows the thumb while it is dragged.
        if (board->board()->y() != -bar->value())
            fail(QStringLiteral("during a drag the board is at %1 with the bar at %2")
                     .arg(board->board()->y())
                     .arg(bar->value()));
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(0, event.pixels));
    QApplication::processEvents();
}

void RandomPlayer::performWheel(const Event& event)
{
    QWidget* win = board->win();
    const Target target = targetAt(event.at);
    if (target.kind == Target::Scroll)
        scrollDirection = event.notches > 0 ? 1 : -1;
    else
        scrollExpected = board->scroll()->value();
    if (!model.playing) { // the idle snapshot covers it
        scrollExpected.reset();
        scrollDirection = 0;
    }
    QWheelEvent wheel(QPointF(event.at), QPointF(win->mapToGlobal(event.at)), QPoint(),
                      QPoint(0, -120 * event.notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(win->windowHandle(), &wheel);
    QApplication::processEvents();
}

// Opens "Partita" from the menu bar and clicks the item, as a person does; false if the
// menu did not open.
bool RandomPlayer::clickThroughMenuBar(QAction* item)
{
    QMenuBar* bar = board->win()->menuBar();
    auto* menu = board->find<QMenu>(QStringLiteral("b(0)"));
    const QPoint title = bar->actionGeometry(menu->menuAction()).center();
    QTest::mouseClick(board->win()->windowHandle(), Qt::LeftButton, {}, inWindow(bar, title));
    QApplication::processEvents();
    if (QApplication::activePopupWidget() != menu) {
        fail(QStringLiteral("the menu bar did not open \"Partita\""));
        return false;
    }
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                      menu->actionGeometry(item).center());
    return true;
}

void RandomPlayer::performMenu(const Event& event)
{
    QAction* item = board->menu(event.index);
    const bool enabled = item->isEnabled();
    ModalCloser closer;
    closer.arm([this](QWidget* modal) {
        fail(QStringLiteral("a menu item opened a modal window: %1").arg(modal->windowTitle()));
        modal->close();
    });
    if (event.viaBar) {
        if (!clickThroughMenuBar(item))
            return;
        QApplication::processEvents();
        if (QWidget* popup = QApplication::activePopupWidget()) {
            if (enabled)
                fail(QStringLiteral("the menu stayed open after choosing an enabled item"));
            QTest::keyClick(popup, Qt::Key_Escape); // a person gives up on a disabled item
            QApplication::processEvents();
            if (QApplication::activePopupWidget()) // the bar itself may keep the menu keyboard
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        }
    } else {
        if (!enabled)
            return; // only enabled items are chosen this way
        item->trigger();
        QApplication::processEvents();
    }
    if (!enabled)
        return;
    switch (event.index) {
    case 0:
        model.playing = true;
        // From the keys the focus lands on the selected slot, and the selection shows there.
        if (keysLast())
            model.frameless = model.selected;
        break;
    case 1:
        model.playing = false;
        model.restart();
        gameStart = log.size();
        if (keysLast()) {
            // The keys find the menu open on "Inizia"; the player leaves it with Escape.
            auto* menu = board->find<QMenu>(QStringLiteral("b(0)"));
            if (QApplication::activePopupWidget() != menu || menu->activeAction() != board->menu(0))
                fail(QStringLiteral("\"Termina\" from the keys left the menu closed"));
            for (int i = 0; i < 3 && QApplication::activePopupWidget(); ++i) {
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
                QApplication::processEvents();
            }
        }
        break;
    case 5:
        if (board->win()->isVisible())
            fail(QStringLiteral("\"Chiudi\" left the window open"));
        else
            makeWindow(); // the player starts the game again
        break;
    default: break;
    }
}

void RandomPlayer::handleOptions(frmOption* dialog, const Event& event)
{
    const OptionsDriver driver(*dialog);
    QComboBox* list = driver.tries();
    QCheckBox* first = driver.box(0);
    QCheckBox* second = driver.box(1);
    if (!driver.complete()) {
        fail(QStringLiteral("the options dialog lacks its controls"));
        dialog->close();
        return;
    }
    // It opens on the stored values.
    const QString shown = QStringLiteral("%1").arg(model.maxTries, 2, 10, QLatin1Char('0'));
    if (list->currentText() != shown || first->isChecked() != (model.hideMoves == 1)
        || second->isChecked() != (model.hideAbsent == 1))
        fail(QStringLiteral("the dialog opened on %1 %2 %3, stored %4 %5 %6")
                 .arg(list->currentText())
                 .arg(first->isChecked())
                 .arg(second->isChecked())
                 .arg(shown)
                 .arg(model.hideMoves)
                 .arg(model.hideAbsent));
    list->setCurrentIndex(event.options.listIndex);
    for (int extra = 0; extra < event.options.toggles; ++extra) // changing one's mind on the way
        driver.clickBox(extra % 2);
    driver.setBox(0, event.options.hideMoves == 1);
    driver.setBox(1, event.options.hideAbsent == 1);
    if (first->isChecked() != (event.options.hideMoves == 1)
        || second->isChecked() != (event.options.hideAbsent == 1))
        fail(QStringLiteral("a click on a check box did not toggle it"));
    switch (event.options.leave) {
    case Leave::Ok:
        model.maxTries = event.options.listIndex + GameState::FewestTries;
        model.hideMoves = first->isChecked() ? 1 : 0;
        model.hideAbsent = second->isChecked() ? 1 : 0;
        driver.press(OptionsDriver::Ok);
        break;
    case Leave::Annulla: driver.press(OptionsDriver::Annulla); break;
    case Leave::Close: driver.close(); break;
    }
}

void RandomPlayer::performOptions(const Event& event)
{
    QAction* item = board->menu(3);
    if (!item->isEnabled())
        return;
    bool opened = false;
    ModalCloser closer;
    closer.arm([&](QWidget* modal) {
        opened = true;
        if (auto* dialog = qobject_cast<frmOption*>(modal)) {
            handleOptions(dialog, event);
        } else {
            fail(QStringLiteral("\"Option\" opened something else: %1").arg(modal->windowTitle()));
            modal->close();
        }
    });
    if (event.viaBar) {
        if (!clickThroughMenuBar(item))
            return;
    } else {
        item->trigger();
    }
    QApplication::processEvents();
    if (!opened) {
        fail(QStringLiteral("\"Option\" opened no dialog"));
        return;
    }
    if (event.options.leave == Leave::Ok) {
        ++optionsOk;
        model.restart();
        gameStart = log.size();
    }
}

void RandomPlayer::report(const Event& event)
{
    std::fprintf(stderr, "\nRandom play broke at event %ld (%s): %s\n", done,
                 event.describe().c_str(), qPrintable(failure));
    std::fprintf(stderr, "Seed %u. Replay: QUORVANE_SEED=%u QUORVANE_RANDOM_EVENTS=%ld\n", seed,
                 seed, events);
    const QString path
        = QDir::temp().filePath(QStringLiteral("quorvane-randomplay-%1.log").arg(seed));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QTextStream out(&file);
        for (std::size_t i = 0; i < log.size(); ++i)
            out << i << ": " << QString::fromStdString(log[i].describe()) << '\n';
        std::fprintf(stderr, "All %zu events since the window was made are in %s\n", log.size(),
                     qPrintable(path));
    }
    std::size_t from = gameStart;
    if (log.size() > ShownLogTail && from > log.size() - ShownLogTail)
        from = log.size() - ShownLogTail;
    if (log.size() <= ShownLogTail)
        from = 0;
    std::fprintf(stderr, "Events since the window was made (%zu), from %zu%s:\n", log.size(), from,
                 from > 0 ? "" : " (all)");
    for (std::size_t i = from; i < log.size(); ++i)
        std::fprintf(stderr, "  %5zu %s%s\n", i, log[i].describe().c_str(),
                     i == gameStart ? "   <- game starts" : "");
}

} // namespace RandomPlay
