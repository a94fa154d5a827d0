// A second connection to the X server for the benchmarks: real pointer input and screen reads.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <memory>

// Input goes in through the XTEST extension, so the server delivers it to the window as it
// would a person's mouse; pixels come back from the server's own framebuffer.
class XInput {
public:
    XInput();
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    // False when no display could be opened or it lacks XTEST.
    bool isOpen() const { return display_ != nullptr; }

    // Moves the pointer to a point of the root window and waits until the server has it.
    void moveTo(QPoint global);
    // A left press and release where the pointer is, sent at once.
    void click();
    // The window's pixels in `area` (window coordinates) as the server shows them now, as
    // RGB32 words (the top byte means nothing). Where the server shares memory with us, the image
    // is a view of that memory, good until the next grab: the pixels are not sent down the socket
    // and copied.
    QImage grab(unsigned long window, const QRect& area);

private:
    struct Shared; // a memory segment the server writes the pixels into

    // The pixels through the shared segment, or a null image where the server cannot do it.
    QImage grabShared(unsigned long window, const QRect& area);

    void* display_ = nullptr; // Display*, kept opaque so X11's macros stay out of Qt code
    std::unique_ptr<Shared> shared_;
    bool sharedFailed_ = false; // no shared memory with this server: read through the socket
};
