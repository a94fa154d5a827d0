// How assistive tools see the skinned scroll bar: a scroll bar with a value and a range.
#include "vscrollxpaccessible.h"

#include "vscrollxp.h"

// Serves a screen reader's value requests straight from the live bar, keeping no copy that could
// go stale; interface_cast is how Qt reaches them.
VScrollXPAccessible::VScrollXPAccessible(VScrollXP* bar)
    : QAccessibleWidget(bar, QAccessible::ScrollBar)
{
}

VScrollXP* VScrollXPAccessible::bar() const
{
    return static_cast<VScrollXP*>(widget());
}

void* VScrollXPAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast to the value base must come before the conversion to void*: with two bases their
    // addresses differ.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant VScrollXPAccessible::currentValue() const
{
    return bar()->value();
}

void VScrollXPAccessible::setCurrentValue(const QVariant& value)
{
    // A variant that cannot convert to a number arrives here as 0.
    bar()->setValue(value.toInt());
}

QVariant VScrollXPAccessible::maximumValue() const
{
    return bar()->max();
}

QVariant VScrollXPAccessible::minimumValue() const
{
    return bar()->minimum();
}

QVariant VScrollXPAccessible::minimumStepSize() const
{
    return bar()->smallchange();
}
