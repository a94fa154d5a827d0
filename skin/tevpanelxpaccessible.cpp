// How assistive tools see the skinned panel: a group, named by its caption.
#include "tevpanelxpaccessible.h"

#include "tevpanelxp.h"

namespace {

// Once install() has run, Qt's accessibility lookup asks panelFactory for an interface, and a null
// answer leaves other classes to other factories.
QAccessibleInterface* panelFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(TevPanelXP::staticMetaObject.className()))
        if (auto* panel = qobject_cast<TevPanelXP*>(object))
            return new TevPanelXPAccessible(panel);
    return nullptr;
}

} // namespace

TevPanelXPAccessible::TevPanelXPAccessible(TevPanelXP* panel)
    : QAccessibleWidget(panel, QAccessible::Grouping)
{
}

void TevPanelXPAccessible::install()
{
    // The static's initialiser runs on the first call only, so repeats register nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(panelFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QString TevPanelXPAccessible::text(QAccessible::Text t) const
{
    QString result = QAccessibleWidget::text(t);
    // An accessible name set on the widget wins; the caption fills in even when headheight is 0
    // and no band shows it.
    if (t == QAccessible::Name && result.isEmpty())
        result = static_cast<const TevPanelXP*>(object())->caption();
    return result;
}
