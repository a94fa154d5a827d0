// The faces the game's windows use (Tahoma, Courier, MS Sans Serif), made to resolve everywhere.
#pragma once

#include <QFont>
#include <QString>

namespace UiFonts {

// Call first thing in main(), before the QApplication: reads the machine's font configuration
// on a thread of its own while the application connects to the display, where a second core
// is free; install() waits for it. Does nothing where fontconfig does not choose the faces.
void readConfigurationAhead();

// Call once after the QApplication exists. Decides whether the faces come from the Wine font
// package, loads Tahoma from it, which every window shows at once, and registers look-alike
// substitutes for when the package is missing, so QFont("Tahoma") always finds something close.
// The other faces are loaded when something first asks for them (font(), installFace()).
void install();

// Loads the face of that family from the Wine font package, if the game takes its faces from
// there and has not loaded this one yet. Call before any text is laid out in it.
void installFace(const QString& family);

// A font of the given face, size in points and weight, as the windows name them ("Tahoma 9 bold"),
// its face loaded.
QFont font(const QString& family, qreal points, bool bold = false);

// The same font with its face not loaded yet: for a control that loads it only when it first
// lays out text (FontWhenShown does).
QFont fontWithFaceLater(const QString& family, qreal points, bool bold = false);

} // namespace UiFonts
