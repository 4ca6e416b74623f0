#include "qt/dialog_seams_qt.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QSettings>

namespace vorande {
namespace {

// Icons and type names from what a file is and what it is called, never from
// what it holds.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isRoot()) return icon(Drive);
        return icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo& info) const override
    {
        if (info.isDir()) return QStringLiteral("Folder");
        const QMimeType mime = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return mime.isDefault() ? QStringLiteral("File") : mime.comment();
    }
};

std::optional<QString> RunFileDialog(QWidget* parent, const QString& lastChosen, QFileDialog::AcceptMode mode,
                                     const QString& filters = QStringLiteral("VORANDE (*.vrd)"))
{
    KeepQtSettingsUnwritten();
    QFileDialog dialog(parent);
    ListFilesByNameOnly(&dialog);
    dialog.setAcceptMode(mode);
    // The open dialog does not insist that the file exists; saving over a
    // file asks nothing; no extension is added to a typed name.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(filters);
    if (!lastChosen.isEmpty()) dialog.selectFile(lastChosen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace

void KeepQtSettingsUnwritten()
{
    static const bool done = [] {
        const QString nowhere = QStringLiteral("/dev/null");
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
                QSettings::setPath(format, scope, nowhere);
        return true;
    }();
    (void)done;
}

void ListFilesByNameOnly(QObject* dialog)
{
    static NameOnlyIconProvider provider;
    if (auto* fileDialog = qobject_cast<QFileDialog*>(dialog)) fileDialog->setIconProvider(&provider);
    for (QFileSystemModel* model : dialog->findChildren<QFileSystemModel*>()) model->setIconProvider(&provider);
}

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

std::optional<QString> FileDialogs::GetSaveSourcesFileName(QWidget* parent, const QString& lastChosen)
{
    return RunFileDialog(parent, lastChosen, QFileDialog::AcceptSave, QStringLiteral("Load sources (*.csv)"));
}

std::optional<QString> FileDialogs::GetOpenSourcesFileName(QWidget* parent, const QString& lastChosen)
{
    return RunFileDialog(parent, lastChosen, QFileDialog::AcceptOpen, QStringLiteral("Load sources (*.csv)"));
}

std::optional<QString> FileDialogs::GetSavePictureName(QWidget* parent, const QString& lastChosen)
{
    return RunFileDialog(parent, lastChosen, QFileDialog::AcceptSave,
                         QStringLiteral("PNG picture (*.png);;SVG picture (*.svg)"));
}

std::optional<QString> FileDialogs::GetSaveDataName(QWidget* parent, const QString& lastChosen)
{
    return RunFileDialog(parent, lastChosen, QFileDialog::AcceptSave, QStringLiteral("CSV data (*.csv)"));
}

std::optional<QString> FileDialogs::GetOpenTableFileName(QWidget* parent, const QString& lastChosen)
{
    return RunFileDialog(parent, lastChosen, QFileDialog::AcceptOpen,
                         QStringLiteral("Lakes tables (*.csv *.txt *.tsv *.xlsx *.ods);;All files (*)"));
}

std::optional<QString> FileDialogs::GetSaveResultsName(QWidget* parent, const QString& lastChosen)
{
    return RunFileDialog(parent, lastChosen, QFileDialog::AcceptSave, QStringLiteral("CSV results (*.csv)"));
}

}  // namespace vorande
