// The one start of the game, shared by main() and the start-up benchmark.
#pragma once

#include <functional>
#include <memory>

class FrmMain;

namespace Startup {

// Names the application (and its desktop entry, so the desktop can match the window to its menu
// entry and icon), installs the game's fonts and makes the main window, not yet shown. Needs the
// application object. `stepDone`, when given, is told "application", "fonts" and "window" as
// each part ends.
std::unique_ptr<FrmMain> prepare(const std::function<void(const char* step)>& stepDone = {});

} // namespace Startup
