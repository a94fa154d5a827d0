// The one factory that hands out the game's own accessible interfaces, and the list of
// controls that assistive tools must never see.
#include "accessiblefactory.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAction>
#include <QHash>
#include <QSet>
#include <QWidget>

#include "clickbox.h"
#include "clickboxaccessible.h"
#include "menuitemaccessible.h"
#include "screenpixels.h"
#include "screenpixelsaccessible.h"
#include "tevpanelxp.h"
#include "tevpanelxpaccessible.h"
#include "vscrollxp.h"
#include "vscrollxpaccessible.h"

namespace {

template <typename Interface, typename Control> QAccessibleInterface* make(QObject* object)
{
    return new Interface(static_cast<Control*>(object));
}

// Class name to maker; the skinned controls are known from the start, other layers add theirs.
QHash<QString, AccessibleFactory::Maker>& makers()
{
    static QHash<QString, AccessibleFactory::Maker> table = {
        {QLatin1String(ClickBox::staticMetaObject.className()),
         &make<ClickBoxAccessible, ClickBox>},
        {QLatin1String(TevPanelXP::staticMetaObject.className()),
         &make<TevPanelXPAccessible, TevPanelXP>},
        {QLatin1String(VScrollXP::staticMetaObject.className()),
         &make<VScrollXPAccessible, VScrollXP>},
    };
    return table;
}

// Single objects with an interface of their own, whatever their class.
QHash<const QObject*, std::function<QAccessibleInterface*(QObject*)>>& objectMakers()
{
    static QHash<const QObject*, std::function<QAccessibleInterface*(QObject*)>> table;
    return table;
}

// Single objects whose interface wraps the one the factories make.
QHash<const QObject*, AccessibleFactory::Wrapper>& objectWrappers()
{
    static QHash<const QObject*, AccessibleFactory::Wrapper> table;
    return table;
}

// The kept-out controls themselves (their insides are found through them). Looked up for every
// interface Qt asks for, and it asks for one with each change a widget announces, so the check
// is a pointer lookup.
QSet<const QObject*>& keptOut()
{
    static QSet<const QObject*> controls;
    return controls;
}

// What a kept-out control shows: nothing at all.
class KeptOutAccessible : public QAccessibleObject {
public:
    explicit KeptOutAccessible(QObject* object) : QAccessibleObject(object) { }
    bool isValid() const override { return false; }
    QAccessibleInterface* parent() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::NoRole; }
    QAccessible::State state() const override
    {
        QAccessible::State hidden;
        hidden.invisible = true;
        hidden.disabled = true;
        return hidden;
    }
};

bool hasKeptOutChild(const QWidget* widget)
{
    for (const QObject* child : widget->children())
        if (child->isWidgetType() && keptOut().contains(child))
            return true;
    return false;
}

// A plain container that lists its children less the kept-out ones.
class FilteredContainerAccessible : public QAccessibleWidget {
public:
    explicit FilteredContainerAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Client)
    {
    }

    int childCount() const override { return int(shown().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = shown();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        return int(shown().indexOf(qobject_cast<QWidget*>(child->object())));
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* found = QAccessibleWidget::childAt(x, y);
        return found && AccessibleFactory::isKeptOut(found->object()) ? nullptr : found;
    }

private:
    // The children Qt would list (widgets that are not windows), less the kept-out ones.
    QList<QWidget*> shown() const
    {
        QList<QWidget*> children;
        for (QObject* child : widget()->children())
            if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow()
                && !keptOut().contains(child))
                children.append(static_cast<QWidget*>(child));
        return children;
    }
};

// Objects whose unwrapped interface is being made right now (see installedFactory).
QSet<const QObject*>& beingMade()
{
    static QSet<const QObject*> objects;
    return objects;
}

QAccessibleInterface* gameFactory(const QString& className, QObject* object)
{
    if (!object)
        return nullptr;
    // A menu item whose place must be turned gets an interface the factory can wrap; anywhere
    // else Qt makes its own, outside every factory.
    if (auto* action = qobject_cast<QAction*>(object)) {
        if (beingMade().contains(object) && MenuItemAccessible::ownerOf(action))
            return new MenuItemAccessible(action);
        return nullptr;
    }
    if (!object->isWidgetType())
        return nullptr;
    if (AccessibleFactory::isKeptOut(object))
        return new KeptOutAccessible(object);
    if (const auto own = objectMakers().constFind(object); own != objectMakers().cend())
        return (*own)(object);
    // Asked once per class up the hierarchy, and before Qt's own factory: answering at the
    // first registered class keeps Qt's generic interfaces (a slider's, a frame's) away.
    if (const auto maker = makers().value(className))
        return maker(object);
    // Asked once per class up the hierarchy: only a plain widget gets the filtering container,
    // a control of any other class keeps the interface Qt gives it.
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("QWidget") && object->metaObject() == &QWidget::staticMetaObject
        && hasKeptOutChild(widget))
        return new FilteredContainerAccessible(widget);
    return nullptr;
}

// What Qt asks first for every object. On a scaled display every node, Qt's own as much as the
// game's, is handed out wrapped so its places are in screen pixels, and an object with a wrapper
// of its own gets that one. Qt makes its own interfaces only inside its query, so the unwrapped
// one is asked for first, through the same query: the cache files it under the object, then
// files the wrapper under the object in its place, keeping the inner one by its own id until the
// wrapper drops it. (Qt's release builds, Debian's among them, allow that second filing; a Qt
// built with its assertions on would stop at it.)
QAccessibleInterface* installedFactory(const QString& className, QObject* object)
{
    if (!object || beingMade().contains(object)
        || !(object->isWidgetType() || qobject_cast<QAction*>(object)))
        return gameFactory(className, object);
    const AccessibleFactory::Wrapper own = objectWrappers().value(object);
    if (!own && !ScreenPixels::anyScaled())
        return gameFactory(className, object);
    beingMade().insert(object);
    QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(object);
    beingMade().remove(object);
    if (!inner)
        return nullptr;
    const QAccessible::Id innerId = QAccessible::uniqueId(inner);
    return own ? own(inner, innerId) : new ScreenPixelsAccessible(inner, innerId);
}

// Drops an interface made before the object's standing changed; the next query makes the
// right one.
void forgetInterface(QObject* object)
{
    if (QAccessible::Id id = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(object)))
        QAccessible::deleteAccessibleInterface(id);
}

} // namespace

namespace AccessibleFactory {

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(installedFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void add(const QMetaObject& type, Maker maker)
{
    makers().insert(QLatin1String(type.className()), maker);
}

void setMaker(QObject* object, const std::function<QAccessibleInterface*(QObject*)>& make)
{
    objectMakers().insert(object, make);
    QObject::connect(object, &QObject::destroyed, [object] { objectMakers().remove(object); });
    forgetInterface(object);
}

void setWrapper(QObject* object, Wrapper wrap)
{
    install();
    objectWrappers().insert(object, wrap);
    QObject::connect(object, &QObject::destroyed, [object] { objectWrappers().remove(object); });
    forgetInterface(object);
}

void keepOut(QWidget* widget)
{
    if (!keptOut().contains(widget)) {
        keptOut().insert(widget);
        QObject::connect(widget, &QObject::destroyed, [widget] { keptOut().remove(widget); });
    }
    // Qt may have made interfaces already, even while no tool listens (widgets announce
    // themselves as they are built): replace them, for the control, its insides and its parent.
    widget->setFocusPolicy(Qt::NoFocus);
    forgetInterface(widget);
    for (QWidget* inside : widget->findChildren<QWidget*>()) {
        inside->setFocusPolicy(Qt::NoFocus);
        forgetInterface(inside);
    }
    if (QWidget* parent = widget->parentWidget())
        forgetInterface(parent);
}

bool isKeptOut(const QObject* object)
{
    for (const QObject* o = object; o; o = o->parent()) {
        if (keptOut().contains(o))
            return true;
        if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow())
            return false;
    }
    return false;
}

} // namespace AccessibleFactory
