// vorande-run end to end: the binary run on files and tables, its output
// compared whole.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../io/file_test_support.h"
#include "batch/lake_run.h"
#include "batch/run_target.h"
#include "batch/run_values.h"
#include "batch/table_screen.h"
#include "cli/run_command.h"
#include "input/ecoregion_defaults.h"
#include "io/model_run_file.h"

namespace vorande {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WorkedExampleSheet;
using testing_support::WriteBytes;

const std::string kWorkedExampleLine =
    R"({"source":"lake.vrd","message":"","Calculated":true,"AvgInTPEditBox":"58","PhosLoadEditBox":"150",)"
    R"("CVtpEditBox":"NA","PhosRetEditBox":"0.69","OutVolEditBox":"2.56","ResTimeEditBox":"3.9",)"
    R"("WatLoadEditBox":"1.28","CompStringGrid":[["30","18","6","0.21","1.31"],["10.0","4.6","2.8","0.33","1.16"],)"
    R"(["2.0","3.1","1.3","-0.20","-1.05"]],"ChlrStringGrid":[["40%","3%","4%","13%"],["5%","0%","0%","2%"],)"
    R"(["1%","0%","0%","1%"],["0%","0%","0%","0%"]],"AvgTSIeditBox":"52","PhosTSIeditBox":"53",)"
    R"("ChlrATSIeditBox":"53","SecchiTSIeditBox":"50"})"
    "\n";

struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;

    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

// Runs vorande-run in folder with the arguments (already quoted for the
// shell), its standard output going to a file, or to output when given.
CommandRun RunVorande(const TempFolder& folder, const std::string& arguments, const std::string& output = "")
{
    const std::string out = output.empty() ? folder.Path(".stdout") : output;
    const std::string err = folder.Path(".stderr");
    const std::string command = "cd '" + folder.Folder().string() + "' && '" VORANDE_RUN_PATH "' " + arguments + " >'" +
                                out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    CommandRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = output.empty() ? ReadBytes(out) : "";
    run.err = ReadBytes(err);
    if (output.empty()) std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

// A table row's line without the keys a table adds after today's.
std::string TodaysPart(const std::string& line)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(line);
    for (const char* key : {"line", "LakeName", "field", "warnings", "columns", "not_sampled"}) json.erase(key);
    return json.dump() + "\n";
}

// The worked example's line for another source.
std::string WorkedExampleLine(const std::string& source)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(kWorkedExampleLine);
    json["source"] = source;
    return json.dump() + "\n";
}

InputSheet FaultingSheet()
{
    // An "NGP" lake whose watershed is too small for an outflow.
    InputSheet sheet = WorkedExampleSheet();
    sheet.EcoRegion = "NGP";
    ApplyEcoRegionDefaults(sheet);
    sheet.WatAreaText = "2";
    sheet.SurfAreaText = "1";
    return sheet;
}

class VorandeRun : public testing::Test {
protected:
    void SetUp() override { WriteBytes(folder.Path("lake.vrd"), ModelRunFileBytes(WorkedExampleSheet())); }
    TempFolder folder;
};

TEST_F(VorandeRun, WorkedExampleGivesItsLine)
{
    const CommandRun run = RunVorande(folder, "lake.vrd");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kWorkedExampleLine);
    EXPECT_EQ(run.err, "");
}

struct FailureCase {
    const char* name;
    std::string bytes;  // empty: the file does not exist
    std::string message;
    bool textsWritten;  // the run got as far as writing result texts
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailingRun : public VorandeRun, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailingRun, GivesItsLineAndGoesOn)
{
    const FailureCase& c = GetParam();
    if (!c.bytes.empty()) WriteBytes(folder.Path("bad.vrd"), c.bytes);
    const CommandRun run = RunVorande(folder, "bad.vrd lake.vrd");
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = run.Lines();
    ASSERT_EQ(lines.size(), 2u) << run.out;
    const auto json = nlohmann::ordered_json::parse(lines[0]);
    EXPECT_EQ(json["source"], "bad.vrd");
    EXPECT_EQ(json["message"], c.message);
    EXPECT_EQ(json["Calculated"], false);
    if (!c.textsWritten) {
        for (const char* box : {"AvgInTPEditBox", "CVtpEditBox", "PhosRetEditBox", "AvgTSIeditBox"})
            EXPECT_EQ(json[box], "") << box;
        EXPECT_EQ(json["CompStringGrid"],
                  nlohmann::ordered_json::parse(R"([["","","","",""],["","","","",""],["","","","",""]])"));
        EXPECT_EQ(json["ChlrStringGrid"].size(), 4u);
        EXPECT_EQ(json["ChlrStringGrid"][3][3], "");
    }
    EXPECT_EQ(lines[1] + "\n", kWorkedExampleLine);
}

INSTANTIATE_TEST_SUITE_P(
    VorandeRun, FailingRun,
    testing::Values(FailureCase{"WrongHeader",
                                "VORANDE 1.0 Data File \r\n" + ModelRunFileBytes(WorkedExampleSheet()).substr(23),
                                "Invalid Input File!", false},
                    FailureCase{"InputError", ModelRunFileBytes(InputSheet{}), "Invalid Input Parameter!", false},
                    FailureCase{"MissingFile", "", "Cannot open file \"bad.vrd\". No such file or directory", false},
                    FailureCase{"Fault", ModelRunFileBytes(FaultingSheet()), "Invalid floating point operation", true}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(VorandeRun, EveryFileCompletingExitsZero)
{
    std::filesystem::create_directory(folder.Path("runs"));
    WriteBytes(folder.Path("runs/second lake.vrd"), ModelRunFileBytes(WorkedExampleSheet()));
    const CommandRun run = RunVorande(folder, "lake.vrd 'runs/second lake.vrd'");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kWorkedExampleLine + WorkedExampleLine("runs/second lake.vrd"));
}

TEST_F(VorandeRun, CsvGivesTheSameResultsQuoted)
{
    const CommandRun run = RunVorande(folder, "--csv lake.vrd missing.vrd");
    EXPECT_EQ(run.status, 1);
    const std::string header =
        "source,message,Calculated,AvgInTPEditBox,PhosLoadEditBox,CVtpEditBox,PhosRetEditBox,OutVolEditBox,"
        "ResTimeEditBox,WatLoadEditBox,"
        "CompStringGrid.1.1,CompStringGrid.1.2,CompStringGrid.1.3,CompStringGrid.1.4,CompStringGrid.1.5,"
        "CompStringGrid.2.1,CompStringGrid.2.2,CompStringGrid.2.3,CompStringGrid.2.4,CompStringGrid.2.5,"
        "CompStringGrid.3.1,CompStringGrid.3.2,CompStringGrid.3.3,CompStringGrid.3.4,CompStringGrid.3.5,"
        "ChlrStringGrid.1.1,ChlrStringGrid.1.2,ChlrStringGrid.1.3,ChlrStringGrid.1.4,"
        "ChlrStringGrid.2.1,ChlrStringGrid.2.2,ChlrStringGrid.2.3,ChlrStringGrid.2.4,"
        "ChlrStringGrid.3.1,ChlrStringGrid.3.2,ChlrStringGrid.3.3,ChlrStringGrid.3.4,"
        "ChlrStringGrid.4.1,ChlrStringGrid.4.2,ChlrStringGrid.4.3,ChlrStringGrid.4.4,"
        "AvgTSIeditBox,PhosTSIeditBox,ChlrATSIeditBox,SecchiTSIeditBox\r\n";
    const std::string lake =
        "lake.vrd,,TRUE,58,150,NA,0.69,2.56,3.9,1.28,30,18,6,0.21,1.31,10.0,4.6,2.8,0.33,1.16,2.0,3.1,1.3,-0.20,"
        "-1.05,40%,3%,4%,13%,5%,0%,0%,2%,1%,0%,0%,1%,0%,0%,0%,0%,52,53,53,50\r\n";
    const std::string missing =
        "missing.vrd,\"Cannot open file \"\"missing.vrd\"\". No such file or directory\",FALSE" + std::string(42, ',') +
        "\r\n";
    EXPECT_EQ(run.out, header + lake + missing);
}

TEST_F(VorandeRun, LakesTableScreensEveryRowOnAFreshSheet)
{
    // Row 1: the worked example, its name quoted with a comma and a quote.
    // Row 2: a "CHF" lake whose stream phosphorus is the table's own.
    // Row 3: too few fields. LF and CR LF line ends mixed.
    WriteBytes(folder.Path("lakes.csv"),
               "LakeName,WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,MeanDepthText,StreamPText,EcoRegion,"
               "ObsTPText,ObsChlrAText,ObsSecchiText\r\n"
               "\"Long Lake, \"\"north\"\"\",10,km2,2,km2,5,52,NLF,30,10,2\n"
               "Prairie Lake,10,km2,2,km2,5,60,CHF,30,10,2\r\n"
               "Short Row,10,km2\r\n");
    InputSheet chf = WorkedExampleSheet();
    chf.EcoRegion = "CHF";
    ApplyEcoRegionDefaults(chf);
    chf.StreamPText = "60";
    WriteBytes(folder.Path("chf.vrd"), ModelRunFileBytes(chf));
    const std::string chfLine = RunVorande(folder, "chf.vrd").out;
    ASSERT_FALSE(chfLine.empty());

    const CommandRun run = RunVorande(folder, "--lakes lakes.csv");
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = run.Lines();
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_EQ(TodaysPart(lines[0]), WorkedExampleLine("lakes.csv:1"));
    auto second = nlohmann::ordered_json::parse(TodaysPart(lines[1]));
    EXPECT_EQ(second["source"], "lakes.csv:2");
    second["source"] = "chf.vrd";
    EXPECT_EQ(second.dump() + "\n", chfLine);
    const auto third = nlohmann::ordered_json::parse(lines[2]);
    EXPECT_EQ(third["source"], "lakes.csv:3");
    EXPECT_EQ(third["message"], "The row has 3 fields but the header names 11");
    EXPECT_EQ(third["Calculated"], false);
    // Each row says where it came from.
    const std::vector<std::pair<int, std::string>> origins = {
        {2, "Long Lake, \"north\""}, {3, "Prairie Lake"}, {4, "Short Row"}};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const auto json = nlohmann::ordered_json::parse(lines[k]);
        EXPECT_EQ(json["line"], origins[k].first) << k;
        EXPECT_EQ(json["LakeName"], origins[k].second) << k;
        EXPECT_EQ(json["field"], "") << k;
        EXPECT_EQ(json["columns"], nlohmann::ordered_json::object()) << k;
    }
}

TEST_F(VorandeRun, LakesTableInCsv)
{
    WriteBytes(folder.Path("lakes.csv"),
               "WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,MeanDepthText,ObsTPText,ObsChlrAText,ObsSecchiText\n"
               "10,km2,2,km2,5,30,10,2\n");
    const CommandRun run = RunVorande(folder, "--lakes lakes.csv --csv");
    EXPECT_EQ(run.status, 0);
    const std::string row = run.out.substr(run.out.find("\r\n") + 2);
    EXPECT_EQ(row,
              "lakes.csv:1,,TRUE,58,150,NA,0.69,2.56,3.9,1.28,30,18,6,0.21,1.31,10.0,4.6,2.8,0.33,1.16,2.0,3.1,1.3,"
              "-0.20,-1.05,40%,3%,4%,13%,5%,0%,0%,2%,1%,0%,0%,1%,0%,0%,0%,0%,52,53,53,50,2,,,\"read in the window's "
              "initial unit, since the table names no unit for it: MeanDepthText in m, ObsTPText in ug/L, ObsChlrAText "
              "in ug/L, ObsSecchiText in m\",\r\n");
}

struct UsageCase {
    const char* name;
    std::string arguments;
    std::string problem;  // what the first line of standard error names
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class UsageError : public VorandeRun, public testing::WithParamInterface<UsageCase> {};

TEST_P(UsageError, ExitsTwoWithTheUsageAndComputesNothing)
{
    WriteBytes(folder.Path("depth.csv"), "LakeName,Depth\nA,5\n");
    WriteBytes(folder.Path("twice.csv"), "LakeName,WatAreaText,LakeName\nA,5,B\n");
    WriteBytes(folder.Path("notes.csv"), "Depth,Notes\n5,deep\n");
    const CommandRun run = RunVorande(folder, GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "vorande-run: " + GetParam().problem);
    EXPECT_NE(run.err.find("Usage: vorande-run"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    VorandeRun, UsageError,
    testing::Values(
        UsageCase{"NoArguments", "", "no model-run file given"},
        UsageCase{"UnknownOption", "--json lake.vrd", "unknown option \"--json\""},
        UsageCase{"LakesWithoutTable", "--lakes", "--lakes needs the name of a table"},
        UsageCase{"LakesAndFiles", "--lakes depth.csv lake.vrd",
                  "a lakes table and model-run files cannot be given together"},
        UsageCase{"UnknownSeparator", "--separator '|' --lakes notes.csv",
                  "--separator takes \",\", \";\" or \"tab\", not \"|\""},
        UsageCase{"TableOptionForFiles", "--decimal-comma lake.vrd",
                  "--separator, --decimal-point, --decimal-comma, --column and --sheet apply only to a lakes table"},
        UsageCase{"BothDecimalMarks", "--decimal-point --decimal-comma --lakes depth.csv",
                  "--decimal-point and --decimal-comma cannot be given together"},
        UsageCase{"ColumnOfNoField", "--column Area=Depth --lakes depth.csv",
                  "--column field \"Area\" is not a field of the sheet (LakeName, EcoRegion, WatAreaText, ...; see "
                  "--help)"},
        UsageCase{"ColumnNotFieldEqualsHeader", "--column Depth --lakes depth.csv",
                  "--column \"Depth\" is not FIELD=HEADER (FIELD a sheet name such as WatAreaText)"},
        UsageCase{"ConfidenceAsAFraction", "--target tp=10 --confidence 0.9 lake.vrd",
                  "--confidence \"0.9\" must lie at or above 50 and below 100 (%); 0.9 looks like a fraction: write "
                  "90 for 90 %"},
        UsageCase{"StandardInputTwice", "- -", "standard input (\"-\") can be read only once"},
        UsageCase{"TargetWithoutValue", "lake.vrd --target", "--target needs a value"},
        UsageCase{"TargetNotKindEqualsValue", "--target tp lake.vrd",
                  "--target \"tp\" is not KIND=VALUE (KIND one of tp, chla, secchi, tsi, bloom20)"},
        UsageCase{"TargetKindUnknown", "--target=depth=2 lake.vrd",
                  "--target kind \"depth\" is unknown (KIND one of tp, chla, secchi, tsi, bloom20)"},
        UsageCase{"TargetValueNotANumber", "--target 'tp=1 0' lake.vrd", "--target value \"1 0\" is not a number"},
        UsageCase{"ConfidenceOutOfRange", "--target tp=10 --confidence 100 lake.vrd",
                  "--confidence \"100\" must lie at or above 50 and below 100 (%)"},
        UsageCase{"ConfidenceWithoutTarget", "--confidence 90 lake.vrd",
                  "--confidence needs a target: --target, or a Target column in a lakes table"},
        UsageCase{"ConfidenceWithoutTargetColumn", "--confidence 90 --csv --lakes depth.csv",
                  "depth.csv: --confidence needs a target: --target, or a Target column in the table"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

TEST_F(VorandeRun, HelpPrintsTheUsage)
{
    const CommandRun run = RunVorande(folder, "--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("Usage: vorande-run [--csv | --csv-decimal-comma] [--allow-unsampled] FILE...\n", 0), 0u)
        << run.out;
    EXPECT_EQ(run.err, "");
}

// --csv-decimal-comma alone gives CSV with ';' between cells: the worked
// example's texts as the window shows them under a decimal-comma locale
// (0.69 as 0,69, -0.20 as -0,20), and its numbers with a decimal comma.
TEST_F(VorandeRun, CsvDecimalCommaGivesSemicolonsAndDecimalCommas)
{
    const CommandRun run = RunVorande(folder, "--csv-decimal-comma --values lake.vrd");
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = run.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("source;message;Calculated;AvgInTPEditBox;PhosLoadEditBox;CVtpEditBox;PhosRetEditBox;", 0),
              0u);
    EXPECT_EQ(lines[1].rfind("lake.vrd;;TRUE;58;150;NA;0,69;2,56;3,9;1,28;30;18;6;0,21;1,31;10,0;4,6;2,8;0,33;1,16;"
                             "2,0;3,1;1,3;-0,20;-1,05;40%;",
                             0),
              0u)
        << lines[1];
    const CommandRun plain = RunVorande(folder, "--csv --values lake.vrd");
    const std::vector<std::string> plainLines = plain.Lines();
    ASSERT_EQ(plainLines.size(), 2u);
    // Cell for cell the same, a comma for each point of a number (the worked
    // example has no text with a comma in it and no grouped number).
    std::string swapped = lines[1];
    for (char& c : swapped) c = c == ';' ? ',' : c == ',' ? '.' : c;
    EXPECT_EQ(swapped, plainLines[1]);
}

TEST_F(VorandeRun, MissingLakesTableIsNamed)
{
    const CommandRun run = RunVorande(folder, "--lakes none.csv");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vorande-run: Cannot open file \"none.csv\". No such file or directory\n");
}

// ---- tables as spreadsheets export them ---------------------------------------------------------------------------

// The lines of a lakes table without their last key, not_sampled, which
// each must end with (these rows are all sampled, so it lists nothing).
std::vector<nlohmann::ordered_json> JsonLines(const CommandRun& run)
{
    std::vector<nlohmann::ordered_json> lines;
    for (const std::string& line : run.Lines()) {
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(line);
        EXPECT_EQ((--json.end()).key(), "not_sampled") << line;
        EXPECT_EQ(json["not_sampled"], nlohmann::ordered_json::array()) << line;
        json.erase("not_sampled");
        lines.push_back(json);
    }
    return lines;
}

// The worked example as a table row: its inputs in the sheet's units, each
// named (so that a row warns of nothing else).
const std::string kWorkedHeader =
    "LakeName,WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,MeanDepthText (m),ObsTPText (ug/L),"
    "ObsChlrAText (ug/L),ObsSecchiText (m)";
const std::string kWorkedCells = "10,km2,2,km2,5,30,10,2";

TEST_F(VorandeRun, AWideRowWithEmptyFirstCellsIsReportedNotSkipped)
{
    // The row's cells were shifted right by empty ones; only a row whose
    // every cell is empty is no lake.
    WriteBytes(folder.Path("lakes.csv"), kWorkedHeader + "\n" + std::string(11, ',') + "Clearwater Lake," +
                                             kWorkedCells + "\n" + std::string(20, ',') + "\nA," + kWorkedCells + "\n");
    const CommandRun run = RunVorande(folder, "--lakes lakes.csv");
    EXPECT_EQ(run.status, 1);
    const auto lines = JsonLines(run);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0]["line"], 2);
    EXPECT_EQ(lines[0]["Calculated"], false);
    EXPECT_EQ(lines[0]["message"], "The row has 20 fields but the header names 9");
    EXPECT_EQ(lines[1]["source"], "lakes.csv:3");
    EXPECT_EQ(TodaysPart(run.Lines()[1]), WorkedExampleLine("lakes.csv:3"));
}

TEST_F(VorandeRun, APassedThroughCellIsPassedWhole)
{
    const std::string notes(10000, 'n');
    WriteBytes(folder.Path("lakes.csv"), kWorkedHeader + ",Notes\nA," + kWorkedCells + "," + notes + "\n");
    const CommandRun run = RunVorande(folder, "--csv --lakes lakes.csv");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.ends_with("," + notes + ",\r\n"));
}

// A producer that writes one row and then waits sees that row's line before
// it writes more: the output streams through a pipe held open.
TEST_F(VorandeRun, ARowThroughAPipeHeldOpenIsAnsweredAtOnce)
{
    int input[2];
    int output[2];
    ASSERT_EQ(::pipe(input), 0);
    ASSERT_EQ(::pipe(output), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(input[0], STDIN_FILENO);
        ::dup2(output[1], STDOUT_FILENO);
        for (const int fd : {input[0], input[1], output[0], output[1]}) ::close(fd);
        ::execl(VORANDE_RUN_PATH, VORANDE_RUN_PATH, "--lakes", "-", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(input[0]);
    ::close(output[1]);
    const std::string rows = kWorkedHeader + "\nA," + kWorkedCells + "\n";
    ASSERT_EQ(::write(input[1], rows.data(), rows.size()), static_cast<long>(rows.size()));
    // The input stays open while the line is awaited; a minute is a hang.
    std::string line;
    char byte = 0;
    while (line.find('\n') == std::string::npos) {
        pollfd ready{output[0], POLLIN, 0};
        ASSERT_EQ(::poll(&ready, 1, 60000), 1) << "no line while the input is open: " << line;
        if (::read(output[0], &byte, 1) != 1) break;
        line += byte;
    }
    EXPECT_EQ(TodaysPart(line), WorkedExampleLine("-:1"));
    const std::string more = "B," + kWorkedCells + "\n";
    ASSERT_EQ(::write(input[1], more.data(), more.size()), static_cast<long>(more.size()));
    ::close(input[1]);
    std::string rest;
    for (long got; (got = ::read(output[0], &byte, 1)) == 1;) rest += byte;
    ::close(output[0]);
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(TodaysPart(rest), WorkedExampleLine("-:2"));
}

TEST_F(VorandeRun, AQuoteNeverClosedIsAnErrorOfItsRowAndNothingIsDropped)
{
    WriteBytes(folder.Path("lakes.csv"), kWorkedHeader + "\r\nA," + kWorkedCells + "\r\nB," + kWorkedCells +
                                             "\r\n\"C,10,km2\r\nD," + kWorkedCells + "\r\nE," + kWorkedCells + "\r\n");
    const CommandRun run = RunVorande(folder, "--lakes lakes.csv");
    EXPECT_EQ(run.status, 1);
    const auto lines = JsonLines(run);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(lines[k]["Calculated"], true);
        EXPECT_EQ(TodaysPart(run.Lines()[k]), WorkedExampleLine("lakes.csv:" + std::to_string(k + 1)));
    }
    EXPECT_EQ(lines[2]["source"], "lakes.csv:3");
    EXPECT_EQ(lines[2]["line"], 4);
    EXPECT_EQ(lines[2]["Calculated"], false);
    EXPECT_EQ(lines[2]["message"],
              "A quote in this row is never closed: lines 4 to 7 of the table are read as its cell");
    EXPECT_NE(run.err.find("1 of 3 lakes did not complete"), std::string::npos) << run.err;
}

TEST_F(VorandeRun, SpreadsheetColumnsMatchAndTheTablesOwnArePassedThrough)
{
    // An export with a byte-order mark, CR LF, lower-case and spaced names,
    // and columns of the programme's own around the fields.
    WriteBytes(folder.Path("export.csv"),
               "\xEF\xBB\xBF"
               "LakeID, lake name ,County,wat_area_text,WATAREAUNIT,Surf Area Text,surfareaunit,mean depth text,"
               "obs tp text,ObsChlrAText,obs_secchi_text,Sample Year\r\n"
               "17,\"Long Lake, north\",Hubbard,10,km2,2,km2,5,30,10,2,2023\r\n"
               ",,,,,,,,,,,\r\n"
               "18,Short Lake,\"Cass\",10,km2,2,km2,5,30,10,2,2024\r\n");
    const CommandRun run = RunVorande(folder, "--lakes export.csv");
    EXPECT_EQ(run.status, 0) << run.err;
    const auto lines = JsonLines(run);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(TodaysPart(run.Lines()[0]), WorkedExampleLine("export.csv:1"));
    // The row of empty cells is skipped but keeps its number.
    EXPECT_EQ(TodaysPart(run.Lines()[1]), WorkedExampleLine("export.csv:3"));
    EXPECT_EQ(lines[0]["LakeName"], "Long Lake, north");
    EXPECT_EQ(lines[1]["line"], 4);
    EXPECT_EQ(lines[0]["columns"].dump(), R"({"LakeID":"17","County":"Hubbard","Sample Year":"2023"})");
    EXPECT_EQ(lines[1]["columns"].dump(), R"({"LakeID":"18","County":"Cass","Sample Year":"2024"})");
    EXPECT_EQ(run.err,
              "vorande-run: export.csv: passed through, not read as input: \"LakeID\", \"County\", "
              "\"Sample Year\"\n"
              "vorande-run: export.csv: no header or unit column names the unit, so the window's initial unit is "
              "taken: MeanDepthText in m (\"Mean Depth (ft)\"), ObsTPText in ug/L, ObsChlrAText in ug/L, ObsSecchiText "
              "in m; name a unit in the header, as in the first, or in a unit column\n"
              "vorande-run: all 2 lakes completed; 2 warnings\n");
    // Each row says which units were taken, naming the fields by their headers.
    EXPECT_EQ(lines[0]["warnings"], nlohmann::ordered_json::array({"read in the window's initial unit, since the "
                                                                   "table names no unit for it: mean depth text "
                                                                   "(MeanDepthText) in m, obs tp text (ObsTPText) in "
                                                                   "ug/L, ObsChlrAText in ug/L, obs_secchi_text "
                                                                   "(ObsSecchiText) in m"}));

    const CommandRun csv = RunVorande(folder, "--csv --lakes export.csv");
    const std::string header = csv.out.substr(0, csv.out.find("\r\n"));
    EXPECT_TRUE(
        header.ends_with(",SecchiTSIeditBox,line,LakeName,field,warnings,LakeID,County,Sample Year,not_sampled"))
        << header;
    EXPECT_NE(csv.out.find(",50,2,\"Long Lake, north\",,\"read in the window's initial unit, since the table "
                           "names no unit for it: mean depth text (MeanDepthText) in m, obs tp text (ObsTPText) in "
                           "ug/L, ObsChlrAText in ug/L, obs_secchi_text (ObsSecchiText) in m\",17,Hubbard,2023,\r\n"),
              std::string::npos)
        << csv.out;
}

struct RefusedCase {
    const char* name;
    std::string arguments;
    std::string table;    // lakes.csv
    std::string problem;  // standard error, after "vorande-run: lakes.csv: "
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedTable : public VorandeRun, public testing::WithParamInterface<RefusedCase> {};

// A table whose content cannot be screened fails (exit 1) before any row,
// writes nothing and says why; the command line itself was right.
TEST_P(RefusedTable, FailsWithoutARowAndSaysWhy)
{
    WriteBytes(folder.Path("lakes.csv"), GetParam().table);
    const CommandRun run = RunVorande(folder, GetParam().arguments + " lakes.csv");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vorande-run: lakes.csv: " + GetParam().problem + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    VorandeRun, RefusedTable,
    testing::Values(
        RefusedCase{"Empty", "--lakes", "\r\n\n", "the table is empty: it has no header row"},
        RefusedCase{"NoFieldColumn", "--lakes", "Depth,Notes\n5,deep\n",
                    "no column names an input field (LakeName, EcoRegion, WatAreaText, ...; see --help)"},
        RefusedCase{"ColumnTwice", "--lakes", "LakeName,WatAreaText,LakeName\nA,5,B\n",
                    "column \"LakeName\" appears twice"},
        RefusedCase{"CsvOfABadTable", "--csv --lakes", "LakeName,WatAreaText,LakeName\nA,5,B\n",
                    "column \"LakeName\" appears twice"},
        RefusedCase{"MoreThanAThousandColumns", "--lakes", "LakeName" + std::string(1000, ',') + "\n",
                    "the header row has more than 1,000 columns"},
        RefusedCase{"HeaderUnitBesideAUnitColumn", "--lakes", "LakeName,TP (ug/L),ObsTPUnit\nA,30,ug/L\n",
                    "column \"TP (ug/L)\" gives the unit of ObsTPText and column \"ObsTPUnit\" gives it too: keep one"},
        RefusedCase{"ChosenColumnMissing", "--column WatAreaText=Basin --lakes", "LakeName,WatAreaText\nA,5\n",
                    "--column WatAreaText=\"Basin\": the table has no such column"},
        RefusedCase{"BothDecimalMarks", "--lakes",
                    "LakeName,WatAreaText,SurfAreaText,MeanDepthText\nA,10,2,6.5\nB,\"2,5\",1,4\n",
                    "the table is refused: its numbers have a decimal point (line 2, MeanDepthText '6.5') and a "
                    "decimal comma (line 3, WatAreaText '2,5'); give --decimal-point or --decimal-comma"},
        // German headers of another vocabulary: refused whole, not row by row.
        RefusedCase{"RequiredColumnsMissing", "--lakes",
                    "Name,Einzugsgebiet Fl\xC3\xA4"
                    "che (km2),Fl\xC3\xA4"
                    "che (ha),Tiefe (m),Chlorophyll a "
                    "(\xC2\xB5g/L)\nA,43,100,5,3\nB,12,80,4,6\n",
                    "no column gives WatAreaText, SurfAreaText and MeanDepthText, which every lake needs; the columns "
                    "passed through are \"Einzugsgebiet Fl\xC3\xA4"
                    "che (km2)\" (did you mean WatAreaText?), "
                    "\"Fl\xC3\xA4"
                    "che (ha)\" (it could be WatAreaText or SurfAreaText: give --column "
                    "FIELD=\"Fl\xC3\xA4"
                    "che (ha)\"), \"Tiefe (m)\" (it could be MeanDepthText or ObsSecchiText: give "
                    "--column FIELD=\"Tiefe (m)\"): name the column that holds each with --column FIELD=HEADER "
                    "(--column WatAreaText=HEADER)"},
        RefusedCase{"UnitRowAtOddsWithTheHeader", "--lakes",
                    "LakeName,Watershed Area (km2),SurfAreaText,MeanDepthText\n,ha,ha,m\nA,10,2,5\n",
                    "the unit row (line 2) names 'ha' under column \"Watershed Area (km2)\", whose header names "
                    "another unit: keep one"},
        RefusedCase{"HeaderBrokenByAStrayCr", "--lakes",
                    "LakeName,WatAreaText\r,SurfAreaText\nA,10,2\n,,,,Clearwater Lake,10,2\n",
                    "the header row ends at a stray carriage return (CR) after \"WatAreaText\"; the rest of it is "
                    "read as line 2: remove the CR from the header"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

struct EuropeanCase {
    const char* name;
    std::string arguments;
    std::string table;
};

void PrintTo(const EuropeanCase& c, std::ostream* os) { *os << c.name; }

class EuropeanTable : public VorandeRun, public testing::WithParamInterface<EuropeanCase> {};

// The worked example's lake as a table with a point: the reference every
// European table must give.
const std::string kPointTable =
    "LakeName,WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,MeanDepthText,ObsTPText,ObsChlrAText,ObsSecchiText\n"
    "A,10.0,km2,2.0,km2,5.0,30,10,2\nB,10,km2,2,km2,5,2.45,10,2\nC,10,km2,2,km2,5,2450,10,2\n";

TEST_P(EuropeanTable, ReadsTheNumbersItsCellsProve)
{
    WriteBytes(folder.Path("lakes.csv"), GetParam().table);
    WriteBytes(folder.Path("point.csv"), kPointTable);
    const CommandRun run = RunVorande(folder, GetParam().arguments + " lakes.csv");
    const CommandRun reference = RunVorande(folder, "--lakes point.csv");
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.Lines().size(), 3u) << run.out << run.err;
    // 10,0 km2 of watershed, 2,0 of surface, 5,0 m deep: the worked example.
    EXPECT_EQ(TodaysPart(run.Lines()[0]), WorkedExampleLine("lakes.csv:1"));
    for (std::size_t k = 0; k < 3; ++k) {
        auto expected = nlohmann::ordered_json::parse(reference.Lines()[k]);
        expected["source"] = "lakes.csv:" + std::to_string(k + 1);
        EXPECT_EQ(nlohmann::ordered_json::parse(run.Lines()[k]).dump(), expected.dump()) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    VorandeRun, EuropeanTable,
    testing::Values(EuropeanCase{"Semicolons", "--lakes",
                                 "LakeName;WatAreaText;WatAreaUnit;SurfAreaText;SurfAreaUnit;MeanDepthText;"
                                 "ObsTPText;ObsChlrAText;ObsSecchiText\n"
                                 "A;10,0;km2;2,0;km2;5,0;30;10;2\nB;10;km2;2;km2;5;2,450;10;2\n"
                                 "C;10;km2;2;km2;5;2.450,0;10;2\n"},
                    EuropeanCase{"TabsWithTheOption", "--decimal-comma --lakes",
                                 "LakeName\tWatAreaText\tWatAreaUnit\tSurfAreaText\tSurfAreaUnit\tMeanDepthText\t"
                                 "ObsTPText\tObsChlrAText\tObsSecchiText\n"
                                 "A\t10\tkm2\t2\tkm2\t5\t30\t10\t2\nB\t10\tkm2\t2\tkm2\t5\t2,450\t10\t2\n"
                                 "C\t10\tkm2\t2\tkm2\t5\t2.450\t10\t2\n"},
                    EuropeanCase{"PointTableWithGrouping", "--lakes",
                                 "LakeName,WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,MeanDepthText,"
                                 "ObsTPText,ObsChlrAText,ObsSecchiText\n"
                                 "A,10.0,km2,2,km2,5,30,10,2\nB,10,km2,2,km2,5,2.450,10,2\n"
                                 "C,10,km2,2,km2,5,\"2,450.0\",10,2\n"},
                    EuropeanCase{"SeparatorGiven", "--separator=';' --lakes",
                                 "LakeName;WatAreaText;WatAreaUnit;SurfAreaText;SurfAreaUnit;MeanDepthText;"
                                 "ObsTPText;ObsChlrAText;ObsSecchiText\n"
                                 "A;10,0;km2;2,0;km2;5,0;30;10;2\nB;10;km2;2;km2;5;2,450;10;2\n"
                                 "C;10;km2;2;km2;5;2.450,;10;2\n"}),
    [](const testing::TestParamInfo<EuropeanCase>& info) { return std::string(info.param.name); });

TEST_F(VorandeRun, AScaleTheTableDoesNotShowIsNeverGuessed)
{
    // "2.157" (a German 2,157 with a #,##0 format) beside decimal commas but
    // no cell that shows "." grouping: the row fails its field and says why.
    WriteBytes(folder.Path("lakes.csv"),
               "LakeName;WatAreaText;WatAreaUnit;SurfAreaText;SurfAreaUnit;MeanDepthText;ObsTPText;ObsChlrAText;"
               "ObsSecchiText\nA;2.157;HA;2,5;km2;5,0;30;10;2\nB;2,450;km2;2;km2;5;30;10;2\n");
    const CommandRun run = RunVorande(folder, "--lakes lakes.csv");
    EXPECT_EQ(run.status, 1);
    const auto lines = JsonLines(run);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0]["field"], "WatAreaText");
    EXPECT_EQ(lines[0]["message"],
              "WatAreaText '2.157' could be 2.157 or 2157: the table's numbers have a decimal comma and no grouping "
              "mark; give --decimal-point or --decimal-comma.");
    EXPECT_EQ(lines[0]["Calculated"], false);
    EXPECT_EQ(lines[1]["Calculated"], true);
    EXPECT_NE(run.err.find("vorande-run: lakes.csv: numbers are read with a decimal comma, as line 2, SurfAreaText "
                           "'2,5' shows; 1 cell such as line 2, WatAreaText '2.157' is not read, since no cell shows "
                           "a grouping mark: give --decimal-point or --decimal-comma\n"),
              std::string::npos)
        << run.err;
}

struct UnitCase {
    const char* name;
    std::string header;  // columns after the worked example's
    std::string cells;
    std::string initial;  // the fields the row's warning says are read in the initial unit
};

void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }

class SpelledUnit : public VorandeRun, public testing::WithParamInterface<UnitCase> {};

// A unit as people write it names the selector's entry: the worked example's
// very texts, and nothing to warn of but the units the table names nowhere.
TEST_P(SpelledUnit, NamesTheSelectorsEntry)
{
    const UnitCase& c = GetParam();
    WriteBytes(folder.Path("lakes.csv"),
               "LakeName,WatAreaText,SurfAreaText,MeanDepthText,ObsTPText,ObsChlrAText,ObsSecchiText" + c.header +
                   "\nA,10,2,5,30,10,2" + c.cells + "\n");
    const CommandRun run = RunVorande(folder, "--lakes lakes.csv");
    const auto lines = JsonLines(run);
    ASSERT_EQ(lines.size(), 1u) << run.out << run.err;
    EXPECT_EQ(lines[0]["warnings"],
              nlohmann::ordered_json::array(
                  {"read in the window's initial unit, since the table names no unit for it: " + c.initial}));
    EXPECT_EQ(TodaysPart(run.Lines()[0]), WorkedExampleLine("lakes.csv:1"));
    EXPECT_EQ(run.status, 0) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    VorandeRun, SpelledUnit,
    testing::Values(UnitCase{"SquareKilometres", ",WatAreaUnit,SurfAreaUnit", ",sq km,KM2",
                             "MeanDepthText in m, ObsTPText in ug/L, ObsChlrAText in ug/L, ObsSecchiText in m"},
                    UnitCase{"Metres", ",WatAreaUnit,SurfAreaUnit,MeanDepthUnit", ",km2,km2,metres",
                             "ObsTPText in ug/L, ObsChlrAText in ug/L, ObsSecchiText in m"},
                    UnitCase{"PartsPerBillion", ",WatAreaUnit,SurfAreaUnit,ObsTPUnit", ",km2,km2,ppb",
                             "MeanDepthText in m, ObsChlrAText in ug/L, ObsSecchiText in m"}),
    [](const testing::TestParamInfo<UnitCase>& info) { return std::string(info.param.name); });

TEST_F(VorandeRun, PeoplesHeadersWithTheirUnitsGiveTheWorkedExample)
{
    WriteBytes(folder.Path("lakes.csv"),
               "Lake,Watershed Area (km2),Surface Area [km\xC2\xB2],Mean Depth (m),TP (\xC2\xB5g/L),Chl a (ppb),"
               "\"Secchi, m\",County\r\nA,10,2,5,30,10,2,Cass\r\n");
    const CommandRun run = RunVorande(folder, "--lakes lakes.csv");
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.Lines().size(), 1u) << run.out << run.err;
    EXPECT_EQ(TodaysPart(run.Lines()[0]), WorkedExampleLine("lakes.csv:1"));
    EXPECT_EQ(JsonLines(run)[0]["LakeName"], "A");
    EXPECT_EQ(run.err, "vorande-run: lakes.csv: passed through, not read as input: \"County\"\n");
}

TEST_F(VorandeRun, AUnitNotUnderstoodFailsItsFieldAndListsTheUnits)
{
    WriteBytes(folder.Path("lakes.csv"),
               "LakeName,WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,MeanDepthText,ObsTPText,ObsChlrAText,"
               "ObsSecchiText\nA,10,\"k\x1bm\",2,km2,5,30,10,2\nB,10,km2,2,km2,5,30,10,2\n");
    const CommandRun run = RunVorande(folder, "--lakes lakes.csv");
    EXPECT_EQ(run.status, 1);
    const auto lines = JsonLines(run);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0]["field"], "WatAreaUnit");
    EXPECT_EQ(lines[0]["message"],
              "WatAreaUnit 'k\\x1Bm' is not a unit of area for WatAreaText; the units understood are ha, hectare, "
              "hectares, ac, acre, acres, km2, km\xC2\xB2, sq km, square km, mi2, mi\xC2\xB2, sq mi, square mi.");
    EXPECT_EQ(lines[0]["Calculated"], false);
    EXPECT_EQ(TodaysPart(run.Lines()[1]), WorkedExampleLine("lakes.csv:2"));
}

TEST_F(VorandeRun, EcoRegionStreamPhosphorusAndOutflowAreWarnedOf)
{
    WriteBytes(folder.Path("lakes.csv"),
               "LakeName,EcoRegion,StreamPText (ug/L),WatAreaText,WatAreaUnit,SurfAreaText,"
               "SurfAreaUnit,MeanDepthText (m),ObsTPText (ug/L),ObsChlrAText (ug/L),ObsSecchiText (m)\n"
               "A,nlf,52,10,km2,2,km2,5,30,10,2\n"
               "B,NLF,0.045,10,km2,2,km2,5,30,10,2\n"
               "C,NGP,100,2,km2,1,km2,5,30,10,2\n");
    const CommandRun run = RunVorande(folder, "--lakes lakes.csv");
    const auto lines = JsonLines(run);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0]["warnings"],
              nlohmann::ordered_json::array({"'nlf' is not a listed ecoregion; the NGP defaults are used"}));
    EXPECT_EQ(lines[0]["Calculated"], true);
    EXPECT_EQ(lines[1]["warnings"], nlohmann::ordered_json::array({"StreamPText is in ug/L; 0.045 looks like mg/L"}));
    // The NGP defaults (evaporation 0.76, precipitation 0.64, runoff 0.05 m/yr)
    // over a watershed twice the lake: 2 × 0.05 + (0.64 - 0.76) × 1 < 0.
    ASSERT_EQ(lines[2]["warnings"].size(), 1u);
    EXPECT_EQ(lines[2]["warnings"][0],
              "the outflow is at or below zero (-0.02 hm3/yr): evaporation (0.76 m/yr) is above precipitation "
              "(0.64 m/yr) and runoff (0.05 m/yr from 2 km2 of watershed) does not make up for it");
    EXPECT_EQ(lines[2]["Calculated"], false);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.ends_with("vorande-run: 1 of 3 lakes did not complete; 3 warnings\n")) << run.err;
}

TEST_F(VorandeRun, TheFieldThatStoppedTheRunIsNamed)
{
    // Each row spoils some fields; the first in the sheet's order is named,
    // with what its cell holds.
    struct Row {
        std::string cells;  // MeanDepthText,ObsTPText,StreamPText,S2Text
        std::string field;
        std::string message;
    };
    const std::vector<Row> rows = {
        {"5,30,52,0.20", "", ""},
        {"five,30,52,0.20", "MeanDepthText", "MeanDepthText 'five' is not a number."},
        {"5,30 ug,x,0.20", "ObsTPText",
         "ObsTPText '30 ug' holds more than a number: the number alone is expected, its unit in the column's header or "
         "in a unit column."},
        // An empty S2Text keeps its default.
        {"5,30,52.0.1,", "StreamPText", "StreamPText '52.0.1' is not a number with a decimal point."},
        {"5,30,52,0..2", "S2Text", "S2Text '0..2' is not a number with a decimal point."}};
    std::string table =
        "WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,ObsChlrAText,ObsSecchiText,MeanDepthText,"
        "ObsTPText,StreamPText,S2Text\n";
    for (const Row& row : rows) table += "10,km2,2,km2,10,2," + row.cells + "\n";
    WriteBytes(folder.Path("lakes.csv"), table);
    const auto lines = JsonLines(RunVorande(folder, "--lakes lakes.csv"));
    ASSERT_EQ(lines.size(), rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(lines[k]["field"], rows[k].field) << rows[k].cells;
        EXPECT_EQ(lines[k]["message"], rows[k].message) << rows[k].cells;
    }
}

TEST_F(VorandeRun, ADashReadsStandardInput)
{
    WriteBytes(folder.Path("lakes.csv"), kWorkedHeader + "\nA," + kWorkedCells + "\n");
    const CommandRun table = RunVorande(folder, "--lakes - < lakes.csv");
    EXPECT_EQ(table.status, 0);
    EXPECT_EQ(TodaysPart(table.out), WorkedExampleLine("-:1"));
    const CommandRun piped = RunVorande(folder, "- < lake.vrd");
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out, WorkedExampleLine("-"));
    const CommandRun pipe = RunVorande(folder, "--csv --lakes - < lakes.csv | cat");
    EXPECT_EQ(pipe.out.substr(0, 7), "source,");
    // In CSV the record's source, which begins with a '-' and is no number,
    // is written as a text; a dash alone (a model-run file's) is no formula.
    EXPECT_NE(pipe.out.find("\r\n'-:1,,TRUE,58,"), std::string::npos) << pipe.out;
    const CommandRun pipedCsv = RunVorande(folder, "--csv - < lake.vrd");
    EXPECT_NE(pipedCsv.out.find("\r\n-,,TRUE,58,"), std::string::npos) << pipedCsv.out;
}

TEST_F(VorandeRun, AFirstLineWithoutAnEndIsRefusedAtOnce)
{
    // /dev/zero never ends; a file of a gigabyte of zeros takes no room on the disk.
    const std::string big = folder.Path("big.vrd");
    WriteBytes(big, "");
    ASSERT_EQ(::truncate(big.c_str(), 1L << 30), 0);
    for (const std::string& file : {std::string("/dev/zero"), big}) {
        const CommandRun run = RunVorande(folder, "'" + file + "'");
        EXPECT_EQ(run.status, 1) << file;
        EXPECT_EQ(nlohmann::ordered_json::parse(run.out)["message"], "Invalid Input File!") << file;
        // A table's content problem: the table failed (1), no usage error.
        const CommandRun table = RunVorande(folder, "--lakes '" + file + "'");
        EXPECT_EQ(table.status, 1) << file;
        EXPECT_EQ(table.out, "");
        EXPECT_NE(table.err.find("the header row is longer than 65,536 bytes"), std::string::npos) << table.err;
    }
}

TEST_F(VorandeRun, AFailedWriteEndsTheCommandAtOnce)
{
    std::string table = kWorkedHeader + "\n";
    for (int k = 0; k < 3000; ++k) table += "A," + kWorkedCells + "\n";
    WriteBytes(folder.Path("lakes.csv"), table);
    for (const std::string& arguments :
         {std::string("--lakes lakes.csv"), std::string("--csv --lakes lakes.csv"), std::string("lake.vrd lake.vrd")}) {
        const CommandRun run = RunVorande(folder, arguments, "/dev/full");
        EXPECT_EQ(run.status, 1) << arguments;
        // After the notice of the units taken, if any: the failed write, and no more.
        EXPECT_TRUE(run.err.ends_with("vorande-run: the results could not be written. No space left on device\n") &&
                    std::count(run.err.begin(), run.err.end(), '\n') <= 2)
            << arguments << run.err;
    }
}

TEST_F(VorandeRun, ControlBytesOfATableAreShownEscaped)
{
    WriteBytes(folder.Path("passed.csv"),
               "LakeName,\"Bad\x1b[2J\",WatAreaText,SurfAreaText,MeanDepthText\nA,1,B,2,5\n");
    const CommandRun passed = RunVorande(folder, "--lakes passed.csv");
    EXPECT_EQ(passed.status, 1);
    EXPECT_EQ(passed.err.find('\x1b'), std::string::npos) << passed.err;
    EXPECT_NE(passed.err.find("not read as input: \"Bad\\x1B[2J\"\n"), std::string::npos) << passed.err;
    WriteBytes(folder.Path("twice.csv"), "\"L\a\",\"L\a\",LakeName\nA,1,B\n");
    const CommandRun twice = RunVorande(folder, "--lakes twice.csv");
    EXPECT_EQ(twice.status, 1);
    EXPECT_EQ(twice.err.substr(0, twice.err.find('\n')), "vorande-run: twice.csv: column \"L\\x07\" appears twice");
}

TEST_F(VorandeRun, VersionAndHelpNameEverything)
{
    const CommandRun version = RunVorande(folder, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("vorande-run ", 0), 0u) << version.out;
    const CommandRun help = RunVorande(folder, "--help");
    for (std::size_t k = 0; k < InputSheet::kFieldCount; ++k)
        EXPECT_NE(help.out.find(" " + std::string(InputSheet::FieldName(k))), std::string::npos)
            << InputSheet::FieldName(k);
    for (const char* word :
         {"--csv",    "--lakes",  "--separator",  "--decimal-comma", "--help",         "--version",
          "source",   "message",  "Calculated",   "CompStringGrid",  "ChlrStringGrid", "SecchiTSIeditBox",
          "line",     "LakeName", "field",        "warnings",        "columns",        "Exit status: 0",
          "--values", "--target", "--confidence", "Target",          "Confidence"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    // Every name of the values and of the target's fields, as a word of its own.
    std::vector<std::string> names(kRunValueNames.begin(), kRunValueNames.end());
    for (const std::string_view name : LoadTargetFieldNames()) names.emplace_back(name);
    for (const std::string& name : names)
        EXPECT_TRUE(help.out.find(" " + name + " ") != std::string::npos ||
                    help.out.find(" " + name + "\n") != std::string::npos)
            << name;
}

// ---- load targets -----------------------------------------------------------------------------------------------

// The keys of an object, in order.
std::vector<std::string> Keys(const nlohmann::ordered_json& json)
{
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    return keys;
}

// The first count keys of a line, or those from the first-th on.
nlohmann::ordered_json Head(const nlohmann::ordered_json& json, std::size_t count)
{
    nlohmann::ordered_json head = nlohmann::ordered_json::object();
    for (auto it = json.begin(); it != json.end() && head.size() < count; ++it) head[it.key()] = it.value();
    return head;
}
nlohmann::ordered_json Tail(const nlohmann::ordered_json& json, std::size_t first)
{
    nlohmann::ordered_json tail = nlohmann::ordered_json::object();
    std::size_t k = 0;
    for (auto it = json.begin(); it != json.end(); ++it, ++k)
        if (k >= first) tail[it.key()] = it.value();
    return tail;
}

// The shortest plain decimal that reads back to the number.
std::string Plain(double number)
{
    std::array<char, 64> text;
    const auto end = std::to_chars(text.data(), text.data() + text.size(), number, std::chars_format::fixed);
    return std::string(text.data(), end.ptr);
}

std::vector<std::string> TargetKeys()
{
    return {"target",
            "confidence",
            "allowable_avg_in_tp_ug_l",
            "allowable_phos_load_kg_yr",
            "phos_load_kg_yr",
            "load_reduction_pct",
            "allowable_stream_p_ug_l",
            "target_message",
            "allowable_pred_tp_ug_l",
            "allowable_pred_chla_ug_l",
            "allowable_pred_secchi_m"};
}

// The target's fields as the core gives them for the lake's own run, as JSON.
nlohmann::ordered_json SolvedFields(const InputSheet& sheet, const std::string& text, double confidence)
{
    LakeScreening lake;
    ScreenLake(sheet, {}, lake);
    LoadTarget target = *ParseTargetText(text);
    target.confidence = confidence;
    nlohmann::ordered_json json;
    for (const TargetField& field : SolveLoadTargetFields(lake.run, text, target)) {
        if (const double* number = std::get_if<double>(&field.value)) {
            json[field.name] = *number;
        } else if (const std::string* words = std::get_if<std::string>(&field.value)) {
            json[field.name] = *words;
        } else {
            json[field.name] = nullptr;
        }
    }
    return json;
}

TEST_F(VorandeRun, ATargetAddsItsFieldsAfterEverythingElse)
{
    const CommandRun run = RunVorande(folder, "--target tp=10 --confidence 90 lake.vrd");
    EXPECT_EQ(run.status, 0) << run.err;
    const auto json = nlohmann::ordered_json::parse(run.out);
    // Today's line, then the eight fields, the core's own for this run.
    EXPECT_EQ(Head(json, 16).dump() + "\n", WorkedExampleLine("lake.vrd"));
    const auto fields = Tail(json, 16);
    EXPECT_EQ(fields, SolvedFields(WorkedExampleSheet(), "tp=10", 90));
    EXPECT_EQ(Keys(fields), TargetKeys());
    // The worked example predicts about 18.3 ug/L: a goal of 10 needs a cut, solved with a Stream P.
    EXPECT_GT(fields["load_reduction_pct"].get<double>(), 0);
    EXPECT_EQ(fields["target_message"], "");

    // With the values: theirs first, without the load the target's fields carry.
    const CommandRun both = RunVorande(folder, "--values --target tp=10 lake.vrd");
    const auto line = nlohmann::ordered_json::parse(both.out);
    std::vector<std::string> expected;
    for (const std::string_view name : kRunValueNames)
        if (name != "phos_load_kg_yr") expected.emplace_back(name);
    for (const std::string_view name : kRunInputNames) expected.emplace_back(name);
    for (const std::string& name : TargetKeys()) expected.push_back(name);
    expected.emplace_back("avg_tsi_count");
    EXPECT_EQ(Keys(Tail(line, 16)), expected);
    EXPECT_EQ(line["phos_load_kg_yr"], fields["phos_load_kg_yr"]);
    EXPECT_EQ(both.out.find("\"phos_load_kg_yr\":"), both.out.rfind("\"phos_load_kg_yr\":"));

    // The same in CSV: columns after today's, numbers at full precision.
    const CommandRun csv = RunVorande(folder, "--csv --target tp=10 --confidence 90 lake.vrd");
    const std::string header = csv.out.substr(0, csv.out.find("\r\n"));
    EXPECT_TRUE(
        header.ends_with(",SecchiTSIeditBox,target,confidence,allowable_avg_in_tp_ug_l,"
                         "allowable_phos_load_kg_yr,phos_load_kg_yr,load_reduction_pct,"
                         "allowable_stream_p_ug_l,target_message,allowable_pred_tp_ug_l,allowable_pred_chla_ug_l,"
                         "allowable_pred_secchi_m"))
        << header;
    std::string cells = ",50,tp=10,90";
    for (const char* key : {"allowable_avg_in_tp_ug_l", "allowable_phos_load_kg_yr", "phos_load_kg_yr",
                            "load_reduction_pct", "allowable_stream_p_ug_l"})
        cells += "," + Plain(fields[key].get<double>());
    cells += ",";
    for (const char* key : {"allowable_pred_tp_ug_l", "allowable_pred_chla_ug_l", "allowable_pred_secchi_m"})
        cells += "," + Plain(fields[key].get<double>());
    EXPECT_TRUE(csv.out.ends_with(cells + "\r\n")) << csv.out;
    // At the allowable load of a TP goal without a margin, the predicted TP
    // is the goal itself.
    const CommandRun plain = RunVorande(folder, "--target tp=10 lake.vrd");
    EXPECT_NEAR(nlohmann::ordered_json::parse(plain.out)["allowable_pred_tp_ug_l"].get<double>(), 10, 1e-9);
}

TEST_F(VorandeRun, ATargetColumnSetsEachRowsOwnAndABadCellIsThatRowsAlone)
{
    WriteBytes(folder.Path("lakes.csv"), kWorkedHeader + ", target ,CONFIDENCE\n" + "A," + kWorkedCells + ",tp=10,\n" +
                                             "B," + kWorkedCells + ",,\n" + "C," + kWorkedCells + ",TP=10,90\n" + "D," +
                                             kWorkedCells + ",tp=abc,\n" + "E," + kWorkedCells + ",tp=10,120\n" + "F," +
                                             kWorkedCells + ",bloom20=10,90\n");
    const CommandRun run = RunVorande(folder, "--target chla=5 --confidence 75 --lakes lakes.csv");
    EXPECT_EQ(run.status, 0) << run.err;
    const auto lines = JsonLines(run);
    ASSERT_EQ(lines.size(), 6u) << run.out;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // The run's own results stay, whatever its target.
        EXPECT_EQ(Head(lines[k], 16).dump() + "\n", WorkedExampleLine("lakes.csv:" + std::to_string(k + 1))) << k;
        EXPECT_EQ(lines[k]["columns"], nlohmann::ordered_json::object()) << k;
        EXPECT_EQ(Keys(Tail(lines[k], 21)), TargetKeys()) << k;
    }
    const InputSheet sheet = WorkedExampleSheet();
    EXPECT_EQ(Tail(lines[0], 21), SolvedFields(sheet, "tp=10", 75));
    EXPECT_EQ(Tail(lines[1], 21), SolvedFields(sheet, "chla=5", 75));
    auto upper = SolvedFields(sheet, "tp=10", 90);
    upper["target"] = "TP=10";
    EXPECT_EQ(Tail(lines[2], 21), upper);
    // A higher confidence leaves a smaller allowable load.
    EXPECT_LT(lines[2]["allowable_phos_load_kg_yr"].get<double>(), lines[0]["allowable_phos_load_kg_yr"].get<double>());
    EXPECT_EQ(lines[5]["confidence"], nullptr);
    EXPECT_EQ(lines[5]["target_message"], "");

    const std::vector<std::pair<std::size_t, std::string>> bad = {
        {3, "Target value \"abc\" is not a number."},
        {4, "Confidence \"120\" must lie at or above 50 and below 100 (%)."}};
    for (const auto& [k, message] : bad) {
        EXPECT_EQ(lines[k]["target_message"], message);
        for (const char* key : {"confidence", "allowable_avg_in_tp_ug_l", "allowable_phos_load_kg_yr",
                                "load_reduction_pct", "allowable_stream_p_ug_l"})
            EXPECT_EQ(lines[k][key], nullptr) << key;
        // Today's load needs no target: the budget is complete.
        EXPECT_EQ(lines[k]["phos_load_kg_yr"], lines[0]["phos_load_kg_yr"]);
        EXPECT_EQ(lines[k]["warnings"],
                  nlohmann::ordered_json::array({message + " No load target is solved for this lake."}));
    }
    EXPECT_EQ(lines[3]["target"], "tp=abc");
    EXPECT_TRUE(run.err.ends_with("vorande-run: all 6 lakes completed; 2 warnings\n")) << run.err;

    // Without a target on the command line a row with an empty cell has none.
    const auto alone = JsonLines(RunVorande(folder, "--lakes lakes.csv"));
    ASSERT_EQ(alone.size(), 6u);
    EXPECT_EQ(alone[1]["target"], "");
    EXPECT_EQ(alone[1]["target_message"], "No target is given for this lake.");
    // Its load today all the same, as PhosLoadEditBox shows it: 52 ug/L ×
    // 10 km2 × 0.23 m/yr + 15 kg/km2 × 2 km2 = 149.6 kg/yr.
    EXPECT_EQ(alone[1]["PhosLoadEditBox"], "150");
    EXPECT_NEAR(alone[1]["phos_load_kg_yr"].get<double>(), 149.6, 1e-9);
    EXPECT_EQ(alone[1]["phos_load_kg_yr"], lines[0]["phos_load_kg_yr"]);
    EXPECT_EQ(alone[1]["load_reduction_pct"], nullptr);
    EXPECT_EQ(alone[0]["confidence"], 50);
}

TEST_F(VorandeRun, WithoutATargetAConfidenceColumnIsTheTablesOwn)
{
    WriteBytes(folder.Path("lakes.csv"), kWorkedHeader + ",Confidence\nA," + kWorkedCells + ",high\n");
    const CommandRun run = RunVorande(folder, "--lakes lakes.csv");
    EXPECT_EQ(run.status, 0);
    const auto json = JsonLines(run).at(0);
    EXPECT_EQ(json.size(), 21u);
    EXPECT_EQ(json["columns"].dump(), R"({"Confidence":"high"})");
    // With one, the column is the row's confidence.
    const auto target = JsonLines(RunVorande(folder, "--target tp=10 --lakes lakes.csv")).at(0);
    EXPECT_EQ(target["columns"], nlohmann::ordered_json::object());
    EXPECT_EQ(target["target_message"], "Confidence \"high\" is not a number.");
}

// ---- lakes not sampled --------------------------------------------------------------------------------------------

// Rows of the worked example with each observation present, empty or marked
// missing in one of the ways programmes write it.
TEST_F(VorandeRun, EmptyObservationCellsMeanNotSampledAndTheRowCompletes)
{
    const std::string header =
        "LakeName,WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,MeanDepthText,ObsTPText,"
        "ObsChlrAText,ObsSecchiText";
    const std::vector<std::pair<std::string, nlohmann::ordered_json>> rows = {
        {"A,10,km2,2,km2,5,30,10,2", nlohmann::ordered_json::array()},
        {"B,10,km2,2,km2,5,,10,2", {"ObsTPText"}},
        {"C,10,km2,2,km2,5,30,NA,2", {"ObsChlrAText"}},
        {"D,10,km2,2,km2,5,30,10, n/a ", {"ObsSecchiText"}},
        {"E,10,km2,2,km2,5,-,ND,Null", {"ObsTPText", "ObsChlrAText", "ObsSecchiText"}},
        {"F,10,km2,2,km2,5,  ,10,N/A", {"ObsTPText", "ObsSecchiText"}},
    };
    std::string table = header + "\n";
    for (const auto& row : rows) table += row.first + "\n";
    WriteBytes(folder.Path("lakes.csv"), table);
    const CommandRun run = RunVorande(folder, "--values --target tp=15 --confidence 90 --lakes lakes.csv");
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<nlohmann::ordered_json> lines;
    for (const std::string& line : run.Lines()) lines.push_back(nlohmann::ordered_json::parse(line));
    ASSERT_EQ(lines.size(), rows.size()) << run.out;
    const nlohmann::ordered_json& sampled = lines[0];
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const nlohmann::ordered_json& line = lines[k];
        EXPECT_EQ(line["Calculated"], true) << k;
        EXPECT_EQ(line["field"], "") << k;
        EXPECT_EQ((--line.end()).key(), "not_sampled") << k;
        EXPECT_EQ(line["not_sampled"], rows[k].second) << k;
        // What needs no observation is the sampled row's.
        for (const char* key :
             {"OutVolEditBox", "PhosRetEditBox", "pred_tp_ug_l", "chla_std_error_ug_l", "case_c_exceed_20",
              "pred_avg_tsi", "allowable_phos_load_kg_yr", "allowable_stream_p_ug_l"})
            EXPECT_EQ(line[key], sampled[key]) << k << " " << key;
        EXPECT_EQ(line["CompStringGrid"][0][1], "18") << k;
    }
    EXPECT_EQ(lines[1]["CompStringGrid"][0], nlohmann::ordered_json::array({"NA", "18", "6", "NA", "NA"}));
    EXPECT_EQ(lines[1]["PhosTSIeditBox"], "NA");
    EXPECT_EQ(lines[1]["obs_tp_ug_l"], nullptr);
    EXPECT_EQ(lines[1]["tp_tsi"], nullptr);
    EXPECT_EQ(lines[2]["ChlrStringGrid"][1], nlohmann::ordered_json::array({"NA", "0%", "0%", "2%"}));
    EXPECT_EQ(lines[2]["obs_exceed_20"], nullptr);
    EXPECT_EQ(lines[4]["AvgTSIeditBox"], "NA");
    EXPECT_EQ(lines[4]["avg_tsi"], nullptr);
    EXPECT_EQ(run.err.find("did not complete"), std::string::npos) << run.err;

    // CSV: one cell at the end, the names joined by "; ".
    const CommandRun csv = RunVorande(folder, "--csv --lakes lakes.csv");
    const std::vector<std::string> csvLines = csv.Lines();
    ASSERT_EQ(csvLines.size(), rows.size() + 1);
    EXPECT_TRUE(csvLines[0].ends_with(",not_sampled\r")) << csvLines[0];
    EXPECT_TRUE(csvLines[1].ends_with(",\r")) << csvLines[1];
    EXPECT_TRUE(csvLines[6].ends_with(",ObsTPText; ObsSecchiText\r")) << csvLines[6];
}

// A model-run file keeps its described behaviour unless unsampled lakes are
// allowed: then it completes, and only then its line names what was missing.
TEST_F(VorandeRun, AModelRunFileWithoutAnObservationNeedsAllowUnsampled)
{
    InputSheet sheet = WorkedExampleSheet();
    sheet.ObsChlrAText = "";
    WriteBytes(folder.Path("unsampled.vrd"), ModelRunFileBytes(sheet));
    WriteBytes(folder.Path("lake.vrd"), ModelRunFileBytes(WorkedExampleSheet()));

    const CommandRun plain = RunVorande(folder, "lake.vrd unsampled.vrd");
    EXPECT_EQ(plain.status, 1);
    ASSERT_EQ(plain.Lines().size(), 2u);
    EXPECT_EQ(plain.Lines()[0] + "\n", WorkedExampleLine("lake.vrd"));
    const auto refused = nlohmann::ordered_json::parse(plain.Lines()[1]);
    EXPECT_EQ(refused["message"], "Invalid Input Parameter!");
    EXPECT_FALSE(refused.contains("not_sampled"));

    const CommandRun allowed = RunVorande(folder, "--allow-unsampled lake.vrd unsampled.vrd");
    EXPECT_EQ(allowed.status, 0) << allowed.err;
    ASSERT_EQ(allowed.Lines().size(), 2u);
    auto first = nlohmann::ordered_json::parse(allowed.Lines()[0]);
    EXPECT_EQ(first["not_sampled"], nlohmann::ordered_json::array());
    first.erase("not_sampled");
    EXPECT_EQ(first.dump() + "\n", WorkedExampleLine("lake.vrd"));
    const auto second = nlohmann::ordered_json::parse(allowed.Lines()[1]);
    EXPECT_EQ(second["Calculated"], true);
    EXPECT_EQ(second["CompStringGrid"][1], nlohmann::ordered_json::array({"NA", "4.6", "2.8", "NA", "NA"}));
    EXPECT_EQ(second["AvgTSIeditBox"], "52");  // (53.2 + 50.0) / 2
    EXPECT_EQ(second["not_sampled"], nlohmann::ordered_json::array({"ObsChlrAText"}));

    // An observation of 0 is no missing one, with the option as without it.
    sheet.ObsChlrAText = "0";
    WriteBytes(folder.Path("zero.vrd"), ModelRunFileBytes(sheet));
    const auto zero = nlohmann::ordered_json::parse(RunVorande(folder, "--allow-unsampled zero.vrd").out);
    EXPECT_EQ(zero["message"], "Floating point division by zero");
    EXPECT_EQ(zero["not_sampled"], nlohmann::ordered_json::array());
}

TEST(VorandeRunExamples, EveryExampleCompletes)
{
    TempFolder folder;
    const std::filesystem::path examples = std::filesystem::path(VORANDE_SOURCE_DIR) / "examples";
    std::string files;
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(examples))
        if (entry.path().extension() == ".vrd") {
            files += " '" + entry.path().string() + "'";
            ++count;
        }
    ASSERT_GE(count, 4u);
    for (const std::string& arguments : {files, "--lakes '" + (examples / "lakes.csv").string() + "'"}) {
        const CommandRun run = RunVorande(folder, arguments);
        EXPECT_EQ(run.status, 0) << arguments;
        for (const std::string& line : run.Lines()) {
            const auto json = nlohmann::ordered_json::parse(line);
            EXPECT_EQ(json["Calculated"], true) << json["source"];
            EXPECT_EQ(json["message"], "") << json["source"];
        }
    }
}

TEST(VorandeRunExamples, TheProgrammeExportReadsItsHaAsHectares)
{
    TempFolder folder;
    const std::filesystem::path table = std::filesystem::path(VORANDE_SOURCE_DIR) / "examples/programme_export.csv";
    const CommandRun run = RunVorande(folder, "--lakes '" + table.string() + "'");
    EXPECT_EQ(run.status, 0);
    // Mud Lake's areas typed as "ha" are the hectares of the selector's "HA".
    std::string keyed = ReadBytes(table.string());
    for (std::size_t at; (at = keyed.find(",ha,")) != std::string::npos;) keyed.replace(at, 4, ",HA,");
    WriteBytes(folder.Path("keyed.csv"), keyed);
    const CommandRun reference = RunVorande(folder, "--lakes keyed.csv");
    std::vector<std::string> names;
    ASSERT_EQ(run.Lines().size(), reference.Lines().size());
    for (std::size_t k = 0; k < run.Lines().size(); ++k) {
        const auto json = nlohmann::ordered_json::parse(run.Lines()[k]);
        auto expected = nlohmann::ordered_json::parse(reference.Lines()[k]);
        expected["source"] = json["source"];
        EXPECT_EQ(json, expected) << run.Lines()[k];
        EXPECT_EQ(json["Calculated"], true) << run.Lines()[k];
        EXPECT_EQ(json["columns"].size(), 3u);
        // The one warning: the depths and concentrations the export gives
        // without units are read in the window's initial units.
        EXPECT_EQ(json["warnings"],
                  nlohmann::ordered_json::array(
                      {"read in the window's initial unit, since the table names no unit for it: Mean Depth Text "
                       "(MeanDepthText) in m, Obs TP Text (ObsTPText) in ug/L, Obs Chlr A Text (ObsChlrAText) in "
                       "ug/L, Obs Secchi Text (ObsSecchiText) in m, Alkalinity Text (AlkalinityText) in mg/L"}));
        names.push_back(json["LakeName"]);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Birch Lake", "Long Lake, north basin", "Clearwater Lake", "Mud Lake",
                                               "Horseshoe Lake"}));
    EXPECT_TRUE(run.err.ends_with("vorande-run: all 5 lakes completed; 5 warnings\n")) << run.err;
}

}  // namespace
}  // namespace vorande
