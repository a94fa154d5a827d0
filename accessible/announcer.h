// Tells screen readers of a change at the moment it happens, without moving the focus.
#pragma once

#include <QWidget>

// A notification that assistive tools hear as it appears: say() sets its text and shows it, so
// the bridge sends its "showing" change, which screen readers speak for a notification whatever
// has the focus. It is never drawn, takes no input and no focus, and stays shown until the next
// message; it starts hidden, so opening the window says nothing.
// A changed name or description alone is not enough: the bridge sends the changed object, not
// the new text, with such a change, and screen readers have nothing to speak.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    // Speaks text now; an empty text says nothing.
    void say(const QString& text);
    // The last message, as assistive tools read it.
    QString lastMessage() const { return accessibleName(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
