// A skinned scroll bar that moves rows of a fixed height, told in rows: the top row in view.
#pragma once

#include "vscrollxpaccessible.h"

// Screen readers speak a scroll bar's value as it is; pixels mean nothing to a listener, the
// row at the top of the view does. Rows count from 1; setting a row scrolls it to the top.
class RowScrollAccessible : public VScrollXPAccessible {
public:
    RowScrollAccessible(VScrollXP* bar, int rowHeight);

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    int rowHeight;
};
