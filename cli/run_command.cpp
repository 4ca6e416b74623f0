#include "cli/run_command.h"

#include <memory>
#include <optional>
#include <string>

#include "batch/command_line.h"
#include "batch/model_run_files.h"
#include "batch/response_pictures.h"
#include "batch/table_screen.h"
#include "io/result.h"
#include "table/load_sources_file.h"
#include "table/shown_text.h"
#include "table/source_columns.h"

#ifndef VORANDE_VERSION
#define VORANDE_VERSION "unknown"
#endif

namespace vorande {
namespace {

[[nodiscard]] int ScreenTableAt(const std::string& path, const TableOptions& options, TableSource& standardInput,
                                ResultSink& out, std::ostream& err, ResultSink* responseOut)
{
    if (path == "-") return ScreenLakesTable(standardInput, path, options, out, err, responseOut);
    const Expected<std::unique_ptr<FdSource>> source = OpenForReading(path);
    if (!source) {
        err << "vorande-run: Cannot open file " << ShownQuoted(path) << ". " << source.Error() << "\n";
        return kSomeNotCompleted;
    }
    return ScreenLakesTable(**source, path, options, out, err, responseOut);
}

// The runs themselves, once the command line is read.
[[nodiscard]] int RunRuns(CommandLine& command, TableSource& standardInput, ResultSink& out, std::ostream& err,
                          ResultSink* responseOut)
{
    if (command.lakes) {
        if (command.coefficients && !ReadCoefficients(*command.coefficients, command.table, err))
            return kSomeNotCompleted;
        command.table.csv = command.csv;
        return ScreenTableAt(*command.lakes, command.table, standardInput, out, err, responseOut);
    }
    ModelRunOptions files;
    files.csv = command.csv;
    files.csvStyle = command.table.csvStyle;
    files.values = command.table.values;
    files.target = command.table.target;
    files.allowUnsampled = command.allowUnsampled;
    files.responsePoints = command.table.responsePoints;
    files.pictures = command.table.pictures;
    return RunModelRunFiles(command.files, files, standardInput, out, err, responseOut);
}

// Why the output file would replace one of the command's inputs or its
// standard output (the same file by device and inode, through any hard or
// symbolic link), or "". Looked at before anything is written.
std::string OutputOverInput(const CommandLine& command, const std::string& output, const TableSource& standardInput,
                            const ResultSink& out)
{
    const std::optional<FileIdentity> written = IdentityOf(output);
    if (!written) return "";
    auto same = [&](const std::string& input) {
        return (input == "-" ? standardInput.Identity() : IdentityOf(input)) == written;
    };
    auto problem = [&](const std::string& what, const std::string& input) {
        return "--response-csv " + ShownQuoted(output) + " is the same file as " + what + " " + ShownQuoted(input) +
               (input == "-" ? " (standard input)" : "") + ": the points would replace it; give another file";
    };
    if (command.lakes && same(*command.lakes)) return problem("the lakes table", *command.lakes);
    for (const std::string& file : command.files)
        if (same(file)) return problem("the model-run file", file);
    if (command.coefficients && IdentityOf(*command.coefficients) == written)
        return problem("the --coefficients file", *command.coefficients);
    if (out.Identity() == written)
        return "--response-csv " + ShownQuoted(output) +
               " is the file standard output goes to: the points would replace the results; give another file, or "
               "\"-\" for the points alone on standard output";
    return "";
}

// The runs with the response's CSV file, where one is asked for.
[[nodiscard]] int RunWithResponseFile(CommandLine& command, ResultSink& out, std::ostream& err,
                                      TableSource& standardInput)
{
    if (!command.responseCsv) return RunRuns(command, standardInput, out, err, nullptr);
    // "-": the response's points alone on standard output, in place of the
    // result lines.
    if (*command.responseCsv == "-") {
        DiscardingSink lines;
        return RunRuns(command, standardInput, lines, err, &out);
    }
    if (const std::string problem = OutputOverInput(command, *command.responseCsv, standardInput, out);
        !problem.empty())
        return UsageError(err, problem);
    // The response's new file is made before any run and takes the file's
    // name only once every run has ended.
    SavedFileSink responseFile;
    if (const Result begun = responseFile.Begin(*command.responseCsv); !begun) {
        err << "vorande-run: " << ShownText(begun.Error()) << "\n";
        return kSomeNotCompleted;
    }
    const int status = RunRuns(command, standardInput, out, err, &responseFile);
    if (!responseFile.RunsEnded()) return status;
    if (const Result committed = responseFile.Commit(); !committed) return WriteFailed(err, committed);
    return status;
}

}  // namespace

int RunCommand(const std::vector<std::string>& arguments, ResultSink& out, std::ostream& err,
               TableSource& standardInput)
{
    Expected<CommandLine> read = ReadCommandLine(arguments);
    if (!read) return UsageError(err, read.Error());
    CommandLine& command = *read;
    if (command.help || command.version) {
        const Result written = out.Write(command.help ? kRunUsage : "vorande-run " VORANDE_VERSION "\n");
        return written ? kAllCompleted : WriteFailed(err, written);
    }
    if (!command.responsePictures) return RunWithResponseFile(command, out, err, standardInput);
    if (const Result folder = CheckResponsePictureFolder(*command.responsePictures); !folder)
        return UsageError(err, folder.Error());
    const ResponsePictures pictures(*command.responsePictures);
    command.table.pictures = &pictures;
    int status = RunWithResponseFile(command, out, err, standardInput);
    // A picture that could not be saved is output that failed.
    for (const std::string& failure : pictures.Failures()) {
        err << "vorande-run: --response-pictures: " << ShownText(failure) << "\n";
        status = kSomeNotCompleted;
    }
    return status;
}

}  // namespace vorande
