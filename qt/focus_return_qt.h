// The keyboard goes back to the window that opened a dialog or window when
// that one closes: the main window after Calibrate, Load Target, About,
// Printer Setup, a file dialog or a message; the Load Target dialog after the
// help it opened. A window manager often does this by itself; without one,
// X gives the focus to the root window and no key reaches the program until
// the user clicks it.
#pragma once

class QWidget;

namespace vorande {

// Installs the watch on the application once (safe to call again). From then
// on a window's opener is the window that was active when it showed, or,
// where none was, the window of its parent.
void ReturnFocusToOpeners();

// Names a window's opener outright (the splash's is the main window, which
// was not active when it showed). Installs the watch if needed.
void SetOpener(QWidget* window, QWidget* opener);

}  // namespace vorande
