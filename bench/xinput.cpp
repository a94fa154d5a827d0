// A second connection to the X server for the benchmarks: real pointer input and screen reads.
#include "xinput.h"

// After Qt's headers: X11's macros (None, Bool, Status) would clash with them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

Display* dpy(void* display)
{
    return static_cast<Display*>(display);
}

} // namespace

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
    XFlush(dpy(display_));
}

QImage XInput::grab(unsigned long window, const QRect& area)
{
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
    XDestroyImage(shot);
    return image;
}
