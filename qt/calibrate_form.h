// TCalibrateForm: the fifteen calibration texts of the sheet (regional values
// and error terms), reset to the ecoregion's defaults on request. Modeless;
// the main window is disabled while it shows, and no path discards an edit.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "input/input_sheet.h"

class QLineEdit;
class QPushButton;
class TMainForm;

class TCalibrateForm : public QDialog {
    Q_OBJECT
public:
    using HelpHandler = std::function<void(const QString& helpFile, int context)>;

    // Its creation fills the calibration texts with the defaults of the main
    // window's ecoregion. Its controls are built by EnsureBuilt.
    explicit TCalibrateForm(TMainForm* mainForm, QWidget* parent = nullptr);

    // Builds the dialog's controls, if that has not been done yet: start-up
    // does it once the splash has painted, Show at the latest.
    void EnsureBuilt();

    void setHelpHandler(HelpHandler handler) { helpHandler_ = std::move(handler); }

    // Shows the dialog centred on the screen (the main window disables itself).
    void Show();
    void OKBtnClick();
    void DefaultBtnClick();
    void HelpBtnClick();
    // Shows the sheet's calibration texts.
    void RefreshFromSheet();

    // Esc presses the Default button, which resets and keeps the dialog open.
    void reject() override { DefaultBtnClick(); }

protected:
    // Closing from the title bar keeps the edits, exactly like OK.
    void closeEvent(QCloseEvent* event) override;
    // A fixed dialog cannot be minimised: some window managers offer it anyway,
    // and the disabled main window would then leave the user nothing to click.
    void changeEvent(QEvent* event) override;

private:
    QLineEdit* addRow(QWidget* group, const char* caption, const char* name, int y, int labelWidth,
                      std::string vorande::InputSheet::*field);

    TMainForm* mainForm_;
    HelpHandler helpHandler_;
    QPushButton* okButton_ = nullptr;
    bool shownBefore_ = false;
    std::vector<std::pair<QLineEdit*, std::string vorande::InputSheet::*>> edits_;
};
