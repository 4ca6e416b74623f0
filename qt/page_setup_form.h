// The Printer Setup dialog for a printer that the platform's page-setup dialog
// does not serve (a PDF file, the only printer of a machine without a print
// server): paper size, orientation and margins, as the next report uses them.
#pragma once

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QPrinter;
class QRadioButton;

namespace vorande {

class PageSetupForm : public QDialog {
    Q_OBJECT
public:
    // Shows the printer's page as it stands.
    PageSetupForm(const QPrinter& printer, QWidget* parent);

    // Puts the chosen page on the printer; false when the printer refused
    // it (margins that leave no room), which leaves the printer as it was.
    bool ApplyTo(QPrinter& printer) const;

private:
    QComboBox* paper_ = nullptr;
    QRadioButton* portrait_ = nullptr;
    QRadioButton* landscape_ = nullptr;
    QDoubleSpinBox* left_ = nullptr;
    QDoubleSpinBox* top_ = nullptr;
    QDoubleSpinBox* right_ = nullptr;
    QDoubleSpinBox* bottom_ = nullptr;
};

}  // namespace vorande
