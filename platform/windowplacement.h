// Where the game's windows open, and what their title bars offer, on every window manager.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <qnamespace.h>

#include <optional>

class QWidget;

namespace WindowPlacement {

// The top-left corner for a frame of `frame` size centred on `anchor`, moved the least needed
// to lie inside `available`; a frame larger than `available` starts at its top-left corner, so
// the title bar and the menu bar are always reachable.
QPoint centredFrame(QSize frame, const QRect& anchor, const QRect& available);

// The frame the window manager gives `window`, asked before the window is mapped where the
// window manager can tell (X11), otherwise what the toolkit knows; nothing on Wayland.
QMargins frameMargins(QWidget* window);

// Settles `window`'s layout, creates its native window and asks the window manager at once for
// the frame it will give it, so that centring it at showing finds the answer in (X11; nothing
// elsewhere). Call it once the window is built, before it is shown.
void askFrame(QWidget* window);

// Moves `window`, created but not shown yet, so that its frame is centred on `anchor` and kept
// inside the available area of the screen under the anchor's centre. On Wayland a client
// cannot place itself, so the compositor decides.
void centre(QWidget* window, const QRect& anchor);

// Centres `window` on its screen, as the main window opens.
void centreOnScreen(QWidget* window);

// A dialog's title bar: no icon to show, and kept off task bars and pagers. Call it on the
// created window before it is shown.
void plainToolTitleBar(QWidget* window);

// A fixed-size window goes back to its normal state whenever the window manager puts it in one
// of the refused states (full screen or maximised unless told otherwise).
void keepNormalSize(QWidget* window,
                    Qt::WindowStates refused = Qt::WindowFullScreen | Qt::WindowMaximized);

// True where the compositor, not the client, places windows.
bool compositorPlaces();

} // namespace WindowPlacement
