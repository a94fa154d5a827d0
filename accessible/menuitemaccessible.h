// How assistive tools see one item of the menu bar or of a menu, named and acting as the item.
#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

class QAction;
class QWidget;

// Made for the game's menu items where their places must pass through the game's own factory
// (a scaled display); it tells what Qt's own menu items tell.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit MenuItemAccessible(QAction* action);

    // The menu or menu bar that shows the action, if any.
    static QWidget* ownerOf(const QAction* action);
    // A note read with the item, as its description, when it gets the focus; empty for none.
    // A changed note is announced, so tools that keep the old one read the new one.
    static void setNote(QAction* action, const QString& note);
    static QString note(const QAction* action);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QWidget* owner() const { return ownerOf(action_); }

    QPointer<QAction> action_;
};
