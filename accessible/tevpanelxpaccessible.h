// How assistive tools see the skinned panel: a group, named by its caption.
#pragma once

#include <QAccessibleWidget>

class TevPanelXP;

class TevPanelXPAccessible : public QAccessibleWidget {
public:
    explicit TevPanelXPAccessible(TevPanelXP* panel);

    QString text(QAccessible::Text t) const override;
};
