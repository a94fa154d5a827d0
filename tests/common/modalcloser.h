// Deals with the next modal window from inside its exec(), so tests need no person.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace QuorvaneTest {

// Armed before the call that opens a modal window: polls from the event loop until a new
// modal widget is active, hands it to the action (which must close it), and stops. The
// polling ends with the closer, so a window that never opened leaves nothing behind.
class ModalCloser {
public:
    using Action = std::function<void(QWidget*)>;

    ModalCloser() { timer.setInterval(0); }
    ModalCloser(const ModalCloser&) = delete;
    ModalCloser& operator=(const ModalCloser&) = delete;

    void arm(Action action)
    {
        seen = false;
        QObject::disconnect(&timer, nullptr, nullptr, nullptr);
        QPointer<QWidget> before = QApplication::activeModalWidget();
        QObject::connect(&timer, &QTimer::timeout, &timer, [this, before, action] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == before)
                return;
            timer.stop();
            seen = true;
            action(modal);
        });
        timer.start();
    }

    bool seen = false; // a modal window did open and was handed to the action

private:
    QTimer timer;
};

} // namespace QuorvaneTest
