// A skinned scroll bar that moves rows of a fixed height, told in rows: the top row in view.
#include "rowscrollaccessible.h"

#include "vscrollxp.h"

RowScrollAccessible::RowScrollAccessible(VScrollXP* bar, int rowHeight)
    : VScrollXPAccessible(bar), rowHeight(qMax(1, rowHeight))
{
}

QVariant RowScrollAccessible::currentValue() const
{
    return VScrollXPAccessible::currentValue().toInt() / rowHeight + 1;
}

void RowScrollAccessible::setCurrentValue(const QVariant& value)
{
    VScrollXPAccessible::setCurrentValue((value.toInt() - 1) * rowHeight);
}

QVariant RowScrollAccessible::maximumValue() const
{
    return VScrollXPAccessible::maximumValue().toInt() / rowHeight + 1;
}

QVariant RowScrollAccessible::minimumValue() const
{
    return 1;
}

QVariant RowScrollAccessible::minimumStepSize() const
{
    return 1;
}
