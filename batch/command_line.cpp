/*
 * Turns the program's arguments into a CommandLine, and reads the export-coefficient table that
 * one of them may name. ReadCommandLine walks the arguments once, looks each up in kOptions and
 * calls the setter found there, which checks its value and stores it or returns a failure. The
 * first failure ends the reading. Most rules between options wait for CheckTogether after the
 * walk, so that they do not depend on the order of the arguments. ReadCoefficients is a separate
 * step that opens a file and reports to an error stream.
 */
#include "batch/command_line.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "table/load_sources_file.h"
#include "table/shown_text.h"
#include "table/source_columns.h"

namespace vorande {
namespace {

// The separator named on the command line, or 0.
[[nodiscard]] char SeparatorNamed(std::string_view name)
{
    // Names are matched exactly, so "Tab" is unknown. None of the accepted separators is the zero
    // character, which leaves 0 free to mean failure.
    if (name == "," || name == "comma") return ',';
    if (name == ";" || name == "semicolon") return ';';
    if (name == "tab" || name == "\t") return '\t';
    return 0;
}

// The failure puts "--" before the parser's own text, so "target value ..." reads as "--target
// value ...". The setters for the confidence, the margin and the chance level rely on the same
// wording.
Result SetTarget(CommandLine& command, const std::string& value)
{
    const Expected<LoadTarget> parsed = ReadTargetText(value);
    if (!parsed) return Result::Failure("--" + ShownText(parsed.Error()));
    command.table.target.text = value;
    command.table.target.target = *parsed;
    return {};
}

Result SetConfidence(CommandLine& command, const std::string& value)
{
    const Expected<double> parsed = ParseConfidenceText(value);
    if (!parsed) return Result::Failure("--" + ShownText(parsed.Error()));
    command.table.target.confidenceText = value;
    command.table.target.confidence = *parsed;
    return {};
}

// Only raises the flag. Whether there is a target to calibrate to is asked in CheckTogether, as
// --target may come later on the line.
Result SetCalibrate(CommandLine& command, const std::string&)
{
    command.table.target.calibrate = true;
    return {};
}

Result SetMarginPct(CommandLine& command, const std::string& value)
{
    const Expected<double> parsed = ParseMarginText(value);
    if (!parsed) return Result::Failure("--" + ShownText(parsed.Error()));
    command.table.target.explicitMarginPct = *parsed;
    return {};
}

Result SetChance(CommandLine& command, const std::string&)
{
    command.table.target.chance.asked = true;
    return {};
}

// levelGiven records that the option was typed, which the number cannot show when it equals the
// default. CheckTogether needs it to refuse the option without --chance; drawsGiven and seedGiven
// work the same way.
Result SetChanceLevel(CommandLine& command, const std::string& value)
{
    const Expected<double> parsed = ParseChanceLevelText(value);
    if (!parsed) return Result::Failure("--" + ShownText(parsed.Error()));
    command.table.target.chance.levelPct = *parsed;
    command.table.target.chance.levelGiven = true;
    return {};
}

// A whole number of decimal digits alone, at most `most`.
std::optional<std::uint64_t> WholeNumber(const std::string& value, std::uint64_t most)
{
    // Twenty characters hold the largest 64-bit number, 18446744073709551615. Longer text is
    // refused even if it only has leading zeros.
    if (value.empty() || value.size() > 20) return std::nullopt;
    std::uint64_t number = 0;
    for (const char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so the next step can neither pass most nor wrap. With most
        // 100000 and number 10000, a digit 0 passes, but a digit 1 is refused because (100000 - 1)
        // / 10 is 9999. most must be at least 9, or the subtraction itself could wrap.
        if (number > (most - digit) / 10) return std::nullopt;
        number = number * 10 + digit;
    }
    return number;
}

Result SetDraws(CommandLine& command, const std::string& value)
{
    // WholeNumber enforces the upper limit and the next test the lower one. Both limits are also
    // spelled out in the failure text, which must change with the constants.
    const std::optional<std::uint64_t> draws = WholeNumber(value, kMostChanceDraws);
    if (!draws || *draws < kFewestChanceDraws)
        return Result::Failure("--draws takes a whole number of draws from 100 to 100000, not " + ShownQuoted(value));
    command.table.target.chance.draws = static_cast<std::size_t>(*draws);
    command.table.target.chance.drawsGiven = true;
    return {};
}

Result SetSeed(CommandLine& command, const std::string& value)
{
    // The limit is the largest 64-bit value, so every seed that fits is accepted, 0 included.
    const std::optional<std::uint64_t> seed = WholeNumber(value, ~std::uint64_t{0});
    if (!seed)
        return Result::Failure("--seed takes a whole number from 0 to 18446744073709551615, not " + ShownQuoted(value));
    command.table.target.chance.seed = *seed;
    command.table.target.chance.seedGiven = true;
    return {};
}

Result SetFirstOrder(CommandLine& command, const std::string&)
{
    command.table.target.chance.firstOrder = true;
    return {};
}

// The loads of the response's even grid: enough for a smooth curve, few
// enough for a line of a lakes table.
constexpr int kFewestResponsePoints = 2;
constexpr int kMostResponsePoints = 10000;

Result SetResponse(CommandLine& command, const std::string& value)
{
    int points = 0;
    // Five digits at most keep std::stoi from overflowing: "99999" still converts and is then
    // refused by the range. The test for empty text is needed because all_of is true for an empty
    // range.
    const bool digits = !value.empty() && value.size() <= 5 &&
                        std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits) points = std::stoi(value);
    if (!digits || points < kFewestResponsePoints || points > kMostResponsePoints)
        return Result::Failure("--response takes a whole number of loads from 2 to 10000, not " + ShownQuoted(value));
    command.table.responsePoints = points;
    return {};
}

// An empty value can still arrive here, as "--response-pictures=" or as an empty argument.
// ReadCommandLine only notices when no value follows at all.
Result SetResponsePictures(CommandLine& command, const std::string& value)
{
    if (value.empty()) return Result::Failure("--response-pictures needs the name of a folder");
    command.responsePictures = value;
    return {};
}

Result SetResponseCsv(CommandLine& command, const std::string& value)
{
    if (value.empty()) return Result::Failure("--response-csv needs the name of a file");
    command.responseCsv = value;
    return {};
}

Result SetSeparator(CommandLine& command, const std::string& value)
{
    command.table.separator = SeparatorNamed(value);
    if (command.table.separator == 0)
        return Result::Failure("--separator takes \",\", \";\" or \"tab\", not " + ShownQuoted(value));
    // Marks an option that has a meaning only for a lakes table. CheckTogether refuses it when no
    // such table is given.
    command.tableOptionGiven = true;
    return {};
}

// Does not set tableOptionGiven: CheckTogether looks at coefficients directly and has a message of
// its own for it.
Result SetCoefficients(CommandLine& command, const std::string& value)
{
    if (value.empty()) return Result::Failure("--coefficients needs the name of an export-coefficient table");
    command.coefficients = value;
    return {};
}

Result SetLakes(CommandLine& command, const std::string& value)
{
    command.lakes = value;
    return {};
}

Result SetCsv(CommandLine& command, const std::string&)
{
    command.csv = true;
    return {};
}

// CSV for a spreadsheet whose numbers have a decimal comma: the option alone
// gives CSV, as --csv does.
Result SetCsvDecimalComma(CommandLine& command, const std::string&)
{
    command.csv = true;
    command.table.csvStyle.decimalComma = true;
    return {};
}

Result SetValues(CommandLine& command, const std::string&)
{
    command.table.values = true;
    return {};
}

Result SetAllowUnsampled(CommandLine& command, const std::string&)
{
    command.allowUnsampled = true;
    return {};
}

Result SetHelp(CommandLine& command, const std::string&)
{
    command.help = true;
    return {};
}

Result SetVersion(CommandLine& command, const std::string&)
{
    command.version = true;
    return {};
}

// The table's decimal mark, given once.
Result SetDecimalMark(CommandLine& command, NumberMark mark)
{
    // None means that no mark was given yet. Repeating the same option passes, while the two
    // different ones fail in either order.
    if (command.table.decimalMark != NumberMark::None && command.table.decimalMark != mark)
        return Result::Failure("--decimal-point and --decimal-comma cannot be given together");
    command.table.decimalMark = mark;
    command.tableOptionGiven = true;
    return {};
}

Result SetDecimalPoint(CommandLine& command, const std::string&) { return SetDecimalMark(command, NumberMark::Point); }

Result SetDecimalComma(CommandLine& command, const std::string&) { return SetDecimalMark(command, NumberMark::Comma); }

// --column FIELD=HEADER: the field by its sheet name, the header as written.
Result SetColumn(CommandLine& command, const std::string& value)
{
    // Splits at the first "=", so a header may contain one: "WatAreaText=a=b" gives the header
    // "a=b".
    const std::size_t equals = value.find('=');
    if (equals == std::string::npos)
        return Result::Failure("--column " + ShownQuoted(value) +
                               " is not FIELD=HEADER (FIELD a sheet name such as "
                               "WatAreaText)");
    const std::size_t field = ChosenField(std::string_view(value).substr(0, equals));
    // kFieldCount is the answer for a name that is not a field, so it must not get into the list
    // of columns.
    if (field == InputSheet::kFieldCount)
        return Result::Failure("--column field " + ShownQuoted(value.substr(0, equals)) +
                               " is not a field of the sheet (LakeName, EcoRegion, WatAreaText, ...; see --help)");
    // --column may be repeated, so ReadCommandLine does not catch a field chosen twice; this
    // comparison with the earlier choices does.
    const auto same = [&](const ColumnChoice& choice) { return choice.field == field; };
    if (std::any_of(command.table.columns.begin(), command.table.columns.end(), same))
        return Result::Failure("--column names a column for " + std::string(InputSheet::FieldName(field)) + " twice");
    command.table.columns.push_back({field, value.substr(equals + 1)});
    command.tableOptionGiven = true;
    return {};
}

// --sheet NAME or N: which sheet of a workbook is read.
Result SetSheet(CommandLine& command, const std::string& value)
{
    if (value.empty()) return Result::Failure("--sheet needs the name or the number of a sheet");
    // Kept as text: whether it is a name or a number is not settled here.
    command.table.sheet = value;
    command.tableOptionGiven = true;
    return {};
}

constexpr std::string_view kNoValue = "";
// Follows the option's name directly in the failure, hence the leading blank: "--seed needs a
// value".
constexpr std::string_view kNeedsValue = " needs a value";

// A row holds the name, the short name, the text for a missing value, the setter and, for --column
// alone, leave to be repeated. The size must be kept equal to the number of rows: a larger one
// would leave a nameless option without a setter, which an empty argument would match.
const std::array<CommandOption, 25> kOptions = {{
    {"--csv", "", kNoValue, SetCsv},
    {"--csv-decimal-comma", "", kNoValue, SetCsvDecimalComma},
    {"--lakes", "", " needs the name of a table", SetLakes},
    {"--separator", "", kNeedsValue, SetSeparator},
    {"--decimal-point", "", kNoValue, SetDecimalPoint},
    {"--decimal-comma", "", kNoValue, SetDecimalComma},
    {"--column", "", " needs FIELD=HEADER", SetColumn, true},
    {"--sheet", "", " needs the name or the number of a sheet", SetSheet},
    {"--values", "", kNoValue, SetValues},
    {"--target", "", kNeedsValue, SetTarget},
    {"--confidence", "", kNeedsValue, SetConfidence},
    {"--calibrate", "", kNoValue, SetCalibrate},
    {"--margin-pct", "", kNeedsValue, SetMarginPct},
    {"--chance", "", kNoValue, SetChance},
    {"--chance-level", "", kNeedsValue, SetChanceLevel},
    {"--draws", "", " needs the number of draws", SetDraws},
    {"--seed", "", kNeedsValue, SetSeed},
    {"--first-order", "", kNoValue, SetFirstOrder},
    {"--coefficients", "", " needs the name of an export-coefficient table", SetCoefficients},
    {"--response", "", " needs the number of loads", SetResponse},
    {"--response-csv", "", " needs the name of a file", SetResponseCsv},
    {"--response-pictures", "", " needs the name of a folder", SetResponsePictures},
    {"--allow-unsampled", "", kNoValue, SetAllowUnsampled},
    {"--help", "-h", kNoValue, SetHelp},
    {"--version", "", kNoValue, SetVersion},
}};

// The option argument names, or none: a flag by its name alone, an option
// with a value also as "--name=VALUE".
const CommandOption* OptionOf(std::string_view argument)
{
    for (const CommandOption& option : kOptions) {
        if (argument == option.name || (!option.shortName.empty() && argument == option.shortName)) return &option;
        // The "=" must come right after the whole name, so "--response-csv=x" is not taken for
        // --response, whatever the order of the rows. A flag written with a value, such as
        // "--csv=yes", matches nothing and ends as an unknown option.
        if (!option.valueNeeded.empty() && argument.starts_with(option.name) && argument.size() > option.name.size() &&
            argument[option.name.size()] == '=')
            return &option;
    }
    return nullptr;
}

// What the options given ask of each other and of the files.
Result CheckTogether(const CommandLine& command)
{
    // With the next test this leaves exactly one way of working: a lakes table, or one or more
    // model-run files.
    if (command.lakes && !command.files.empty())
        return Result::Failure("a lakes table and model-run files cannot be given together");
    if (!command.lakes && command.files.empty()) return Result::Failure("no model-run file given");
    if (!command.lakes && command.tableOptionGiven)
        return Result::Failure(
            "--separator, --decimal-point, --decimal-comma, --column and --sheet apply only to a lakes table");
    if (!command.lakes && command.coefficients) return Result::Failure("--coefficients applies only to a lakes table");
    // The first reading uses standard input up, so a second "-" would have nothing left to read.
    if (std::count(command.files.begin(), command.files.end(), "-") > 1)
        return Result::Failure("standard input (\"-\") can be read only once");
    const CommandTarget& target = command.table.target;
    if (command.responseCsv && command.table.responsePoints == 0)
        return Result::Failure("--response-csv needs --response N");
    if (command.responsePictures && command.table.responsePoints == 0)
        return Result::Failure("--response-pictures needs --response N");
    // The response's bounds take the confidence without a target too.
    if (!command.lakes && target.confidence && !target.target && command.table.responsePoints == 0)
        return Result::Failure("--confidence needs a target: --target, or a Target column in a lakes table");
    // The tests for a target are skipped with a lakes table, since its rows may bring their own
    // targets and the table has not been read yet.
    if (!command.lakes && target.calibrate && !target.target)
        return Result::Failure("--calibrate needs a target: --target, or a Target column in a lakes table");
    if (!command.lakes && target.explicitMarginPct && !target.target)
        return Result::Failure("--margin-pct needs a target: --target, or a Target column in a lakes table");
    const ChanceRequest& chance = target.chance;
    if (!chance.asked && (chance.levelGiven || chance.drawsGiven || chance.seedGiven || chance.firstOrder))
        return Result::Failure("--chance-level, --draws, --seed and --first-order need --chance");
    // --chance-level stays allowed beside --first-order, because the level is passed on for either
    // kind of answer.
    if (chance.firstOrder && (chance.drawsGiven || chance.seedGiven))
        return Result::Failure("--draws and --seed shape the Monte Carlo answer, which --first-order replaces");
    if (!command.lakes && chance.asked && !target.target)
        return Result::Failure("--chance needs a target: --target, or a Target column in a lakes table");
    return {};
}

}  // namespace

// The span points into a constant table that lasts as long as the program, so callers may keep it.
std::span<const CommandOption> CommandOptions() { return kOptions; }

Expected<CommandLine> ReadCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine command;
    std::vector<const CommandOption*> given;  // the options with a value read so far
    // Turned off by "--", after which every argument is a file, even one that begins with "-".
    bool options = true;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const CommandOption* option = options ? OptionOf(argument) : nullptr;
        if (options && argument == "--") {
            options = false;
        } else if (option != nullptr) {
            std::string value;
            if (!option->valueNeeded.empty()) {
                const std::string name(option->name);
                // The pointer into kOptions identifies the option, so "--seed 1 --seed=2" counts
                // as given twice. Flags are not recorded: setting one again changes nothing.
                if (!option->repeatable && std::find(given.begin(), given.end(), option) != given.end())
                    return Result::Failure(name + " is given twice");
                given.push_back(option);
                // A longer argument can only be the "--name=VALUE" form, given how OptionOf
                // matches, and the + 1 skips the "=". "--seed=7" gives "7", and "--seed=" gives an
                // empty value that is left to the setter.
                if (argument.size() > name.size()) {
                    value = argument.substr(name.size() + 1);
                } else if (i + 1 < arguments.size()) {
                    // The next argument is taken whatever it looks like, so "--lakes -x" reads
                    // "-x" as the name. Advancing i keeps the loop from reading it again as an
                    // option or a file.
                    value = arguments[++i];
                } else {
                    return Result::Failure(name + std::string(option->valueNeeded));
                }
            }
            if (Result set = option->set(command, value); !set) return set;
        } else if (options && argument.size() > 1 && argument[0] == '-') {
            return Result::Failure("unknown option " + ShownQuoted(argument));
        } else {
            command.files.push_back(argument);
        }
    }
    // Skips the joint checks, so that --help works with no file named. An unknown option or a bad
    // value anywhere on the line has already failed by now.
    if (command.help || command.version) return command;
    if (Result together = CheckTogether(command); !together) return together;
    return command;
}

// Returns false after writing the reason to err, with options left as they were. On success it
// replaces options.categories as a whole.
bool ReadCoefficients(const std::string& path, TableOptions& options, std::ostream& err)
{
    const Expected<std::vector<CoefficientRow>> rows = OpenCoefficientTable(path);
    if (!rows) {
        err << "vorande-run: --coefficients: " << ShownText(rows.Error()) << "\n";
        return false;
    }
    // The merge starts from the defaults and not from options.categories, so calling this twice
    // does not add one table to another.
    Expected<RegionalCategories> merged = MergeCoefficientRows(DefaultRegionalCategories(), *rows);
    if (!merged) {
        // The path is put before the merge's message here, whereas the message from
        // OpenCoefficientTable is printed as it comes.
        err << "vorande-run: --coefficients: " << ShownText("Cannot read file \"" + path + "\". " + merged.Error())
            << "\n";
        return false;
    }
    options.categories = *std::move(merged);
    // The notice goes to err on success too, so none of it mixes with the results.
    err << "vorande-run: --coefficients " << ShownQuoted(path) << ": "
        << CoefficientsNotice(DefaultRegionalCategories(), *rows) << "\n";
    return true;
}

}  // namespace vorande
