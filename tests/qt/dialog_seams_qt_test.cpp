#include "qt/dialog_seams_qt.h"

#include <gtest/gtest.h>

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

namespace vorande {
namespace {

// Every file list of the dialog names a file's type from its name: a
// model-run file that happens to begin like a PDF is not read to find out.
void ExpectListsByName(QObject* dialog)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lake.vrd"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    file.close();

    const QList<QFileSystemModel*> models = dialog->findChildren<QFileSystemModel*>();
    ASSERT_FALSE(models.isEmpty());
    for (QFileSystemModel* model : models) {
        ASSERT_NE(model->iconProvider(), nullptr);
        EXPECT_EQ(model->iconProvider()->type(QFileInfo(path)), QStringLiteral("File"));
        EXPECT_EQ(model->iconProvider()->type(QFileInfo(folder.path())), QStringLiteral("Folder"));
    }
}

TEST(ListFilesByNameOnly, FileDialog)
{
    QFileDialog dialog;
    ListFilesByNameOnly(&dialog);
    ExpectListsByName(&dialog);
}

TEST(ListFilesByNameOnly, PrintDialogsOutputFileCompleter)
{
    QPrinter printer;
    QPrintDialog dialog(&printer);
    ListFilesByNameOnly(&dialog);
    ExpectListsByName(&dialog);
}

// Every file below a folder, to see that nothing was written there.
QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    return files;
}

TEST(KeepQtSettingsUnwritten, AFileDialogLeavesNothingInTheHomeFolder)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qunsetenv("XDG_CONFIG_HOME");
    KeepQtSettingsUnwritten();
    for (const QFileDialog::AcceptMode mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        // Answered as soon as it shows, with a file in the home folder, so
        // that a last folder and a history would be worth keeping.
        const QString chosen = home.filePath(QStringLiteral("lake.vrd"));
        QTimer::singleShot(0, [chosen] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                dialog->selectFile(chosen);
                QMetaObject::invokeMethod(dialog, "accept");
            }
        });
        FileDialogs dialogs;
        const std::optional<QString> path = mode == QFileDialog::AcceptOpen ? dialogs.GetOpenFileName(nullptr, {})
                                                                            : dialogs.GetSaveFileName(nullptr, {});
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(QFileInfo(*path), QFileInfo(chosen));
    }
    EXPECT_EQ(FilesBelow(home.path()), QStringList());
    // Where Qt would keep them, no file can be made.
    EXPECT_FALSE(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName().startsWith(home.path()));
    EXPECT_FALSE(QFile::exists(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName()));
}

}  // namespace
}  // namespace vorande
