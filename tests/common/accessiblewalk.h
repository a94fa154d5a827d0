// Walks what assistive tools see of the application, node by node, with every text a node
// would read out.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QList>
#include <QSet>
#include <QStringList>

namespace QuorvaneTest {

struct AccessibleNode {
    QAccessibleInterface* iface = nullptr;
    QStringList texts; // name, description, value, help, text contents, current value
};

inline QStringList spokenTexts(QAccessibleInterface* iface)
{
    QStringList texts;
    for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value,
                                QAccessible::Help, QAccessible::Accelerator})
        texts << iface->text(t);
    if (QAccessibleTextInterface* text = iface->textInterface())
        texts << text->text(0, text->characterCount());
    if (QAccessibleValueInterface* value = iface->valueInterface())
        texts << value->currentValue().toString();
    return texts;
}

// Every node under the roots, each once, children in order.
inline QList<AccessibleNode> accessibleTree(const QList<QAccessibleInterface*>& roots)
{
    QList<AccessibleNode> nodes;
    QSet<QAccessible::Id> seen;
    QList<QAccessibleInterface*> todo = roots;
    while (!todo.isEmpty()) {
        QAccessibleInterface* iface = todo.takeFirst();
        if (!iface || !iface->isValid())
            continue;
        const QAccessible::Id id = QAccessible::uniqueId(iface);
        if (seen.contains(id))
            continue;
        seen.insert(id);
        nodes.append({iface, spokenTexts(iface)});
        for (int i = 0; i < iface->childCount(); ++i)
            todo.append(iface->child(i));
    }
    return nodes;
}

// The application as a screen reader starts from it: its windows and all inside them.
inline QList<AccessibleNode> applicationTree()
{
    return accessibleTree({QAccessible::queryAccessibleInterface(qApp)});
}

} // namespace QuorvaneTest
