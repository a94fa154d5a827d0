// Reads what a window manager sees of our windows on an X server: properties, frames, states.
#pragma once

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QRect>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

namespace QuorvaneTest {

class X11Props {
public:
    X11Props()
    {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        c = x11 ? x11->connection() : nullptr;
        if (c)
            root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    }
    bool ok() const { return c != nullptr; }

    xcb_atom_t atom(const char* name) const
    {
        Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
        return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // The 32-bit items of a property, empty when it is not set.
    std::vector<uint32_t> values(xcb_window_t window, const char* name) const
    {
        Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20),
            nullptr));
        if (!r || r->format != 32)
            return {};
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
        // The length is a byte count; a count the compiler can see is never negative spares
        // GCC 12's optimiser a false alarm about freeing the vector.
        const auto count = std::size_t(std::max(0, xcb_get_property_value_length(r.get()))) / 4;
        return {v, v + count};
    }
    bool has(xcb_window_t window, const char* property, const char* item) const
    {
        const auto list = values(window, property);
        const xcb_atom_t a = atom(item);
        return std::find(list.begin(), list.end(), a) != list.end();
    }

    // Whether the window's own icon has a pixel to show (a blank one shows nothing).
    bool showsIcon(xcb_window_t window) const
    {
        const auto icon = values(window, "_NET_WM_ICON"); // width, height, ARGB pixels, ...
        for (std::size_t at = 0; at + 2 <= icon.size();) {
            const std::size_t pixels = std::size_t(icon[at]) * icon[at + 1];
            for (std::size_t p = at + 2; p < at + 2 + pixels && p < icon.size(); ++p)
                if (icon[p] >> 24)
                    return true;
            at += 2 + pixels;
        }
        return false;
    }

    // The client area in root coordinates, and the frame around it as the manager reports it.
    QRect client(xcb_window_t window) const
    {
        Reply<xcb_get_geometry_reply_t> g(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
        Reply<xcb_translate_coordinates_reply_t> t(xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr));
        if (!g || !t)
            return {};
        return {t->dst_x, t->dst_y, g->width, g->height};
    }
    QRect frame(xcb_window_t window) const
    {
        const auto e = values(window, "_NET_FRAME_EXTENTS"); // left, right, top, bottom
        if (e.size() != 4)
            return {};
        return client(window).adjusted(-int(e[0]), -int(e[2]), int(e[1]), int(e[3]));
    }
    bool windowManager() const { return !values(root, "_NET_SUPPORTING_WM_CHECK").empty(); }
    QRect screen() const { return client(root); }
    // Where windows may go: the work area the manager leaves free of panels.
    QRect workArea() const
    {
        const auto w = values(root, "_NET_WORKAREA");
        return w.size() >= 4 ? QRect(int(w[0]), int(w[1]), int(w[2]), int(w[3])) : screen();
    }
    // Managed: the manager has framed and mapped it.
    bool managed(xcb_window_t window) const
    {
        return !values(window, "WM_STATE").empty()
               && values(window, "_NET_FRAME_EXTENTS").size() == 4;
    }

    // What a pager or a keyboard shortcut sends to change a window's state.
    void requestState(xcb_window_t window, const char* first, const char* second = nullptr) const
    {
        // Add the states, as a pager asks (source 2), which window managers obey.
        sendToWindowManager(window, "_NET_WM_STATE",
                            {1, atom(first), second ? atom(second) : 0, 2});
    }

    // What a minimize button sends.
    void requestIconic(xcb_window_t window) const
    {
        sendToWindowManager(window, "WM_CHANGE_STATE", {3}); // IconicState
    }
    // Iconic in the ICCCM sense: minimized, or hidden with a minimized owner.
    bool iconic(xcb_window_t window) const
    {
        const auto state = values(window, "WM_STATE");
        return !state.empty() && state[0] == 3;
    }

    static xcb_window_t id(const QWidget* widget)
    {
        return static_cast<xcb_window_t>(widget->winId());
    }

private:
    // A client message about window to the root window, where the window manager listens.
    void sendToWindowManager(xcb_window_t window, const char* type,
                             std::initializer_list<std::uint32_t> data) const
    {
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = window;
        ev.type = atom(type);
        int k = 0;
        for (std::uint32_t value : data)
            ev.data.data32[k++] = value;
        xcb_send_event(c, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&ev));
        xcb_flush(c);
    }

    struct Free {
        void operator()(void* p) const { std::free(p); }
    };
    template <typename T> using Reply = std::unique_ptr<T, Free>;

    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
};

} // namespace QuorvaneTest
