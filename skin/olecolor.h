// Colour integers of the skinned controls: a packed 0x00BBGGRR colour or a system colour number.
#pragma once

#include <QColor>
#include <QtGlobal>

// Turns a control's colour integer into a QColor.
// Top bit clear: a packed colour, red in the low byte (33023 is RGB(255,128,0)); the high byte is
// ignored. Top bit set: the low bits name a system colour (-2147483642 is system colour 6, the
// window frame), taken from the application palette so the controls follow the desktop's theme.
QColor oleColor(qint32 value);

// The colour integer of system colour number n, for property defaults (sysColor(15) = button face).
constexpr qint32 sysColor(int n)
{
    return static_cast<qint32>(0x80000000u | static_cast<quint32>(n));
}
