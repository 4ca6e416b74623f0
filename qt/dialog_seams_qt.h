// Every box and dialog the windows show goes through these seams, so that
// tests replace them and nothing ever blocks a headless run.
#pragma once

#include <QString>
#include <optional>

class QObject;
class QWidget;

namespace vorande {

// Qt's file lists guess a file's type from its contents, and a read of a
// pseudo-file such as /proc/kmsg never returns: the lists of every file and
// print dialog go by the names alone.
void ListFilesByNameOnly(QObject* dialog);

// The program writes no settings, but Qt's file dialogs keep their history
// and last folder in a settings file under the user's home. Points Qt's user
// settings at a place where no file can ever be made (a path below
// /dev/null), so nothing is read from or written to the home folder. Safe
// to call more than once; needs no application object.
void KeepQtSettingsUnwritten();

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // The application's one error box: title "Error", the error icon and a
    // single OK button; returns when the user closes it.
    virtual void DisplayErrorDlg(QWidget* parent, const QString& message);
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The platform's save and open dialogs with the one filter "VORANDE (*.vrd)",
    // starting at the file name last chosen; nothing when cancelled.
    virtual std::optional<QString> GetSaveFileName(QWidget* parent, const QString& lastChosen);
    virtual std::optional<QString> GetOpenFileName(QWidget* parent, const QString& lastChosen);
    // The same for a load sources file, with the filter "Load sources (*.csv)".
    virtual std::optional<QString> GetSaveSourcesFileName(QWidget* parent, const QString& lastChosen);
    virtual std::optional<QString> GetOpenSourcesFileName(QWidget* parent, const QString& lastChosen);
    // The save dialog of a picture, with the filters "PNG picture (*.png)"
    // and "SVG picture (*.svg)"; nothing when cancelled.
    virtual std::optional<QString> GetSavePictureName(QWidget* parent, const QString& lastChosen);
    // The save dialog of the picture's data, with the filter "CSV data (*.csv)".
    virtual std::optional<QString> GetSaveDataName(QWidget* parent, const QString& lastChosen);
    // The open dialog of a lakes table, with the filters "Lakes tables
    // (*.csv *.txt *.tsv *.xlsx *.ods)" and "All files (*)".
    virtual std::optional<QString> GetOpenTableFileName(QWidget* parent, const QString& lastChosen);
    // The save dialog of a table's results, with the filter "CSV results (*.csv)".
    virtual std::optional<QString> GetSaveResultsName(QWidget* parent, const QString& lastChosen);
};

}  // namespace vorande
