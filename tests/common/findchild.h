// Finds a named control or stops the run: a driver asking for a control the window lacks is
// broken, and nothing it measured or checked afterwards would mean anything.
#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

template <typename T> T* findChildOrAbort(const QObject& parent, const QString& name)
{
    T* found = parent.findChild<T*>(name);
    if (!found)
        qFatal("%s has no control named %s", qPrintable(parent.objectName()), qPrintable(name));
    return found;
}
