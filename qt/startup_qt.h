// Start-up: the application's three windows, created in their fixed order and
// kept until the application ends, and the help viewer they share.
#pragma once

#include <functional>

class QWidget;
class TAboutBox;
class TCalibrateForm;
class TMainForm;

namespace vorande {

class HelpViewer;

// Connects the calibration dialog to the main window whose sheet it edits:
// the window's sheetChanged refreshes it, its closing enables the window, and
// the window's Calibrate command shows it.
void ConnectCalibrateForm(TMainForm& mainForm, TCalibrateForm& calibrateForm);

// Registers the pictures and the font stand-ins the windows rely on. Safe to
// call more than once.
void PrepareApplicationLook();

struct ApplicationWindows {
    // Called after each window has been created and set up.
    using CreationObserver = std::function<void(QWidget* window)>;

    // Needs a QApplication. In this order: the main window, maximised and
    // disabled; the about box, shown at once as the splash with its timer
    // running; the calibration dialog, hidden, holding the defaults of the
    // main window's ecoregion. Then the help requests and Help, About are
    // connected.
    explicit ApplicationWindows(const CreationObserver& created = {});
    // The windows go in the reverse order; the help viewer goes with the
    // main window, its owner.
    ~ApplicationWindows();
    ApplicationWindows(const ApplicationWindows&) = delete;
    ApplicationWindows& operator=(const ApplicationWindows&) = delete;

    // The help viewer, made on the first help request (or here).
    HelpViewer* Help();

    TMainForm* mainForm = nullptr;
    TAboutBox* aboutBox = nullptr;
    TCalibrateForm* calibrateForm = nullptr;
    HelpViewer* help = nullptr;  // none until help is first asked for
};

}  // namespace vorande
