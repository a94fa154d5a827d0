// What every test of the game's window starts and ends with: the game's faces, a clock the test
// sets (so each new game draws a known code), and no modal window left open afterwards.
#pragma once

#include <QObject>

#include <memory>

#include "fixedclock.h"

namespace QuorvaneTest {

// A window test derives from this instead of QObject. A test class that needs more at one of
// these points declares the slot itself and calls the one here first.
class WindowTest : public QObject {
    Q_OBJECT
public:
    explicit WindowTest(float clockSeconds = 36000.25f) : clockSeconds(clockSeconds) { }

protected slots:
    void initTestCase();
    void init();
    void cleanup();

protected:
    // The clock every new game of the running test reads.
    FixedClock& gameClock() { return *fixedClock; }

private:
    float clockSeconds;
    std::unique_ptr<FixedClock> fixedClock;
};

} // namespace QuorvaneTest
