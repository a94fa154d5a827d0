// How assistive tools see the skinned panel: a group, named by its caption.
#include "tevpanelxpaccessible.h"

#include "tevpanelxp.h"

TevPanelXPAccessible::TevPanelXPAccessible(TevPanelXP* panel)
    : QAccessibleWidget(panel, QAccessible::Grouping)
{
}

QString TevPanelXPAccessible::text(QAccessible::Text t) const
{
    QString result = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && result.isEmpty())
        result = static_cast<const TevPanelXP*>(object())->caption();
    return result;
}
