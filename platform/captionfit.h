// Captions that fit their controls whatever face the machine finds for the designed one.
#pragma once

#include <QFont>
#include <QStringList>

class QWidget;

namespace CaptionFit {

// The widget's font at the largest pixel size, up to its own, at which each of the texts takes
// at most `room` pixels across: the widget's own font whenever its face is the one asked for or
// the texts fit in it already. A wider face found in their place (DejaVu Sans for
// Tahoma) is drawn a little smaller rather than cut off.
QFont fitted(const QWidget& widget, const QStringList& texts, int room);

// Gives the widget the font fitted() finds; a widget whose texts fit keeps its font untouched.
void fit(QWidget* widget, const QStringList& texts, int room);

} // namespace CaptionFit
