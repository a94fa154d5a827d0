// The pages a window's first frame is painted into, brought into memory before it is painted.
#pragma once

#include <QObject>

#include <cstddef>
#include <thread>

class QWidget;

// A window's backing store is fresh memory, and the first frame's painting would stop at each of
// its pages for the system to supply one: about a thousand at scale 2, some 3 ms. Once the native
// window exists and its size is settled, a thread of its own has the system supply them while
// the window is shown and the display answers, so the painting finds them in place. The thread
// only asks for the pages and never touches a pixel: a store that Qt replaces or frees meanwhile
// costs nothing but the asking.
class FramePages : public QObject {
    Q_OBJECT
public:
    // Starts bringing in the pages of the window's backing store where the system can (Linux)
    // and a second core is free; otherwise, or when the window has no store yet, does nothing.
    // The helper is the window's child, and the window waits for it when it is destroyed.
    static void bringIn(QWidget* window);

    // Waits until every page has been asked for.
    void finish();

    ~FramePages() override;

private:
    FramePages(QWidget* window, void* start, std::size_t length);

    std::thread thread_;
};
