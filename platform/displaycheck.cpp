// A start with no display to open ends in one line that says what to set, and exit status 1.
#include "displaycheck.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

const char* const DisplayCheck::Message
    = "cannot open a display: set DISPLAY or WAYLAND_DISPLAY, or QT_QPA_PLATFORM";

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler previous = nullptr;
std::vector<HeldMessage>* held = nullptr;

void holdOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // The only fatal error while the application is made: no platform could open.
        std::fputs(DisplayCheck::Message, stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    held->push_back({type, QByteArray(context.category), text});
}

} // namespace

DisplayCheck::DisplayCheck()
{
    held = new std::vector<HeldMessage>;
    previous = qInstallMessageHandler(&holdOrFail);
}

DisplayCheck::~DisplayCheck()
{
    passed();
}

void DisplayCheck::passed()
{
    if (!held)
        return;
    qInstallMessageHandler(previous);
    for (const HeldMessage& message : *held) {
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         message.category.isEmpty() ? nullptr
                                                                    : message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    delete held;
    held = nullptr;
}
