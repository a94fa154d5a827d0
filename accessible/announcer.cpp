// Tells screen readers of a change at the moment it happens, without moving the focus.
#include "announcer.h"

#include <QAccessibleWidget>

#include "accessiblefactory.h"

namespace {

class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Notification)
    {
    }
};

} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0); // covers nothing: the window looks the same with it shown
    hide();
    AccessibleFactory::setMaker(this, [](QObject* object) -> QAccessibleInterface* {
        return new AnnouncerAccessible(static_cast<QWidget*>(object));
    });
}

void Announcer::say(const QString& text)
{
    if (text.isEmpty())
        return;
    // Hidden first, so even the same text appears anew; the name is set before it shows, so a
    // screen reader that asks as it hears the change reads this message.
    hide();
    setAccessibleName(text);
    show();
}

void Announcer::paintEvent(QPaintEvent*) { }
