// Where the game's windows open, and what their title bars offer, on every window manager.
#include "windowplacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLayout>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#ifdef QUORVANE_HAVE_XCB
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QThread>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#endif

namespace {

// A start as far inside [low, low + room) as a span of `length` can go, `low` when it can't fit.
int keptInside(int start, int length, int low, int room)
{
    return std::max(low, std::min(start, low + room - length));
}

#ifdef QUORVANE_HAVE_XCB

// How long the window manager may take to say how wide its frame will be; a window manager
// that says it answers does so within a few milliseconds.
constexpr int FrameAnswerMs = 250;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

std::vector<xcb_atom_t> internAtoms(xcb_connection_t* c, std::initializer_list<const char*> names)
{
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const char* name : names)
        cookies.push_back(xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name));
    std::vector<xcb_atom_t> atoms;
    for (auto cookie : cookies) {
        Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
        atoms.push_back(reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE));
    }
    return atoms;
}

std::optional<QMargins> readFrameExtents(xcb_connection_t* c, xcb_window_t window,
                                         xcb_atom_t extents)
{
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // left, right, top, bottom
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

// A question about the frame put to the window manager as soon as the window exists, so the
// answer is in by the time the window is placed, with no wait for it then.
class FrameQuestion : public QObject {
public:
    // Asks about `window`'s frame; null without an X11 connection.
    static FrameQuestion* ask(QWidget* window)
    {
        xcb_connection_t* c = x11Connection();
        return c ? new FrameQuestion(window, c) : nullptr;
    }

    // The question asked about `window`, if any (no meta-object of its own for findChild).
    static FrameQuestion* of(QWidget* window)
    {
        for (QObject* child : window->children())
            if (auto* question = dynamic_cast<FrameQuestion*>(child))
                return question;
        return nullptr;
    }

    // The answer: read once it is in, waited for only if the window manager said it would
    // answer and has not yet.
    std::optional<QMargins> answer()
    {
        if (!listRead_) {
            listRead_ = true;
            Reply<xcb_get_property_reply_t> list(
                xcb_get_property_reply(c_, supportedCookie_, nullptr));
            // No window manager that follows the desktop hints: no frame.
            managerHints_ = list && list->format == 32;
            if (managerHints_) {
                const auto* first
                    = static_cast<const xcb_atom_t*>(xcb_get_property_value(list.get()));
                const auto* last = first + xcb_get_property_value_length(list.get()) / 4;
                managerAnswers_ = std::find(first, last, request_) != last;
            }
        }
        if (auto known = readFrameExtents(c_, id_, extents_))
            return known;
        if (!managerHints_)
            return QMargins();
        if (!managerAnswers_)
            return std::nullopt;
        QElapsedTimer waited;
        waited.start();
        do {
            QThread::usleep(500);
            if (auto answer = readFrameExtents(c_, id_, extents_))
                return answer;
        } while (waited.elapsed() < FrameAnswerMs);
        return std::nullopt;
    }

    ~FrameQuestion() override
    {
        if (!listRead_)
            xcb_discard_reply(c_, supportedCookie_.sequence);
    }

private:
    FrameQuestion(QWidget* window, xcb_connection_t* c)
        : QObject(window), c_(c), id_(static_cast<xcb_window_t>(window->winId()))
    {
        // The window's root comes in the same round trip as the names.
        const auto tree = xcb_query_tree(c, id_);
        const auto atoms = internAtoms(
            c, {"_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"});
        Reply<xcb_query_tree_reply_t> treeReply(xcb_query_tree_reply(c, tree, nullptr));
        const xcb_window_t root = treeReply ? treeReply->root : xcb_window_t(XCB_WINDOW_NONE);
        request_ = atoms[1];
        extents_ = atoms[2];
        // Whether the window manager answers such a question is read with the answer; the
        // question itself goes at once, as one that nobody answers does no harm.
        supportedCookie_ = xcb_get_property(c, 0, root, atoms[0], XCB_ATOM_ATOM, 0, 4096);
        xcb_client_message_event_t ask{};
        ask.response_type = XCB_CLIENT_MESSAGE;
        ask.format = 32;
        ask.window = id_;
        ask.type = request_;
        xcb_send_event(c, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&ask));
        xcb_flush(c);
    }

    xcb_connection_t* c_;
    xcb_window_t id_;
    xcb_atom_t request_ = XCB_ATOM_NONE;
    xcb_atom_t extents_ = XCB_ATOM_NONE;
    xcb_get_property_cookie_t supportedCookie_{};
    bool listRead_ = false;
    bool managerHints_ = false;
    bool managerAnswers_ = false;
};

// The frame the window manager gives `window`, from the question asked early if there was one.
std::optional<QMargins> x11FrameExtents(QWidget* window)
{
    if (FrameQuestion* asked = FrameQuestion::of(window))
        return asked->answer();
    FrameQuestion* question = FrameQuestion::ask(window);
    if (!question)
        return std::nullopt;
    const auto answer = question->answer();
    delete question;
    return answer;
}

void addNetWmStates(QWidget* window, std::initializer_list<const char*> names)
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return;
    const auto atoms = internAtoms(c, names);
    // Appended to what is there; Qt keeps these when it adds its own states at mapping.
    xcb_change_property(c, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window->winId()),
                        internAtoms(c, {"_NET_WM_STATE"})[0], XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
    xcb_flush(c);
}

#endif

// Puts a window back to its normal state as soon as it takes one of the refused states.
class StateKeeper : public QObject {
public:
    StateKeeper(QWidget* window, Qt::WindowStates refused)
        : QObject(window), window_(window), refused_(refused)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::WindowStateChange
            && window_->windowState() & refused_) {
            // After the state change has been handled, not inside it.
            QTimer::singleShot(0, this, [this] {
                if (window_)
                    window_->setWindowState(window_->windowState() & ~refused_);
            });
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    Qt::WindowStates refused_;
};

} // namespace

namespace WindowPlacement {

QPoint centredFrame(QSize frame, const QRect& anchor, const QRect& available)
{
    // Within half a pixel of the anchor's centre (QRect::center() would round twice).
    const int left = anchor.left() + (anchor.width() - frame.width()) / 2;
    const int top = anchor.top() + (anchor.height() - frame.height()) / 2;
    return {keptInside(left, frame.width(), available.left(), available.width()),
            keptInside(top, frame.height(), available.top(), available.height())};
}

bool compositorPlaces()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void askFrame(QWidget* window)
{
    if (compositorPlaces())
        return;
#ifdef QUORVANE_HAVE_XCB
    if (FrameQuestion::of(window) || !x11Connection())
        return;
    // The window manager draws the frame from the window's hints, and a window of fixed size
    // gets no resize handles: the layout settles the size first, as it would at showing.
    window->ensurePolished();
    if (QLayout* layout = window->layout())
        layout->activate();
    FrameQuestion::ask(window);
#else
    Q_UNUSED(window);
#endif
}

QMargins frameMargins(QWidget* window)
{
    if (compositorPlaces())
        return {};
#ifdef QUORVANE_HAVE_XCB
    if (auto extents = x11FrameExtents(window))
        return *extents;
#endif
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

void centre(QWidget* window, const QRect& anchor)
{
    if (compositorPlaces())
        return;
    const QScreen* screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    const QMargins frame = frameMargins(window);
    const QSize frameSize = window->size().grownBy(frame);
    const QPoint at = centredFrame(frameSize, anchor, screen->availableGeometry());
    // The client area's place: the window manager puts the frame around it.
    window->setGeometry(QRect(at + QPoint(frame.left(), frame.top()), window->size()));
}

void centreOnScreen(QWidget* window)
{
    if (const QScreen* screen = window->screen())
        centre(window, screen->geometry());
}

void plainToolTitleBar(QWidget* window)
{
    // Not the owner's, which a null icon would inherit, and which some window managers show
    // for a dialog that has none: a blank one. Always the same one: Qt's pixmap cache keeps a
    // copy of every icon picture a title bar was given, under that picture's own key, so a
    // fresh blank at every opening stayed behind, about a kilobyte a dialog, all evening.
    static const QIcon blank = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        return QIcon(pixmap);
    }();
    window->setWindowIcon(blank);
#ifdef QUORVANE_HAVE_XCB
    addNetWmStates(window, {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
#endif
}

void keepNormalSize(QWidget* window, Qt::WindowStates refused)
{
    new StateKeeper(window, refused);
}

} // namespace WindowPlacement
