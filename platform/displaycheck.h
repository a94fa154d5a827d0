// A start with no display to open, or on a platform Qt does not have, ends in one line that
// says what to set, and exit status 1.
#pragma once

// Armed before the QApplication is made and passed once it stands. Without a reachable
// display Qt would abort with advice to reinstall; here the player reads instead
// "cannot open a display: set DISPLAY or WAYLAND_DISPLAY, or QT_QPA_PLATFORM", or, when
// QT_QPA_PLATFORM names a platform Qt does not have, that name with Qt's own words about it and
// the platforms it has. Costs nothing measurable: it only holds Qt's start-up messages until the
// display is open.
class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // The display is open: Qt's messages held meanwhile go where they would have gone.
    void passed();

    static const char* const Message;
};
