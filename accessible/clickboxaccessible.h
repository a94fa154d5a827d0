// How assistive tools see a click box: a button with a press action while it takes clicks,
// otherwise a picture or, holding other controls, a pane.
#pragma once

#include <QAccessibleWidget>

class ClickBox;

class ClickBoxAccessible : public QAccessibleWidget {
public:
    explicit ClickBoxAccessible(ClickBox* box);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    ClickBox* box() const;
};
