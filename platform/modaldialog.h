// A modal dialog run to its end, then what follows it: waiting in exec() where the platform can.
#pragma once

#include <functional>

class QDialog;

namespace ModalDialog {

// Shows the dialog modally and, once it has closed, destroys it and calls then(result) with
// exec()'s result. On the desktop this is exec(): the call returns after then() has run. In a
// web page no call can wait for the player (the browser takes its events only between calls),
// so there the dialog is shown and the call returns at once; then() runs when it closes.
void run(QDialog* dialog, const std::function<void(int result)>& then);

} // namespace ModalDialog
