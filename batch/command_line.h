// vorande-run's command line: its options as a table (name, whether it takes
// a value, what it sets), read into a command or a usage problem. A value
// comes as "--name VALUE" or "--name=VALUE"; "--" ends the options; "-" is
// standard input, a file like any other.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/table_screen.h"
#include "io/expected.h"
#include "io/result.h"

namespace vorande {

struct CommandLine {
    bool csv = false;
    bool help = false;
    bool version = false;
    bool allowUnsampled = false;  // an empty observation of a model-run file means not sampled
    TableOptions table;
    bool tableOptionGiven = false;  // --separator, --decimal-point, --decimal-comma, --column or --sheet
    // --coefficients FILE: read once the command line is, as the table is
    // (its content is the run's, not the command line's).
    std::optional<std::string> coefficients;
    std::optional<std::string> lakes;
    std::optional<std::string> responseCsv;       // --response-csv FILE; "-" is standard output
    std::optional<std::string> responsePictures;  // --response-pictures DIR
    std::vector<std::string> files;
};

// One option: what it sets from its value ("" for one without).
struct CommandOption {
    std::string_view name;
    std::string_view shortName;  // "" for none
    // What follows the name when the value is missing, "" for an option
    // without a value: "--lakes needs the name of a table".
    std::string_view valueNeeded;
    Result (*set)(CommandLine& command, const std::string& value);
    bool repeatable = false;  // may be given more than once (--column)
};

// Every option, in the order of the usage text.
std::span<const CommandOption> CommandOptions();

// The arguments (the program name left out) read into a command; the
// failure's message is the usage problem. With --help or --version nothing
// else is checked than the options themselves.
Expected<CommandLine> ReadCommandLine(const std::vector<std::string>& arguments);

// The land-use categories of --coefficients FILE over the defaults, put in
// options, and a notice on err of what the file prices; a file that cannot
// be read, or whose content is wrong, is said on err and gives false (the
// command then stops as for a table's content, exit 1).
[[nodiscard]] bool ReadCoefficients(const std::string& path, TableOptions& options, std::ostream& err);

}  // namespace vorande
