#include "qt/page_setup_form.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "qt/press_on_enter_qt.h"

namespace vorande {
namespace {

// The papers a report is printed on, most used first.
constexpr QPageSize::PageSizeId kPapers[] = {QPageSize::A4,        QPageSize::Letter, QPageSize::Legal,
                                             QPageSize::A3,        QPageSize::A5,     QPageSize::B5,
                                             QPageSize::Executive, QPageSize::Tabloid};

QDoubleSpinBox* MarginBox(const char* name, double millimetres)
{
    auto* box = new QDoubleSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimals(1);
    box->setRange(0.0, 100.0);
    box->setSingleStep(1.0);
    box->setSuffix(QStringLiteral(" mm"));
    box->setValue(millimetres);
    return box;
}

}  // namespace

PageSetupForm::PageSetupForm(const QPrinter& printer, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PageSetupForm"));
    setWindowTitle(QStringLiteral("Printer Setup"));
    setWindowModality(Qt::ApplicationModal);
    const QPageLayout layout = printer.pageLayout();

    paper_ = new QComboBox;
    paper_->setObjectName(QStringLiteral("PaperComboBox"));
    for (const QPageSize::PageSizeId id : kPapers) paper_->addItem(QPageSize::name(id), int(id));
    const int current = paper_->findData(int(layout.pageSize().id()));
    if (current >= 0) {
        paper_->setCurrentIndex(current);
    } else {  // a paper of the printer's own, kept as it is unless another is chosen
        paper_->addItem(layout.pageSize().name(), int(layout.pageSize().id()));
        paper_->setCurrentIndex(paper_->count() - 1);
    }

    portrait_ = new QRadioButton(QStringLiteral("&Portrait"));
    portrait_->setObjectName(QStringLiteral("PortraitButton"));
    landscape_ = new QRadioButton(QStringLiteral("&Landscape"));
    landscape_->setObjectName(QStringLiteral("LandscapeButton"));
    (layout.orientation() == QPageLayout::Landscape ? landscape_ : portrait_)->setChecked(true);
    auto* orientation = new QGroupBox(QStringLiteral("Orientation"));
    auto* orientationRows = new QHBoxLayout(orientation);
    orientationRows->addWidget(portrait_);
    orientationRows->addWidget(landscape_);

    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    left_ = MarginBox("LeftMarginBox", margins.left());
    top_ = MarginBox("TopMarginBox", margins.top());
    right_ = MarginBox("RightMarginBox", margins.right());
    bottom_ = MarginBox("BottomMarginBox", margins.bottom());
    auto* marginGroup = new QGroupBox(QStringLiteral("Margins"));
    auto* marginRows = new QFormLayout(marginGroup);
    marginRows->addRow(QStringLiteral("Left"), left_);
    marginRows->addRow(QStringLiteral("Top"), top_);
    marginRows->addRow(QStringLiteral("Right"), right_);
    marginRows->addRow(QStringLiteral("Bottom"), bottom_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // OK stays the default button that Enter in a box presses.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    for (QAbstractButton* button : buttons->buttons()) PressOnEnter(static_cast<QPushButton*>(button));

    auto* paperRow = new QFormLayout;
    paperRow->addRow(QStringLiteral("Paper &size"), paper_);
    auto* rows = new QVBoxLayout(this);
    rows->addLayout(paperRow);
    rows->addWidget(orientation);
    rows->addWidget(marginGroup);
    rows->addWidget(buttons);
    setFixedSize(sizeHint());
}

bool PageSetupForm::ApplyTo(QPrinter& printer) const
{
    const QPageLayout before = printer.pageLayout();
    const QPageLayout chosen(QPageSize(QPageSize::PageSizeId(paper_->currentData().toInt())),
                             landscape_->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(left_->value(), top_->value(), right_->value(), bottom_->value()),
                             QPageLayout::Millimeter);
    if (chosen.paintRect(QPageLayout::Millimeter).isEmpty() || !printer.setPageLayout(chosen)) {
        printer.setPageLayout(before);
        return false;
    }
    return true;
}

}  // namespace vorande
