// vorande-run, the headless command: opens model-run files as the Open
// command does, or screens a table of lakes, and prints the result texts of
// each run, one JSON object per line or one CSV row per run. Every run starts
// from a fresh state; numbers are always shown with "." and ",".
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/run_streams.h"
#include "cli/run_target.h"
#include "input/input_sheet.h"
#include "model/model_run.h"
#include "model/result_texts.h"
#include "run/run_model.h"

namespace vorande {

extern const char* const kRunUsage;

// Exit statuses.
inline constexpr int kAllCompleted = 0;
inline constexpr int kSomeNotCompleted = 1;
inline constexpr int kUsageError = 2;

// Everything one run works on, fresh for every file or lake.
struct LakeState {
    InputSheet sheet;
    ModelRun run;
    ResultTexts texts;
    Separators separators;

    RunOutcome Calculate();
};

// How a lakes table is read and written.
struct TableOptions {
    bool csv = false;
    char separator = 0;  // 0: found from the header line
    bool decimalComma = false;
    std::size_t threads = 0;  // 0: every processor the process may use
    // What every line carries after everything else: the model's numbers
    // (--values), then the load target's fields when a target is given on
    // the command line or the table has a Target column.
    bool values = false;
    CommandTarget target;
};

// Screens the lakes table read from source (displayName names it in the
// output and in messages), printing to out and problems to err; returns the
// exit status.
int ScreenLakesTable(ByteSource& source, const std::string& displayName, const TableOptions& options, ResultSink& out,
                     std::ostream& err);

// Runs the command on its arguments (the program name left out), reading
// "-" from standardInput, printing results to out and usage and failures to
// err; returns the exit status. Nothing is written to out on a usage error.
int RunCommand(const std::vector<std::string>& arguments, ResultSink& out, std::ostream& err,
               ByteSource& standardInput);

}  // namespace vorande
