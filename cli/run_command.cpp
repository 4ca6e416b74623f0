#include "cli/run_command.h"

#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "cli/run_lakes_table.h"
#include "cli/run_output.h"
#include "input/ecoregion_defaults.h"
#include "io/model_run_file.h"

namespace vorande {

const char* const kRunUsage =
    "Usage: vorande-run [--csv] FILE...\n"
    "       vorande-run [--csv] --lakes TABLE.csv\n"
    "       vorande-run --help\n"
    "\n"
    "Opens each model-run FILE as the Open command of VORANDE does, calculates,\n"
    "and prints the result texts of every run: one JSON object per line (keys\n"
    "source, message, Calculated, the seven Output boxes, CompStringGrid,\n"
    "ChlrStringGrid and the four TSI boxes).\n"
    "\n"
    "  --csv              print CSV (RFC 4180) with a header row instead\n"
    "  --lakes TABLE.csv  screen every row of a table of lakes; its header row\n"
    "                     names input sheet fields (LakeName, EcoRegion,\n"
    "                     WatAreaText, WatAreaUnit, ..., S2Text) in any order;\n"
    "                     each row starts from the initial sheet with the\n"
    "                     defaults of its EcoRegion; its source is TABLE.csv:N\n"
    "  --help             print this help\n"
    "\n"
    "Exit status: 0 when every run completed, 1 when any did not, 2 for a\n"
    "usage error.\n";

namespace {

// The first 255 characters of a UTF-8 cell take at most four bytes each.
constexpr std::size_t kCellByteLimit = 4 * kMaxFieldLength;

class ResultPrinter {
public:
    ResultPrinter(std::ostream& out, bool csv) : out_(out), csv_(csv)
    {
        if (csv_) out_ << CsvHeader();
    }

    // The output of one run; safe to call from several threads at once.
    std::string Format(std::string_view source, std::string_view message, const LakeState& lake) const
    {
        const RunRecord record{source, message, lake.run.Calculated, lake.texts};
        return csv_ ? CsvRow(record) : JsonLine(record);
    }

    // Prints a run's output and notes whether it completed.
    void Print(const std::string& output, bool completed)
    {
        out_ << output;
        allCompleted_ = allCompleted_ && completed;
    }

    void Print(std::string_view source, std::string_view message, const LakeState& lake, bool completed)
    {
        Print(Format(source, message, lake), completed);
    }

    int Status() const { return allCompleted_ ? kAllCompleted : kSomeNotCompleted; }

private:
    std::ostream& out_;
    bool csv_;
    bool allCompleted_ = true;
};

// One row of the lakes table on its way through the model.
struct LakeJob {
    std::string source;
    std::string rowError;  // the row could not be taken as a lake
    InputSheet sheet;
    std::string output;
    bool completed = false;
};

// Rows are screened in batches of this many, spread over the processor's
// cores; the output keeps the order of the table, and memory stays bounded
// by the batch whatever the length of the table.
constexpr std::size_t kBatchSize = 2048;

// The processors this process may run on (fewer than the machine has under
// taskset or in a container).
std::size_t UsableCores()
{
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    return std::max(1u, std::thread::hardware_concurrency());
}

void RunBatch(std::vector<LakeJob>& jobs, std::size_t count, const ResultPrinter& printer)
{
    std::atomic<std::size_t> next{0};
    auto work = [&]() {
        for (std::size_t i = next++; i < count; i = next++) {
            LakeJob& job = jobs[i];
            LakeState lake;
            if (!job.rowError.empty()) {
                job.output = printer.Format(job.source, job.rowError, lake);
                job.completed = false;
                continue;
            }
            lake.sheet = std::move(job.sheet);
            const RunOutcome outcome = lake.Calculate();
            job.output = printer.Format(job.source, outcome.message, lake);
            job.completed = outcome.end == RunEnd::Calculated;
        }
    };
    const std::size_t cores = UsableCores();
    const std::size_t helpers = std::min(cores, (count + 63) / 64) - 1;
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    try {
        for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: those started, and this one, do the work.
    }
    work();
    for (std::thread& thread : threads) thread.join();
}

int UsageError(std::ostream& err, const std::string& problem)
{
    err << "vorande-run: " << problem << "\n\n" << kRunUsage;
    return kUsageError;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

void RunFile(const std::string& path, ResultPrinter& printer)
{
    LakeState lake;
    const ReadResult read = ReadModelRunFile(path, SheetSink(lake.sheet));
    if (read.end != ReadEnd::Complete) {
        printer.Print(path, read.message, lake, false);
        return;
    }
    const RunOutcome outcome = lake.Calculate();
    printer.Print(path, outcome.message, lake, outcome.end == RunEnd::Calculated);
}

int RunLakesTable(const std::string& path, ResultPrinter& printer, std::ostream& err)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        err << "vorande-run: Cannot open file " << Quoted(path) << ". " << std::strerror(EISDIR) << "\n";
        return kSomeNotCompleted;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << "vorande-run: Cannot open file " << Quoted(path) << ". " << std::strerror(errno) << "\n";
        return kSomeNotCompleted;
    }
    CsvReader reader(in, kCellByteLimit);

    // The header: a table with more columns than the sheet has fields names
    // one twice or one unknown among its first kFieldCount + 1.
    CsvRecord header;
    bool haveHeader = false;
    while ((haveHeader = reader.Next(header, InputSheet::kFieldCount + 1)) && header.blank) {
    }
    if (!haveHeader && !reader.Failed()) return UsageError(err, path + ": the table has no header row");
    std::vector<std::size_t> fields;
    std::size_t ecoRegionColumn = header.cellCount;
    for (std::size_t column = 0; haveHeader && column < header.cells.size(); ++column) {
        const std::string& name = header.cells[column];
        const std::size_t k = InputSheet::FieldIndex(name);
        if (k == InputSheet::kFieldCount) return UsageError(err, path + ": unknown column " + Quoted(name));
        for (const std::size_t known : fields)
            if (known == k) return UsageError(err, path + ": column " + Quoted(name) + " appears twice");
        if (InputSheet::FieldName(k) == "EcoRegion") ecoRegionColumn = column;
        fields.push_back(k);
    }

    CsvRecord row;
    std::size_t rowNumber = 0;
    // Takes the next rows of the table as lakes, up to a batch.
    auto fill = [&](std::vector<LakeJob>& jobs) {
        std::size_t count = 0;
        while (haveHeader && count < kBatchSize && reader.Next(row, fields.size())) {
            if (row.blank) continue;
            LakeJob& job = jobs[count++];
            job.source = path + ":" + std::to_string(++rowNumber);
            job.rowError.clear();
            job.sheet = InputSheet{};
            if (row.cellCount != fields.size()) {
                job.rowError = "The row has " + std::to_string(row.cellCount) + " fields but the header names " +
                               std::to_string(fields.size());
                continue;
            }
            // The ecoregion first, as typed into its box: its defaults, then
            // the row's own calibration texts over them.
            if (ecoRegionColumn < fields.size()) {
                job.sheet.EcoRegion = DecodeFieldText(row.cells[ecoRegionColumn]);
                ApplyEcoRegionDefaults(job.sheet);
            }
            for (std::size_t column = 0; column < fields.size(); ++column)
                if (column != ecoRegionColumn) job.sheet.Field(fields[column]) = DecodeFieldText(row.cells[column]);
        }
        return count;
    };
    // Two batches: the next is read from the table while the lakes of the
    // current one are calculated.
    std::array<std::vector<LakeJob>, 2> batches{std::vector<LakeJob>(kBatchSize), std::vector<LakeJob>(kBatchSize)};
    std::array<std::size_t, 2> counts{fill(batches[0]), 0};
    for (std::size_t current = 0; counts[current] > 0; current = 1 - current) {
        auto calculate = [&] { RunBatch(batches[current], counts[current], printer); };
        std::thread calculation;
        try {
            calculation = std::thread(calculate);
        } catch (const std::system_error&) {
            calculate();
        }
        counts[1 - current] = fill(batches[1 - current]);
        if (calculation.joinable()) calculation.join();
        for (std::size_t i = 0; i < counts[current]; ++i)
            printer.Print(batches[current][i].output, batches[current][i].completed);
    }
    if (reader.Failed()) {
        err << "vorande-run: Cannot read file " << Quoted(path) << ". " << std::strerror(EIO) << "\n";
        return kSomeNotCompleted;
    }
    return printer.Status();
}

}  // namespace

RunOutcome LakeState::Calculate()
{
    ModelContext context{sheet, run, texts, separators};
    return RunModel(context);
}

int RunCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    bool csv = false;
    bool help = false;
    std::optional<std::string> lakes;
    std::vector<std::string> files;
    bool options = true;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (options && argument == "--") {
            options = false;
        } else if (options && (argument == "--help" || argument == "-h")) {
            help = true;
        } else if (options && argument == "--csv") {
            csv = true;
        } else if (options && (argument == "--lakes" || argument.starts_with("--lakes="))) {
            if (lakes) return UsageError(err, "--lakes is given twice");
            if (argument != "--lakes") {
                lakes = argument.substr(std::string_view("--lakes=").size());
            } else if (i + 1 < arguments.size()) {
                lakes = arguments[++i];
            } else {
                return UsageError(err, "--lakes needs the name of a table");
            }
        } else if (options && argument.size() > 1 && argument[0] == '-') {
            return UsageError(err, "unknown option " + Quoted(argument));
        } else {
            files.push_back(argument);
        }
    }
    if (help) {
        out << kRunUsage;
        return kAllCompleted;
    }
    if (lakes && !files.empty()) return UsageError(err, "a lakes table and model-run files cannot be given together");
    if (!lakes && files.empty()) return UsageError(err, "no model-run file given");

    ResultPrinter printer(out, csv);
    int status = kAllCompleted;
    if (lakes) {
        status = RunLakesTable(*lakes, printer, err);
    } else {
        for (const std::string& file : files) RunFile(file, printer);
        status = printer.Status();
    }
    out.flush();
    if (!out) {
        err << "vorande-run: the results could not be written\n";
        return kSomeNotCompleted;
    }
    return status;
}

}  // namespace vorande
