// The one factory that hands out the game's own accessible interfaces, and the list of
// controls that assistive tools must never see.
#pragma once

#include <QAccessibleInterface>
#include <QMetaObject>

#include <functional>

class QWidget;

namespace AccessibleFactory {

// Makes the interface for one object of a registered class.
using Maker = QAccessibleInterface* (*)(QObject* object);

// Installs the factory with Qt, once; the game's start-up does it before any window is made.
void install();

// Hands out maker's interface for objects of this class and of subclasses that have no
// maker of their own.
void add(const QMetaObject& type, Maker maker);

// Hands out make's interface for this one object, whatever its class; replaces one made before.
void setMaker(QObject* object, const std::function<QAccessibleInterface*(QObject*)>& make);

// Hands out, for this one object, wrap's interface around the one the factories would make
// (Qt's own for Qt's controls); wrap is given that inner interface and the id the cache keeps
// it under, which the wrapper must drop when it goes. Replaces one made before.
using Wrapper = QAccessibleInterface* (*)(QAccessibleInterface* inner, QAccessible::Id innerId);
void setWrapper(QObject* object, Wrapper wrap);

// Keeps a control and everything inside it out of every accessibility tree: its parent no
// longer lists it, its own interface answers nothing and calls itself invalid (so a bridge
// serves nothing of it and sends none of its events), and it takes no focus. Works whether or
// not an interface was already made for it, and whether or not assistive tools are active.
void keepOut(QWidget* widget);

// True for a kept-out control or anything inside one.
bool isKeptOut(const QObject* object);

} // namespace AccessibleFactory
