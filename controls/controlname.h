// The name of one control of an indexed set, as the windows give it and their tests find it.
#pragma once

#include <QLatin1String>
#include <QString>

// "PicMy(3)": the set's name and the control's index in brackets.
inline QString indexedName(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}
