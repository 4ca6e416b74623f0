#include "ui/dialog_seams_qt.h"

#include <QFileDialog>
#include <QMessageBox>

namespace vorande {
namespace {

std::optional<QString> RunFileDialog(QWidget* parent, const QString& lastChosen, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    // The open dialog does not insist that the file exists; saving over a
    // file asks nothing; no extension is added to a typed name.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(QStringLiteral("VORANDE (*.vrd)"));
    if (!lastChosen.isEmpty()) dialog.selectFile(lastChosen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace

void MessageSink::DisplayErrorDlg(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), message, QMessageBox::Ok, parent);
    box.exec();
}

std::optional<QString> FileDialogs::GetSaveFileName(QWidget* parent, const QString& lastChosen)
{
    return RunFileDialog(parent, lastChosen, QFileDialog::AcceptSave);
}

std::optional<QString> FileDialogs::GetOpenFileName(QWidget* parent, const QString& lastChosen)
{
    return RunFileDialog(parent, lastChosen, QFileDialog::AcceptOpen);
}

}  // namespace vorande
