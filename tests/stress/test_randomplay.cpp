// A seeded random player on the real window, with what a player relies on checked after every
// event.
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

#include <array>
#include <bitset>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../common/boarddriver.h"
#include "../common/fixedclock.h"
#include "../common/modalcloser.h"
#include "frmoption.h"
#include "uifonts.h"

using namespace QuorvaneTest;
using LibQuorvane::Game;
using LibQuorvane::GameState;

#ifndef QUORVANE_RANDOM_EVENTS_DEFAULT
#define QUORVANE_RANDOM_EVENTS_DEFAULT 100000
#endif

namespace {

constexpr quint32 DefaultSeed = 20240611;
constexpr int Slots = 10;
constexpr int SlotPitch = 40;
constexpr int RowPitch = 34;
constexpr int BoardHeight = GameState::MostTries * RowPitch; // a row for every check allowed
constexpr int ScrollMax = BoardHeight - 345;
constexpr int ArrowStep = 34;
constexpr int PageStep = 128;
constexpr int DeepCheckEvery = 200; // pixel-by-pixel checks of every slot and the whole board
constexpr int ShownLogTail = 60;    // events printed on failure before the current game's

std::optional<long> envNumber(const char* name)
{
    const QByteArray text = qgetenv(name);
    bool ok = false;
    const long value = text.toLong(&ok);
    return ok ? std::optional<long>(value) : std::nullopt;
}

// One thing the player does, as the failure log tells it.
struct Event {
    enum Kind {
        ClickSlot,  // a: slot
        PickSymbol, // a: palette symbol, hidden or not
        Check,
        ArrowUp,
        ArrowDown,
        TrackAbove,
        TrackBelow,
        DragThumb, // a: pixels down (negative: up), b: moves on the way
        Wheel,     // a: notches down (negative: up), at: window point
        ClickAt,   // at: window point
        Menu,      // a: item of "Partita"; viaBar: opened from the menu bar
        Options,   // a: list index, b: hide moves, c: hide absent, d: 0 Ok 1 Annulla 2 close, e:
                   // extra toggles
        Recreate,
    } kind;
    int a = 0, b = 0, c = 0, d = 0, e = 0;

    explicit Event(Kind kind, int a = 0, int b = 0, int c = 0, int d = 0, int e = 0)
        : kind(kind), a(a), b(b), c(c), d(d), e(e)
    {
    }
    QPoint at;
    bool viaBar = false;

    std::string describe() const
    {
        static const char* const items[] = {"Inizia", "Termina", "-", "Option", "-", "Chiudi"};
        static const char* const leaves[] = {"Ok", "Annulla", "close"};
        const std::string bar = viaBar ? " (menu bar)" : "";
        switch (kind) {
        case ClickSlot: return "click PicMy(" + std::to_string(a) + ")";
        case PickSymbol: return "pick ImgScelta(" + std::to_string(a) + ")";
        case Check: return "check";
        case ArrowUp: return "scroll arrow up";
        case ArrowDown: return "scroll arrow down";
        case TrackAbove: return "scroll track above thumb";
        case TrackBelow: return "scroll track below thumb";
        case DragThumb:
            return "drag thumb " + std::to_string(a) + "px in " + std::to_string(b) + " moves";
        case Wheel:
            return "wheel " + std::to_string(a) + " at (" + std::to_string(at.x()) + ","
                   + std::to_string(at.y()) + ")";
        case ClickAt:
            return "click at (" + std::to_string(at.x()) + "," + std::to_string(at.y()) + ")";
        case Menu: return std::string("menu ") + items[a] + bar;
        case Options: {
            const std::string tries = (a + 2 < 10 ? "0" : "") + std::to_string(a + 2);
            return std::string("options ") + leaves[d] + " " + tries + " " + std::to_string(b) + " "
                   + std::to_string(c) + " (+" + std::to_string(e) + " toggles)" + bar;
        }
        case Recreate: return "recreate the window";
        }
        return "?";
    }
};

// What a player's click lands on, found by the window's own hit testing.
struct Target {
    enum Kind { Nothing, Slot, Symbol, CheckButton, Scroll } kind = Nothing;
    int index = 0;
    VScrollXP::Part part = VScrollXP::Part::None;
};

// One painted row of the history board, as the check that made it left it.
struct Row {
    QString marks;
    QString digits;
    std::array<QRgb, Slots> colour{};
};

// What the game should look like: kept from the events alone, never read back from the window.
struct Model {
    bool playing = false;
    int maxTries = 5;
    int hideMoves = 0;
    int hideAbsent = 1;
    int tries = 0;
    int selected = 0;
    int frameless = -1; // the slot shown as selected, -1 for none
    QString digits = QStringLiteral("0000000000");
    std::array<QRgb, Slots> colour{};
    std::array<bool, Slots> locked{};
    std::array<QImage, Slots> lockedLook{}; // a locked slot's image as the check left it
    std::array<bool, Slots> hidden{};       // palette cells the checks have hidden
    std::vector<Row> rows;
    std::array<std::bitset<Slots>, Slots> candidates{}; // the player's deductions per slot

    Model() { restart(); }

    // Restart of the window: a new code; options, scroll position and state untouched.
    void restart()
    {
        tries = 0;
        selected = 0;
        frameless = -1; // every slot gets its frame back
        digits = QStringLiteral("0000000000");
        colour.fill(StartGreen);
        locked.fill(false);
        lockedLook.fill(QImage());
        hidden.fill(false);
        rows.clear();
        for (auto& c : candidates)
            c = std::bitset<Slots>(0x1FF); // a code holds symbols 0 to 8
    }
};

QRgb rgb(QRgb c)
{
    return c & 0xFFFFFF;
}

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

class RandomPlayer {
public:
    RandomPlayer(quint32 seed, long events) : seed(seed), events(events), rng(seed)
    {
        for (int d = 0; d < Slots; ++d) {
            symbolArt[d] = SymbolArt::symbol(d).toImage();
            clear[d] = clearOffCross(symbolArt[d]);
        }
    }

    // Runs every event; false with the failure printed when an invariant broke.
    bool run();
    long eventsDone() const { return done; }
    int recreations = 0;
    int wins = 0;
    int losses = 0;
    int checks = 0;
    int optionsOk = 0;

private:
    void makeWindow();
    Event nextEvent();
    Event randomEvent();
    Event focusedEvent();
    bool perform(const Event& event);
    void clickAt(QPoint at, const std::function<void()>& press);
    Target targetAt(QPoint at) const;
    void predictClick(const Target& target);
    void scrollPredict(VScrollXP::Part part);
    void performCheckClick(QPoint at);
    void applyCheck(const QString& marks);
    bool clickThroughMenuBar(QAction* item);
    void performMenu(const Event& event);
    void performOptions(const Event& event);
    void handleOptions(frmOption* dialog, const Event& event);
    void performDrag(const Event& event);
    void performWheel(const Event& event);

    // Invariants: empty when all hold, else what broke.
    QString broken(bool boxOpen, bool deep);
    QString brokenBoard(bool deep);
    QString brokenIdle() const;
    void fail(const QString& why)
    {
        if (failure.isEmpty())
            failure = why;
    }
    void report(const Event& event);

    QPoint inWindow(QWidget* widget, QPoint local) const
    {
        return widget->mapTo(board->win(), local);
    }

    quint32 seed;
    long events;
    std::mt19937 rng;
    std::unique_ptr<BoardDriver> board;
    std::unique_ptr<FixedClock> clock;
    Model model;
    std::array<QImage, Slots> symbolArt;
    std::array<QPoint, Slots> clear;
    long done = 0;
    bool focus = false;        // playing to win for a while
    std::vector<Event> log;    // since the window was made
    std::size_t gameStart = 0; // index in log of the event after the last restart
    QString failure;
    int scrollBefore = 0; // for the scroll predictions
    std::optional<int> scrollExpected;
    int scrollDirection = 0; // wheel: -1 up, +1 down, 0 none
    struct IdleSnapshot {
        bool active = false;
        QString digits;
        int selected = 0, tries = 0, scroll = 0;
        qint64 boardKey = 0;
        QImage boardImage;
        std::array<bool, Slots> framed{};
    } idle;

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng); }
};

void RandomPlayer::makeWindow()
{
    board.reset();
    board = std::make_unique<BoardDriver>();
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
        return Event{Event::PickSymbol, choices[uniform(0, int(choices.size()) - 1)]};
    }
    return Event{Event::Check};
}

Event RandomPlayer::randomEvent()
{
    if (chance(0.00005))
        return Event{Event::Recreate};
    QWidget* win = board->win();
    const bool idleNow = !model.playing;
    const int roll = uniform(0, 999);
    if (idleNow && roll < 250) {
        Event e{Event::Menu, 0};
        e.viaBar = chance(0.3);
        return e;
    }
    if (idleNow && roll < 330) {
        Event e{Event::Options, uniform(0, 28), uniform(0, 1),
                uniform(0, 1),  uniform(0, 2),  uniform(0, 2)};
        e.viaBar = chance(0.3);
        return e;
    }
    if (roll < 345) {
        Event e{Event::Menu, 1};
        e.viaBar = chance(0.3);
        return e;
    }
    if (roll < 350) { // a disabled item, tried from the bar: nothing happens
        Event e{Event::Menu, model.playing ? (chance(0.5) ? 0 : 3) : 1};
        e.viaBar = true;
        return e;
    }
    if (roll < 351 && chance(0.05)) {
        Event e{Event::Menu, 5};
        e.viaBar = chance(0.5);
        return e;
    }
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
    if (roll < 880)
        return Event{Event::DragThumb, uniform(-400, 400), uniform(1, 3)};
    if (roll < 900) {
        Event e{Event::Wheel, chance(0.5) ? uniform(1, 3) : -uniform(1, 3)};
        QWidget* bar = board->scroll();
        e.at = chance(0.7) ? inWindow(
                   bar, QPoint(uniform(0, bar->width() - 1), uniform(0, bar->height() - 1)))
                           : QPoint(uniform(0, win->width() - 1), uniform(0, win->height() - 1));
        return e;
    }
    // Anywhere in the window's client area, below the menu bar.
    QWidget* client = board->win()->centralWidget();
    Event e{Event::ClickAt};
    e.at = inWindow(client,
                    QPoint(uniform(0, client->width() - 1), uniform(0, client->height() - 1)));
    return e;
}

Target RandomPlayer::targetAt(QPoint at) const
{
    Target t;
    QWidget* w = board->win()->childAt(at);
    for (; w; w = w->parentWidget()) {
        for (int k = 0; k < Slots; ++k) {
            if (w == board->slot(k))
                return {Target::Slot, k};
            if (w == board->symbol(k))
                return {Target::Symbol, k};
        }
        if (w == board->check())
            return {Target::CheckButton};
        if (w == board->scroll()) {
            t.kind = Target::Scroll;
            t.part = board->scroll()->partAt(w->mapFrom(board->win(), at));
            return t;
        }
        if (w == board->win())
            break;
    }
    return t;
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

QString marksOfRow(int r)
{
    QString marks;
    if (r < 0 || r >= LibQuorvane::GameState::HistoryRows)
        return marks;
    for (const std::string& cell : Game().MoveHistory[r])
        marks += QString::fromStdString(cell);
    return marks;
}

// The check button, pressed where `at` lands. An end-of-game box is checked while it is
// open and closed with its OK.
void RandomPlayer::performCheckClick(QPoint at)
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
    QTest::mouseClick(board->win()->windowHandle(), Qt::LeftButton, {}, at);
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
        performCheckClick(at);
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
        clickWidget(board->slot(event.a), board->slot(event.a)->rect().center());
        break;
    case Event::PickSymbol:
        // A hidden symbol is not there to click: the click falls on what lies under it.
        clickWidget(board->symbol(event.a), board->symbol(event.a)->rect().center());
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
    }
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
        scrollExpected = event.a == 0 ? bar->value()
                                      : QStyle::sliderValueFromPosition(
                                          0, ScrollMax, thumb.top() + event.a - track.top(), span);
    }
    ModalCloser closer;
    closer.arm([this](QWidget* modal) {
        fail(QStringLiteral("a drag opened a modal window: %1").arg(modal->windowTitle()));
        modal->close();
    });
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    for (int step = 1; step <= event.b; ++step) {
        QTest::mouseMove(window, start + QPoint(0, event.a * step / event.b));
        QApplication::processEvents();
        // The board follows the thumb while it is dragged.
        if (board->board()->y() != -bar->value())
            fail(QStringLiteral("during a drag the board is at %1 with the bar at %2")
                     .arg(board->board()->y())
                     .arg(bar->value()));
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(0, event.a));
    QApplication::processEvents();
}

void RandomPlayer::performWheel(const Event& event)
{
    QWidget* win = board->win();
    const Target target = targetAt(event.at);
    if (target.kind == Target::Scroll)
        scrollDirection = event.a > 0 ? 1 : -1;
    else
        scrollExpected = board->scroll()->value();
    if (!model.playing) { // the idle snapshot covers it
        scrollExpected.reset();
        scrollDirection = 0;
    }
    QWheelEvent wheel(QPointF(event.at), QPointF(win->mapToGlobal(event.at)), QPoint(),
                      QPoint(0, -120 * event.a), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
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
    QAction* item = board->menu(event.a);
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
    switch (event.a) {
    case 0: model.playing = true; break;
    case 1:
        model.playing = false;
        model.restart();
        gameStart = log.size();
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
    auto* list = dialog->findChild<QComboBox*>(QStringLiteral("cmbTiri"));
    auto* first = dialog->findChild<QCheckBox*>(QStringLiteral("chkOption(0)"));
    auto* second = dialog->findChild<QCheckBox*>(QStringLiteral("chkOption(1)"));
    if (!list || !first || !second) {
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
    list->setCurrentIndex(event.a);
    for (int extra = 0; extra < event.e; ++extra) // changing one's mind on the way
        QTest::mouseClick(extra % 2 ? second : first, Qt::LeftButton, {}, QPoint(6, 8));
    if (first->isChecked() != (event.b == 1))
        QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(6, 8));
    if (second->isChecked() != (event.c == 1))
        QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(6, 8));
    if (first->isChecked() != (event.b == 1) || second->isChecked() != (event.c == 1))
        fail(QStringLiteral("a click on a check box did not toggle it"));
    switch (event.d) {
    case 0:
        model.maxTries = event.a + 2;
        model.hideMoves = first->isChecked() ? 1 : 0;
        model.hideAbsent = second->isChecked() ? 1 : 0;
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOk(0)")),
                          Qt::LeftButton);
        break;
    case 1:
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOk(1)")),
                          Qt::LeftButton);
        break;
    default: dialog->close(); break;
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
    if (event.d == 0) {
        ++optionsOk;
        model.restart();
        gameStart = log.size();
    }
}

QString RandomPlayer::brokenIdle() const
{
    if (board->digits() != idle.digits)
        return QStringLiteral("while idle the guess changed from %1 to %2")
            .arg(idle.digits, board->digits());
    if (Game().SelectedSlot != idle.selected)
        return QStringLiteral("while idle the selection moved from %1 to %2")
            .arg(idle.selected)
            .arg(Game().SelectedSlot);
    if (Game().TriesUsed != idle.tries)
        return QStringLiteral("while idle a check was counted");
    if (board->scroll()->value() != idle.scroll)
        return QStringLiteral("while idle the board scrolled from %1 to %2")
            .arg(idle.scroll)
            .arg(board->scroll()->value());
    for (int k = 0; k < Slots; ++k)
        if (board->slot(k)->hasBorder() != idle.framed[k])
            return QStringLiteral("while idle the frame of PicMy(%1) changed").arg(k);
    const QImage& now = board->board()->image();
    if (now.cacheKey() != idle.boardKey && now != idle.boardImage)
        return QStringLiteral("while idle the history board was painted");
    return {};
}

// A cross runs corner to corner: its centre and corners are red.
bool showsCross(const QImage& look)
{
    auto red = [&](int x, int y) { return rgb(look.pixel(x, y)) == rgb(Red); };
    return look.width() == 32 && red(16, 16) && red(1, 1) && red(30, 1) && red(1, 30)
           && red(30, 30);
}

QString RandomPlayer::broken(bool boxOpen, bool deep)
{
    const auto& game = Game();
    FrmMain* win = board->win();
#define BROKEN(cond, ...)                                                                          \
    do {                                                                                           \
        if (!(cond))                                                                               \
            return QStringLiteral(__VA_ARGS__);                                                    \
    } while (false)

    BROKEN(game.MaxTries >= GameState::FewestTries && game.MaxTries <= GameState::MostTries,
           "MaxTries out of the allowed range");
    BROKEN(game.TriesUsed >= 0 && game.TriesUsed <= game.MaxTries, "TriesUsed above MaxTries");
    BROKEN(game.DisplayOptions[GameState::HideMoves] == 0
               || game.DisplayOptions[GameState::HideMoves] == 1,
           "DisplayOptions[HideMoves] not 0/1");
    BROKEN(game.DisplayOptions[GameState::HideAbsent] == 0
               || game.DisplayOptions[GameState::HideAbsent] == 1,
           "DisplayOptions[HideAbsent] not 0/1");
    if (game.MaxTries != model.maxTries
        || game.DisplayOptions[GameState::HideMoves] != model.hideMoves
        || game.DisplayOptions[GameState::HideAbsent] != model.hideAbsent)
        return QStringLiteral("options are %1 %2 %3, the player set %4 %5 %6")
            .arg(game.MaxTries)
            .arg(game.DisplayOptions[GameState::HideMoves])
            .arg(game.DisplayOptions[GameState::HideAbsent])
            .arg(model.maxTries)
            .arg(model.hideMoves)
            .arg(model.hideAbsent);
    if (game.TriesUsed != model.tries)
        return QStringLiteral("TriesUsed is %1, the player made %2 checks")
            .arg(game.TriesUsed)
            .arg(model.tries);
    const QString caption
        = QStringLiteral("C o n t r o l l a : %1").arg(game.MaxTries - game.TriesUsed);
    if (board->check()->caption() != caption)
        return QStringLiteral("caption '%1', expected '%2'")
            .arg(board->check()->caption(), caption);
    if (game.SelectedSlot != model.selected)
        return QStringLiteral("SelectedSlot is %1, expected %2")
            .arg(game.SelectedSlot)
            .arg(model.selected);

    // The guess digits and what the slots show.
    const QString digits = board->digits();
    if (digits.size() != Slots)
        return QStringLiteral("Text1 holds '%1', not ten digits").arg(digits);
    if (digits != model.digits)
        return QStringLiteral("Text1 holds %1, the player entered %2").arg(digits, model.digits);
    int frameless = 0;
    for (int k = 0; k < Slots; ++k) {
        PictureBox* slot = board->slot(k);
        const QChar c = digits[k];
        BROKEN(c >= u'0' && c <= u'9', "Text1 holds a character that is not a digit");
        if (slot->picture().pixmap(QSize(SymbolArt::Size, SymbolArt::Size), 1.0).toImage()
            != symbolArt[c.digitValue()])
            return QStringLiteral("PicMy(%1) does not show symbol %2 of the guess digits")
                .arg(k)
                .arg(c);
        const QRgb colour = rgb(slot->backColor().rgb());
        if (colour != rgb(StartGreen) && colour != rgb(ExactGreen) && colour != rgb(Orange)
            && colour != rgb(Black))
            return QStringLiteral("PicMy(%1) has colour %2, not one of the four")
                .arg(k)
                .arg(colour, 6, 16);
        if (colour != rgb(model.colour[k]))
            return QStringLiteral("PicMy(%1) has colour %2, the marks gave %3")
                .arg(k)
                .arg(colour, 6, 16)
                .arg(rgb(model.colour[k]), 6, 16);
        const bool locked = !slot->isEnabledTo(board->picMain()); // disabled on its own
        if (locked != model.locked[k])
            return QStringLiteral("PicMy(%1) is %2locked, expected %3locked")
                .arg(k)
                .arg(QLatin1String(locked ? "" : "un"), QLatin1String(model.locked[k] ? "" : "un"));
        if (model.locked[k]) {
            if (colour != rgb(ExactGreen))
                return QStringLiteral("locked PicMy(%1) lost its bright green").arg(k);
            if (slot->image() != model.lockedLook[k])
                return QStringLiteral("locked PicMy(%1) changed its look (symbol or cross)").arg(k);
            if (deep && !showsCross(slot->image()))
                return QStringLiteral("locked PicMy(%1) shows no cross").arg(k);
        } else if (deep) {
            const QImage want = BoardDriver::slotLook(model.colour[k], c.digitValue());
            if (!sameLook(slot->image(), want))
                return QStringLiteral("PicMy(%1) is not its symbol on its colour").arg(k);
        }
        if (!slot->hasBorder())
            ++frameless;
    }
    if (frameless > 1)
        return QStringLiteral("%1 slots shown as selected").arg(frameless);
    if (model.frameless >= 0 ? board->slot(model.frameless)->hasBorder() || frameless != 1
                             : frameless != 0)
        return QStringLiteral("the frameless slot is not the one the player clicked (%1)")
            .arg(model.frameless);

    // The palette: hidden cells are the symbols marked absent this game.
    for (int s = 0; s < Slots; ++s) {
        const bool hidden = board->cell(s)->isHidden();
        const bool want = model.hideAbsent == 1 && model.hidden[s];
        if (hidden != want)
            return QStringLiteral("palette cell %1 is %2hidden, expected %3hidden")
                .arg(s)
                .arg(QLatin1String(hidden ? "" : "not "), QLatin1String(want ? "" : "not "));
    }

    // The two states and the menu.
    const bool idleNow = !board->picMain()->isEnabled();
    if (idleNow == model.playing)
        return QStringLiteral("the board is %1 but the game is %2")
            .arg(QLatin1String(idleNow ? "disabled" : "enabled"),
                 QLatin1String(model.playing ? "Playing" : "Idle"));
    if (board->menu(0)->isEnabled() != idleNow || board->menu(3)->isEnabled() != idleNow)
        return QStringLiteral("\"Inizia\"/\"Option\" enabled do not match the board's state");
    BROKEN(board->menu(1)->isEnabled() && board->menu(5)->isEnabled(),
           "\"Termina\" or \"Chiudi\" disabled");
    if (!boxOpen) {
        BROKEN(!QApplication::activeModalWidget(), "a modal window is left open");
        BROKEN(!QApplication::activePopupWidget(), "a popup menu is left open");
        BROKEN(win->isVisible(), "the window is not shown");
    }

    // The scroll bar and the board's place in its viewport.
    VScrollXP* bar = board->scroll();
    BROKEN(bar->max() == ScrollMax, "the scroll bar's max is not 675");
    if (bar->value() < 0 || bar->value() > ScrollMax)
        return QStringLiteral("scroll value %1 outside 0..675").arg(bar->value());
    if (board->board()->pos() != QPoint(0, -bar->value()))
        return QStringLiteral("the board is at (%1,%2) with the bar at %3")
            .arg(board->board()->x())
            .arg(board->board()->y())
            .arg(bar->value());
    BROKEN(board->board()->height() == BoardHeight, "the history board is not 1020 px tall");
    return brokenBoard(deep);
#undef BROKEN
}

// The history board against the recorded marks, one pixel per cell; every pixel when deep.
QString RandomPlayer::brokenBoard(bool deep)
{
    const auto& game = Game();
    const QImage& image = board->board()->image();
    const int painted = model.hideMoves == 0 ? int(model.rows.size()) : 0;
    for (int r = 0; r < int(model.rows.size()); ++r) {
        const Row& row = model.rows[r];
        const QString recorded = marksOfRow(r);
        if (recorded != row.marks)
            return QStringLiteral("MoveHistory row %1 holds %2, the check gave %3")
                .arg(r)
                .arg(recorded, row.marks);
        if (r >= painted)
            continue;
        for (int m = 0; m < Slots; ++m) {
            const int symbol = row.digits[m].digitValue();
            const QPoint at(SlotPitch * m + clear[symbol].x(), RowPitch * r + clear[symbol].y());
            const QChar mark = row.marks[m];
            const QRgb want = mark == u'*'                                      ? ExactGreen
                              : mark == u'?'                                    ? Orange
                              : game.DisplayOptions[GameState::HideAbsent] == 1 ? Black
                                                                                : row.colour[m];
            if (rgb(image.pixel(at)) != rgb(want) || rgb(want) != rgb(row.colour[m]))
                return QStringLiteral("board row %1 cell %2 (mark %3) is %4, expected %5")
                    .arg(r)
                    .arg(m)
                    .arg(mark)
                    .arg(rgb(image.pixel(at)), 6, 16)
                    .arg(rgb(want), 6, 16);
            if (mark == u'*' && rgb(image.pixel(SlotPitch * m + 16, RowPitch * r + 16)) != rgb(Red))
                return QStringLiteral("board row %1 cell %2 is exact but shows no cross")
                    .arg(r)
                    .arg(m);
            // The gaps between cells stay board green.
            if ((m + 1 < Slots
                 && rgb(image.pixel(SlotPitch * m + 35, RowPitch * r + 10)) != rgb(StartGreen))
                || rgb(image.pixel(SlotPitch * m + 10, RowPitch * r + 33)) != rgb(StartGreen))
                return QStringLiteral("board row %1 cell %2 spills into its gap").arg(r).arg(m);
            if (deep) {
                const QImage cell = image.copy(SlotPitch * m, RowPitch * r, 32, 32);
                const QImage look = mark == u'*' ? model.lockedLook[m]
                                                 : BoardDriver::slotLook(row.colour[m], symbol);
                // A locked slot's look is fixed at its first exact check; later rows copy it.
                if (mark == u'*'
                        ? cell != look.convertToFormat(cell.format()) && !sameLook(cell, look)
                        : !sameLook(cell, look))
                    return QStringLiteral("board row %1 cell %2 is not the slot as checked")
                        .arg(r)
                        .arg(m);
            }
        }
    }
    // Rows not painted yet are plain board green.
    for (int r = painted; r < GameState::MostTries; ++r)
        for (int m = 0; m < Slots; ++m)
            if (rgb(image.pixel(SlotPitch * m + 16, RowPitch * r + 16)) != rgb(StartGreen))
                return QStringLiteral("board row %1 cell %2 is painted with %3 checks shown")
                    .arg(r)
                    .arg(m)
                    .arg(painted);
    if (deep) {
        const int from = painted * RowPitch;
        if (!allOf(image.copy(0, from, image.width(), image.height() - from), StartGreen))
            return QStringLiteral("the board below row %1 is not plain green").arg(painted);
    }
    return {};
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

} // namespace

// The offscreen platform says, at every popup menu and far drag, what it cannot do; the rest
// of the messages go on to the test's own handler.
QtMessageHandler testHandler = nullptr;
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg
        && (message.startsWith(QLatin1String("This plugin does not support"))
            || message.contains(QLatin1String("occurs outside target window"))))
        return;
    testHandler(type, context, message);
}

class TestRandomPlay : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        UiFonts::install();
        testHandler = qInstallMessageHandler(quietOffscreen);
    }
    void cleanupTestCase() { qInstallMessageHandler(testHandler); }
    void randomPlay();
};

void TestRandomPlay::randomPlay()
{
    const quint32 seed = quint32(envNumber("QUORVANE_SEED").value_or(DefaultSeed));
    const long events
        = envNumber("QUORVANE_RANDOM_EVENTS").value_or(QUORVANE_RANDOM_EVENTS_DEFAULT);
    std::fprintf(stderr, "random play: seed %u, %ld events\n", seed, events);
    RandomPlayer player(seed, events);
    const bool ok = player.run();
    std::fprintf(
        stderr,
        "random play: %ld events, %d windows made, %d checks, %d won, %d lost, %d options Ok\n",
        player.eventsDone(), player.recreations + 1, player.checks, player.wins, player.losses,
        player.optionsOk);
    QVERIFY2(ok, "an invariant broke; the seed, the events and a replay command are printed above");
}

QTEST_MAIN(TestRandomPlay)
#include "test_randomplay.moc"
