// Waits for the X server to catch up with this program's own connection.
#include "serverroundtrip.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>

#ifdef QUORVANE_BENCH_XCB
#include <xcb/xcb.h>
#endif

bool serverRoundTrip()
{
#ifdef QUORVANE_BENCH_XCB
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t* connection = x11->connection();
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        return true;
    }
#endif
    return false;
}
