// How assistive tools see one item of the menu bar or of a menu, named and acting as the item.
#include "menuitemaccessible.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>

namespace {

// Where the item's mnemonic mark stands ("&Partita"), or -1; "&&" is a plain "&".
qsizetype mnemonicIndex(const QString& text)
{
    // The loop stops one short of the end, so a lone "&" as the last letter counts as no mark and
    // a letter follows whatever index is returned.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) != QLatin1Char('&'))
            return i;
        // Steps over the second half of "&&". Without it, "Save && &Quit" would give 6, the second
        // "&" of the pair, instead of 8.
        ++i;
    }
    return -1;
}

QString withoutMnemonic(QString text)
{
    // After a removal, i stands on the letter that followed the mark and the loop moves past it
    // unread. So "A&&B" becomes "A&B", "&Partita" becomes "Partita", and a lone "&" at the end is
    // dropped.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char('&'))
            text.remove(i, 1); // "&&" keeps its second "&"
    return text;
}

QRect actionPlace(QWidget* owner, QAction* action)
{
    // actionGeometry() counts from the owner's own corner, while rect() has to answer in desktop
    // places, so the corner's global position is added.
    if (auto* bar = qobject_cast<QMenuBar*>(owner))
        return bar->actionGeometry(action).translated(bar->mapToGlobal(QPoint(0, 0)));
    if (auto* menu = qobject_cast<QMenu*>(owner))
        return menu->actionGeometry(action).translated(menu->mapToGlobal(QPoint(0, 0)));
    return {};
}

QAction* activeAction(QWidget* owner)
{
    if (auto* bar = qobject_cast<QMenuBar*>(owner))
        return bar->activeAction();
    if (auto* menu = qobject_cast<QMenu*>(owner))
        return menu->activeAction();
    return nullptr;
}

} // namespace

MenuItemAccessible::MenuItemAccessible(QAction* action) : action_(action) { }

QWidget* MenuItemAccessible::ownerOf(const QAction* action)
{
    if (!action)
        return nullptr;
    // The first menu or menu bar in the list wins, so an action shown in two menus is placed,
    // parented and judged by the first. Other kinds of widget holding the action are passed over.
    for (QObject* shown : action->associatedObjects())
        if (qobject_cast<QMenuBar*>(shown) || qobject_cast<QMenu*>(shown))
            return static_cast<QWidget*>(shown);
    return nullptr;
}

bool MenuItemAccessible::isValid() const
{
    // The item stops being valid when its action is destroyed, which empties the QPointer, or when
    // no menu or menu bar holds the action any longer.
    return action_ && owner();
}

QObject* MenuItemAccessible::object() const
{
    return action_;
}

QWindow* MenuItemAccessible::window() const
{
    QWidget* menu = owner();
    // Only the top-level widget is asked for its handle, which stays null until its native window
    // has been created.
    return menu ? menu->window()->windowHandle() : nullptr;
}

QAccessibleInterface* MenuItemAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(owner());
}

QAccessibleInterface* MenuItemAccessible::child(int index) const
{
    if (index == 0 && action_ && action_->menu())
        return QAccessible::queryAccessibleInterface(action_->menu());
    return nullptr;
}

int MenuItemAccessible::childCount() const
{
    return action_ && action_->menu() ? 1 : 0;
}

int MenuItemAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Compares the objects, not the interface pointers, so another interface standing for the same
    // submenu is found too.
    if (child && action_ && action_->menu() && child->object() == action_->menu())
        return 0;
    return -1;
}

QAccessibleInterface* MenuItemAccessible::childAt(int x, int y) const
{
    QAccessibleInterface* menu = child(0);
    return menu && menu->rect().contains(x, y) ? menu : nullptr;
}

namespace {
constexpr char NoteProperty[] = "quorvaneMenuNote";
} // namespace

void MenuItemAccessible::setNote(QAction* action, const QString& note)
{
    // A property never set reads as an empty string, so clearing a note that was never there
    // announces nothing. The action must not be null here or in note().
    if (MenuItemAccessible::note(action) == note)
        return;
    // Stored before the event goes out, since a tool may ask for the description as soon as it
    // hears of the change.
    action->setProperty(NoteProperty, note);
    QAccessibleEvent changed(action, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

QString MenuItemAccessible::note(const QAction* action)
{
    return action->property(NoteProperty).toString();
}

QString MenuItemAccessible::text(QAccessible::Text t) const
{
    if (!action_)
        return {};
    if (t == QAccessible::Name)
        return withoutMnemonic(action_->text());
    if (t == QAccessible::Description)
        return note(action_);
    if (t == QAccessible::Accelerator) {
        // A real shortcut goes before the mnemonic, which is used only when there is none.
        if (!action_->shortcut().isEmpty())
            return action_->shortcut().toString(QKeySequence::NativeText);
        const QString caption = action_->text();
        const qsizetype mark = mnemonicIndex(caption);
        // "&Partita" has its mark at 0, so the letter at 1 is joined to the platform's name for
        // Alt, as in "Alt+P".
        if (mark >= 0)
            return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + caption.at(mark + 1);
    }
    return {};
}

QRect MenuItemAccessible::rect() const
{
    return action_ ? actionPlace(owner(), action_) : QRect();
}

QAccessible::Role MenuItemAccessible::role() const
{
    return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State MenuItemAccessible::state() const
{
    QAccessible::State s;
    QWidget* menu = owner();
    // An item without action or owner reports a default state. Past this point both exist, so a
    // menu with no active action cannot match an empty action_ and look focused.
    if (!action_ || !menu)
        return s;
    s.invisible = !menu->isVisible() || !action_->isVisible();
    // The highlighted item of the menu or bar counts as the focused one, whichever widget holds
    // the keyboard focus.
    s.focused = activeAction(menu) == action_;
    s.hotTracked = menu->style()->styleHint(QStyle::SH_Menu_MouseTracking);
    s.disabled = action_->isSeparator() || !action_->isEnabled();
    s.checked = action_->isChecked();
    return s;
}

void* MenuItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList MenuItemAccessible::actionNames() const
{
    if (!action_ || action_->isSeparator())
        return {};
    // The single name offered depends on whether the item has a submenu, and doAction() compares
    // against these same names.
    return {action_->menu() ? showMenuAction() : pressAction()};
}

void MenuItemAccessible::doAction(const QString& actionName)
{
    // A disabled item ignores both actions, though actionNames() still lists one for it.
    if (!action_ || !action_->isEnabled())
        return;
    if (actionName == pressAction()) {
        action_->trigger();
        return;
    }
    if (actionName != showMenuAction())
        return;
    // Opens the item's menu as a click would, or closes it when open.
    if (action_->menu() && action_->menu()->isVisible()) {
        action_->menu()->hide();
    } else if (auto* bar = qobject_cast<QMenuBar*>(owner())) {
        // Making the item active in its bar is what brings its menu up; trigger() would only fire
        // the action.
        bar->setActiveAction(action_);
    } else if (auto* menu = qobject_cast<QMenu*>(owner())) {
        menu->setActiveAction(action_);
    }
}
