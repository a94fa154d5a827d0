// Times the steps of a start-up probe: QUORVANE_BENCH_STEPS=1 prints each step's milliseconds.
#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

#include <cstdio>

class StepClock {
public:
    StepClock() : on_(qEnvironmentVariableIntValue("QUORVANE_BENCH_STEPS") == 1) { clock_.start(); }

    bool on() const { return on_; }

    // The step just ended: prints it when asked to and starts timing the next.
    void done(const char* what)
    {
        if (on_)
            std::fprintf(stderr, "step %-12s %7.2f ms\n", what, clock_.nsecsElapsed() / 1e6);
        clock_.restart();
    }

private:
    bool on_;
    QElapsedTimer clock_;
};
