// Deals with the next modal window from inside its exec(), so tests need no person.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace QuorvaneTest {

// Armed before the call that opens a modal window: polls from the event loop until a new
// modal widget is active, hands it to the action (which must close it), and stops.
class ModalCloser {
public:
    using Action = std::function<void(QWidget*)>;

    void arm(Action action)
    {
        seen = false;
        QPointer<QWidget> before = QApplication::activeModalWidget();
        auto* timer = new QTimer(qApp);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, before, action] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == before) {
                if (++polls > MaxPolls) // nothing opened: give up rather than hang
                    timer->deleteLater();
                return;
            }
            timer->stop();
            timer->deleteLater();
            seen = true;
            action(modal);
        });
        polls = 0;
        timer->start();
    }

    bool seen = false; // a modal window did open and was handed to the action

private:
    static constexpr int MaxPolls = 10000;
    int polls = 0;
};

} // namespace QuorvaneTest
