#include "cli/run_command.h"

#include <memory>

#include "cli/command_line.h"
#include "cli/model_run_files.h"
#include "cli/shown_text.h"
#include "cli/table_screen.h"
#include "io/result.h"

#ifndef VORANDE_VERSION
#define VORANDE_VERSION "unknown"
#endif

namespace vorande {
namespace {

[[nodiscard]] int ScreenTableAt(const std::string& path, const TableOptions& options, ByteSource& standardInput,
                                ResultSink& out, std::ostream& err)
{
    if (path == "-") return ScreenLakesTable(standardInput, path, options, out, err);
    std::unique_ptr<FdSource> source;
    if (const Result opened = OpenForReading(path, source); !opened) {
        err << "vorande-run: Cannot open file " << ShownQuoted(path) << ". " << opened.Error() << "\n";
        return kSomeNotCompleted;
    }
    return ScreenLakesTable(*source, path, options, out, err);
}

}  // namespace

int RunCommand(const std::vector<std::string>& arguments, ResultSink& out, std::ostream& err, ByteSource& standardInput)
{
    CommandLine command;
    if (const Result read = ReadCommandLine(arguments, command); !read) return UsageError(err, read.Error());
    if (command.help || command.version) {
        const Result written = out.Write(command.help ? kRunUsage : "vorande-run " VORANDE_VERSION "\n");
        return written ? kAllCompleted : WriteFailed(err, written);
    }
    if (command.lakes) {
        command.table.csv = command.csv;
        return ScreenTableAt(*command.lakes, command.table, standardInput, out, err);
    }
    return RunModelRunFiles(command.files, command.csv, command.table.values, command.table.target, standardInput, out,
                            err);
}

}  // namespace vorande
