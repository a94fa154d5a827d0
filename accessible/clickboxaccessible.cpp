// How assistive tools see a click box: a button with a press action while it takes clicks,
// otherwise a picture or, holding other controls, a pane.
#include "clickboxaccessible.h"

#include "clickbox.h"

ClickBoxAccessible::ClickBoxAccessible(ClickBox* box) : QAccessibleWidget(box) { }

ClickBox* ClickBoxAccessible::box() const
{
    return static_cast<ClickBox*>(widget());
}

QAccessible::Role ClickBoxAccessible::role() const
{
    if (box()->takesClicks())
        return QAccessible::Button;
    return childCount() > 0 ? QAccessible::Pane : QAccessible::Graphic;
}

QAccessible::State ClickBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.selectable = box()->isSelectable();
    state.selected = box()->isSelected();
    return state;
}

QStringList ClickBoxAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (box()->takesClicks() && box()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void ClickBoxAccessible::doAction(const QString& actionName)
{
    // The same click as the mouse's and the keyboard's, with the same rules.
    if (actionName == pressAction())
        box()->click();
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList ClickBoxAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == pressAction())
        return {QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
