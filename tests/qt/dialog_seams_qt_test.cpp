#include "qt/dialog_seams_qt.h"

#include <gtest/gtest.h>

#include <QAbstractFileIconProvider>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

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

}  // namespace
}  // namespace vorande
