// An application that notes when a chosen window's first frame is painted and flushed, then quits.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <cstdint>

// Used by the start-up probes: a frame counts once every widget painted while handling one event
// has gone to the window's backing store and, on X11, the server has answered a round trip after
// the flush, so the pixels are in its framebuffer. notify() is the one place that sees an event
// both before and after its handler ran.
class FirstFrameApp : public QApplication {
    Q_OBJECT
public:
    FirstFrameApp(int& argc, char** argv);

    // The window whose first frame ends the run; set before it is shown.
    void watch(QWidget* window) { watched_ = window; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    // Prints "first_frame_ns=... rss_kb=... hwm_kb=... widgets=..." and asks the loop to quit.
    void report();

    QPointer<QWidget> watched_;
    int depth_ = 0;           // nesting of notify(), so only the outermost event ends a frame
    bool paintedNow_ = false; // a widget of the watched window was painted in this event
    bool done_ = false;
};
