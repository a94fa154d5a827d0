// How assistive tools see the skinned scroll bar: a scroll bar with a value and a range.
#include "vscrollxpaccessible.h"

#include "vscrollxp.h"

namespace {

QAccessibleInterface* scrollBarFactory(const QString& className, QObject* object)
{
    // Asked once per class up the hierarchy; answering for our own class name keeps Qt's
    // generic slider interface from claiming the bar.
    if (className == QLatin1String(VScrollXP::staticMetaObject.className()))
        if (auto* bar = qobject_cast<VScrollXP*>(object))
            return new VScrollXPAccessible(bar);
    return nullptr;
}

} // namespace

VScrollXPAccessible::VScrollXPAccessible(VScrollXP* bar)
    : QAccessibleWidget(bar, QAccessible::ScrollBar)
{
}

void VScrollXPAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(scrollBarFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

VScrollXP* VScrollXPAccessible::bar() const
{
    return static_cast<VScrollXP*>(widget());
}

void* VScrollXPAccessible::interface_cast(QAccessible::InterfaceType type)
{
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
