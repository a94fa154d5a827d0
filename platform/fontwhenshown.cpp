// A font a widget is given at once but lays its text out in only when it is first shown.
#include "fontwhenshown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QWidget>

#include "uifonts.h"

// A child of the widget filters its events: font changes while it is hidden are swallowed and
// noted, and its next show replays them as one.
FontWhenShown::FontWhenShown(QWidget* widget) : QObject(widget)
{
    widget->installEventFilter(this);
}

void FontWhenShown::apply(QWidget* widget, const QFont& font)
{
    // One filter per widget, in place before setFont() below, whose change event it must catch.
    if (!widget->findChild<FontWhenShown*>(QString(), Qt::FindDirectChildrenOnly))
        new FontWhenShown(widget);
    if (widget->isVisible())
        UiFonts::installFace(font.family());
    widget->setFont(font);
}

bool FontWhenShown::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::FontChange:
        if (!widget->isVisible()) {
            untold_ = true;
            return true;
        }
        break;
    case QEvent::Show:
        if (untold_) {
            untold_ = false;
            UiFonts::installFace(widget->font().family());
            // The widget already counts as visible during its Show event, so the case above lets
            // this one through.
            QEvent change(QEvent::FontChange);
            QCoreApplication::sendEvent(widget, &change);
        }
        break;
    default: break;
    }
    return false;
}
