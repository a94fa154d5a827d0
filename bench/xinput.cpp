// A second connection to the X server for the benchmarks: real pointer input and screen reads.
#include "xinput.h"

// After Qt's headers: X11's macros (None, Bool, Status) would clash with them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstddef>
#include <cstdint>

namespace {

Display* dpy(void* display)
{
    return static_cast<Display*>(display);
}

// File-level because an Xlib error handler gets no pointer of the caller's; grabShared() clears it
// before attaching and reads it afterwards.
bool attachFailed = false;

// Stands in for Xlib's default handler, which would end the program on a refused attach. Xlib
// ignores the returned value.
int noteAttachError(Display*, XErrorEvent*)
{
    attachFailed = true;
    return 0;
}

} // namespace

// Kept from one grab to the next, so the segment only grows. `bytes` is nonzero just while a
// segment is attached on both sides, which is what the destructor and grabShared() test before
// detaching.
struct XInput::Shared {
    XShmSegmentInfo segment{};
    std::size_t bytes = 0;
    unsigned long window = 0; // the window whose visual and depth are known
    Visual* visual = nullptr;
    int depth = 0;
};

// A display without XTEST is closed again, so display_ is either null or fit for input. The other
// methods use it unchecked: ask isOpen() first.
XInput::XInput()
{
    Display* display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (display && !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        display = nullptr;
    }
    display_ = display;
}

XInput::~XInput()
{
    // Detaching needs the connection, so it comes before XCloseDisplay.
    if (shared_ && shared_->bytes) {
        XShmDetach(dpy(display_), &shared_->segment);
        shmdt(shared_->segment.shmaddr);
    }
    if (display_)
        XCloseDisplay(dpy(display_));
}

void XInput::moveTo(QPoint global)
{
    XTestFakeMotionEvent(dpy(display_), -1, global.x(), global.y(), CurrentTime);
    XSync(dpy(display_), False);
}

void XInput::click()
{
    XTestFakeButtonEvent(dpy(display_), 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy(display_), 1, False, CurrentTime);
    // Sends both events without waiting for the server to handle them, unlike moveTo().
    XFlush(dpy(display_));
}

// A null image has two meanings, told apart by sharedFailed_: set, shared memory is given up for
// good; unset, only this read failed.
QImage XInput::grabShared(unsigned long window, const QRect& area)
{
    Display* display = dpy(display_);
    if (sharedFailed_ || !XShmQueryExtension(display)) {
        sharedFailed_ = true;
        return {};
    }
    if (!shared_)
        shared_ = std::make_unique<Shared>();
    Shared& shared = *shared_;
    // Asked once per window, as the query costs a round trip to the server.
    if (shared.window != window) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, window, &attributes)) {
            sharedFailed_ = true;
            return {};
        }
        shared.window = window;
        shared.visual = attributes.visual;
        shared.depth = attributes.depth;
    }
    const auto width = unsigned(area.width()), height = unsigned(area.height());
    // Made without data, since the row length it works out is needed to size the segment.
    XImage* shot = XShmCreateImage(display, shared.visual, unsigned(shared.depth), ZPixmap, nullptr,
                                   &shared.segment, width, height);
    if (!shot) {
        sharedFailed_ = true;
        return {};
    }
    // An area of 448 by 545 at 32 bits a pixel has rows of 1792 bytes and needs 976640; a smaller
    // one later reuses that segment.
    const std::size_t bytes = std::size_t(shot->bytes_per_line) * height;
    if (bytes > shared.bytes) {
        // A larger segment; the old one goes once the server has let it go.
        if (shared.bytes) {
            XShmDetach(display, &shared.segment);
            XSync(display, False);
            shmdt(shared.segment.shmaddr);
            // Zeroed at once, so a failure further down leaves nothing for the destructor to
            // detach twice.
            shared.bytes = 0;
        }
        shared.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        void* memory = shared.segment.shmid < 0 ? nullptr : shmat(shared.segment.shmid, nullptr, 0);
        // shmat says no with an address of all ones.
        if (memory == nullptr || reinterpret_cast<std::intptr_t>(memory) == -1) {
            XDestroyImage(shot);
            sharedFailed_ = true;
            return {};
        }
        shared.segment.shmaddr = static_cast<char*>(memory);
        shared.segment.readOnly = False;
        attachFailed = false;
        XErrorHandler previous = XSetErrorHandler(noteAttachError);
        XShmAttach(display, &shared.segment);
        // Errors arrive asynchronously: the wait brings a refusal in while noteAttachError is
        // still installed.
        XSync(display, False);
        XSetErrorHandler(previous);
        // Only after the sync, when the server has had its chance to attach, and before the check,
        // so a refused segment is removed too.
        shmctl(shared.segment.shmid, IPC_RMID, nullptr); // gone with the last user
        if (attachFailed) {
            shmdt(shared.segment.shmaddr);
            XDestroyImage(shot);
            sharedFailed_ = true;
            return {};
        }
        shared.bytes = bytes;
    }
    shot->data = shared.segment.shmaddr;
    // The result is a plain view with no conversion, so the server's layout must already match
    // Format_RGB32.
    const bool direct
        = shot->bits_per_pixel == 32 && shot->red_mask == 0xff0000 && shot->green_mask == 0xff00
          && shot->blue_mask == 0xff
          && shot->byte_order
                 == (QSysInfo::ByteOrder == QSysInfo::LittleEndian ? LSBFirst : MSBFirst);
    const bool read = direct && XShmGetImage(display, window, shot, area.x(), area.y(), AllPlanes);
    const int stride = shot->bytes_per_line;
    XDestroyImage(shot); // the header only: the pixels stay in the segment
    if (!direct) {
        sharedFailed_ = true;
        return {};
    }
    if (!read)
        return {};
    // QImage does not copy this buffer; a larger grab or the destructor unmaps it, so copy() what
    // must last.
    return {reinterpret_cast<uchar*>(shared.segment.shmaddr), int(width), int(height), stride,
            QImage::Format_RGB32};
}

QImage XInput::grab(unsigned long window, const QRect& area)
{
    // Falls through to the socket only once shared memory is ruled out; a single failed read is
    // returned as null.
    if (QImage shared = grabShared(window, area); !shared.isNull() || !sharedFailed_)
        return shared;
    XImage* shot = XGetImage(dpy(display_), window, area.x(), area.y(), unsigned(area.width()),
                             unsigned(area.height()), AllPlanes, ZPixmap);
    if (!shot)
        return {};
    QImage image(area.size(), QImage::Format_RGB32);
    // A 24-bit true-colour screen keeps 0x00RRGGBB words, as QImage does: copy the rows.
    const bool direct
        = shot->bits_per_pixel == 32 && shot->red_mask == 0xff0000 && shot->green_mask == 0xff00
          && shot->blue_mask == 0xff
          && shot->byte_order
                 == (QSysInfo::ByteOrder == QSysInfo::LittleEndian ? LSBFirst : MSBFirst);
    for (int y = 0; y < area.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* source
            = reinterpret_cast<const quint32*>(shot->data + y * shot->bytes_per_line);
        for (int x = 0; x < area.width(); ++x)
            line[x] = 0xff000000u | (direct ? source[x] : QRgb(XGetPixel(shot, x, y)));
    }
    // Frees the pixels as well here, since XGetImage allocated them; the rows are already copied.
    XDestroyImage(shot);
    return image;
}
