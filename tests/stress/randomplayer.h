// A seeded random player on the real window: makes events, performs them on the window, keeps
// the model of what the game should be and checks it after every event.
#pragma once

#include <QPoint>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "../common/boarddriver.h"
#include "../common/fixedclock.h"
#include "playmodel.h"
#include "randomevent.h"

class QAction;
class frmOption;

namespace RandomPlay {

class RandomPlayer {
public:
    RandomPlayer(quint32 seed, long events);

    // Runs every event; false with the failure printed when an invariant broke.
    bool run();
    long eventsDone() const { return done; }
    int recreations = 0;
    int wins = 0;
    int losses = 0;
    int checks = 0;
    int optionsOk = 0;
    int keyChecks = 0; // checks made with Space or Enter on the check button
    int keyPicks = 0;  // keys (Space, Enter, a digit) that changed a slot's symbol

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
    void performCheck(const std::function<void()>& press);
    Event randomKey();
    void performKey(const Event& event);
    Target focusTarget() const;
    Target targetOf(const QWidget* widget) const;
    void applyCheck(const QString& marks);
    bool clickThroughMenuBar(QAction* item);
    void performMenu(const Event& event);
    void performOptions(const Event& event);
    void handleOptions(frmOption* dialog, const Event& event);
    void performDrag(const Event& event);
    void performWheel(const Event& event);

    // Invariants (invariants.cpp): empty when all hold, else what broke.
    QString broken(bool boxOpen, bool deep);
    QString brokenBoard(bool deep);
    QString brokenIdle() const;
    QString brokenFocus(const Event& event) const;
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
    // Whether the last press anywhere was a key: the game then brings the focus where the keys
    // can go on (the slot at "Inizia", the open menu between games).
    std::unique_ptr<QObject> pressWatch;
    bool keysLast() const;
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

} // namespace RandomPlay
