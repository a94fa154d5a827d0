// The faces the game's windows use (Tahoma, Courier, MS Sans Serif), made to resolve everywhere.
#pragma once

#include <QFont>
#include <QString>

namespace UiFonts {

// Call once after the QApplication exists. Loads the faces from the Wine font package when it is
// installed and registers look-alike substitutes for when it is not, so QFont("Tahoma") always
// finds something close.
void install();

// A font of the given face, size in points and weight, as the windows name them ("Tahoma 9 bold").
QFont font(const QString& family, qreal points, bool bold = false);

} // namespace UiFonts
