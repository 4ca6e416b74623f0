// vorande-run end to end: the binary run on files and tables, its output
// compared whole.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../io/file_test_support.h"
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

// Runs vorande-run in folder with the arguments (already quoted for the shell).
CommandRun RunVorande(const TempFolder& folder, const std::string& arguments)
{
    const std::string out = folder.Path(".stdout");
    const std::string err = folder.Path(".stderr");
    const std::string command = "cd '" + folder.Folder().string() + "' && '" VORANDE_RUN_PATH "' " + arguments + " >'" +
                                out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    CommandRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadBytes(out);
    run.err = ReadBytes(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

// A table row's line without the keys a table adds after today's.
std::string TodaysPart(const std::string& line)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(line);
    for (const char* key : {"line", "LakeName", "field", "warnings", "columns"}) json.erase(key);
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

class VorandeRun : public ::testing::Test {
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

class FailingRun : public VorandeRun, public ::testing::WithParamInterface<FailureCase> {};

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
    ::testing::Values(
        FailureCase{"WrongHeader", "VORANDE 1.0 Data File \r\n" + ModelRunFileBytes(WorkedExampleSheet()).substr(23),
                    "Invalid Input File!", false},
        FailureCase{"InputError", ModelRunFileBytes(InputSheet{}), "Invalid Input Parameter!", false},
        FailureCase{"MissingFile", "", "Cannot open file \"bad.vrd\". No such file or directory", false},
        FailureCase{"Fault", ModelRunFileBytes(FaultingSheet()), "Invalid floating point operation", true}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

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
        "lake.vrd,,true,58,150,NA,0.69,2.56,3.9,1.28,30,18,6,0.21,1.31,10.0,4.6,2.8,0.33,1.16,2.0,3.1,1.3,-0.20,"
        "-1.05,40%,3%,4%,13%,5%,0%,0%,2%,1%,0%,0%,1%,0%,0%,0%,0%,52,53,53,50\r\n";
    const std::string missing =
        "missing.vrd,\"Cannot open file \"\"missing.vrd\"\". No such file or directory\",false" + std::string(42, ',') +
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
        {2, "Long Lake, \"north\""}, {3, "Prairie Lake"}, {4, ""}};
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
              "lakes.csv:1,,true,58,150,NA,0.69,2.56,3.9,1.28,30,18,6,0.21,1.31,10.0,4.6,2.8,0.33,1.16,2.0,3.1,1.3,"
              "-0.20,-1.05,40%,3%,4%,13%,5%,0%,0%,2%,1%,0%,0%,1%,0%,0%,0%,0%,52,53,53,50,2,,,\r\n");
}

struct UsageCase {
    const char* name;
    std::string arguments;
    std::string problem;  // what the first line of standard error names
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class UsageError : public VorandeRun, public ::testing::WithParamInterface<UsageCase> {};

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
    ::testing::Values(UsageCase{"NoArguments", "", "no model-run file given"},
                      UsageCase{"UnknownOption", "--json lake.vrd", "unknown option \"--json\""},
                      UsageCase{"LakesWithoutTable", "--lakes", "--lakes needs the name of a table"},
                      UsageCase{"LakesAndFiles", "--lakes depth.csv lake.vrd",
                                "a lakes table and model-run files cannot be given together"},
                      UsageCase{"NoFieldColumn", "--lakes notes.csv",
                                "notes.csv: no column names an input field (LakeName, EcoRegion, WatAreaText, ...; "
                                "see --help)"},
                      UsageCase{"ColumnTwice", "--lakes twice.csv", "twice.csv: column \"LakeName\" appears twice"}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

TEST_F(VorandeRun, HelpPrintsTheUsage)
{
    const CommandRun run = RunVorande(folder, "--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("Usage: vorande-run [--csv] FILE...\n", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
}

TEST_F(VorandeRun, MissingLakesTableIsNamed)
{
    const CommandRun run = RunVorande(folder, "--lakes none.csv");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vorande-run: Cannot open file \"none.csv\". No such file or directory\n");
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

}  // namespace
}  // namespace vorande
