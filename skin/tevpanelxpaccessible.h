// How assistive tools see the skinned panel: a group, named by its caption.
#pragma once

#include <QAccessibleWidget>

class TevPanelXP;

class TevPanelXPAccessible : public QAccessibleWidget {
public:
    explicit TevPanelXPAccessible(TevPanelXP* panel);

    // Registers the factory that hands this interface out for every TevPanelXP; safe to repeat.
    static void install();

    QString text(QAccessible::Text t) const override;
};
