// The Open and Save commands of the main window, without any dialog: the Qt
// window asks for the path, remembers it as the dialog's last choice, calls
// one of these and shows the message, if any, in an error box.
#pragma once

#include <string>
#include <vector>

#include "io/byte_source.h"
#include "ui/main_window.h"

namespace vorande {

// Open (button and File menu): the header checked ("Invalid Input File!",
// nothing changed), each line put into its sheet field at once, then the
// calculation, whose message is returned. A file that cannot be opened
// changes nothing (only a regular file is read: a pipe or a device is
// refused at once); a read that fails part way keeps the fields read so far
// and runs no calculation.
CommandOutcome OpenModelRunFile(MainWindowState& state, const std::string& path);
// The same from any source of bytes; displayName names it in a message.
CommandOutcome OpenModelRunFile(MainWindowState& state, ByteSource& source, const std::string& displayName);

// Files dropped on the main window. One file opens as Open does, with its
// checks (its path becomes Open's last choice); a table of lakes (a name
// ending in .csv, .tsv, .txt, .xlsx, .xls or .ods) is not read here: its path
// comes back in lakesTable, for the window to open it as File, Open Lakes
// Table does (the same screening, progress and refusals); several files at
// once open none. `opened` says whether Open ran (the window then shows the
// run).
struct DropOutcome {
    CommandOutcome outcome;
    bool opened = false;
    std::string lakesTable;
};
DropOutcome DropFiles(MainWindowState& state, const std::vector<std::string>& paths);

// Save (button and File menu): the 31 texts as they stand, valid or not,
// with or without a calculated run. Changes nothing in the state; a failed
// save leaves an earlier file at path as it was.
CommandOutcome SaveModelRunFile(const MainWindowState& state, const std::string& path);

}  // namespace vorande
