// The title bar a window draws itself on Wayland, with only the buttons the window offers.
#pragma once

#include <QWidget>

class QToolButton;

// On Wayland a compositor that leaves decorations to its clients (weston, GNOME) gets Qt's own
// title bar, which always shows a maximise button (a dead one on a fixed-size window), clips a
// short window's title and lets a modal dialog be minimised away from its game. There the game's
// windows go frameless and carry this bar instead: the title whole, then minimise (where the
// window offers it) and close. Dragging the bar moves the window. Elsewhere nothing changes.
class ClientTitleBar : public QWidget {
    Q_OBJECT

public:
    enum class Kind {
        Main, // minimise and close
        Tool, // a narrow bar with close only (a dialog)
        Box,  // close only (a message box)
    };

    // Call on the created window before it is first shown. Returns the bar, or nullptr where
    // the window keeps the title bar it is given (every platform but Wayland). A window laid
    // out by a layout gets the bar above its layout; one with placed children has them moved
    // down by the bar's height, and a fixed size grows by it.
    static ClientTitleBar* install(QWidget* window, Kind kind);

    // Whether install() gives windows a bar of their own here.
    static bool wanted();

    // The window offers these buttons.
    bool offersMinimize() const;
    bool offersMaximize() const { return false; }
    // The part of the bar that holds the title, in bar pixels, left of the buttons.
    QRect titleRoom() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ClientTitleBar(QWidget* window, Kind kind);
    void placeButtons();
    QRect iconPlace() const;

    Kind kind_;
    QToolButton* minimize_ = nullptr;
    QToolButton* close_ = nullptr;
};
