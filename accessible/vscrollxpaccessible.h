// How assistive tools see the skinned scroll bar: a scroll bar with a value and a range.
#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class VScrollXP;

class VScrollXPAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit VScrollXPAccessible(VScrollXP* bar);

    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    VScrollXP* bar() const;
};
