// A start with no display to open, or on a platform Qt does not have, ends in one line that
// says what to set, and exit status 1.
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

// Qt's words when the platform asked for is none it has, as one line: what it could not find
// and the platforms it has (the last paragraph of its fatal message).
QString unknownPlatform(const QString& fatalText)
{
    QString found;
    for (const HeldMessage& message : *held)
        if (message.category == "qt.qpa.plugin"
            && message.text.startsWith(QLatin1String("Could not find the Qt platform plugin")))
            found = message.text.trimmed();
    if (found.isEmpty())
        return {};
    const QString available = fatalText.section(QLatin1String("\n\n"), -1).simplified();
    return QStringLiteral("cannot start on the platform \"%1\" that QT_QPA_PLATFORM names: %2. %3")
        .arg(qEnvironmentVariable("QT_QPA_PLATFORM"), found, available);
}

void holdOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // The only fatal error while the application is made: no platform could open. Either
        // the one asked for is unknown, or a display platform found no display.
        const QString platform = unknownPlatform(text);
        std::fputs(platform.isEmpty() ? DisplayCheck::Message : qPrintable(platform), stderr);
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
