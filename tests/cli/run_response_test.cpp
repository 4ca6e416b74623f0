// vorande-run --response N and --response-csv FILE on the examples: the
// response list after the existing keys, the scenario keys, the second CSV
// file, and the usage problems.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "batch/response_fields.h"
#include "batch/run_streams.h"
#include "batch/run_usage.h"
#include "cli/run_command.h"
#include "table/csv_reader.h"

namespace vorande {
namespace {

using Json = nlohmann::ordered_json;

// Ends in a slash, so a file name can be added directly.
const std::string kExamples = std::string(VORANDE_SOURCE_DIR) + "/examples/";

struct Ran {
    int status = 0;
    std::string out, err;
};

// Calls the command inside the test process with an empty input and gathers both streams in
// memory. Each element of the vector is one argument, so a path with spaces needs no quotes.
Ran RunVorande(const std::vector<std::string>& arguments)
{
    StringSource input("");
    StringSink out;
    std::ostringstream err;
    Ran ran;
    ran.status = RunCommand(arguments, out, err, input);
    ran.out = out.text;
    ran.err = err.str();
    return ran;
}

// Reads the bytes unchanged, "\r\n" included. A file that cannot be opened gives an empty string,
// which the caller notices when no header can be read from it.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Gives each test its own folder and removes it with its contents afterwards. The test's name is
// part of the folder's name, so two tests of this class do not write into the same one.
class ResponseFile : public testing::Test {
protected:
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("vorande-response-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST(RunResponse, TheListFollowsTheExistingKeysAndTheScenariosFollowIt)
{
    const std::string file = kExamples + "birch_lake_nlf.vrd";
    const Ran without = RunVorande({"--target", "tp=20", "--confidence", "90", file});
    const Ran with = RunVorande({"--target", "tp=20", "--confidence", "90", "--response", "11", file});
    ASSERT_EQ(with.status, kAllCompleted) << with.err;
    // Every key there was stays as it was, byte for byte, and the new ones follow.
    const std::string before = without.out.substr(0, without.out.size() - 2);  // without "}\n"
    ASSERT_EQ(with.out.compare(0, before.size(), before), 0);
    // The 12 characters compared are just the length of ,"response": and so the list has to be the
    // very next key.
    EXPECT_EQ(with.out.substr(before.size(), 12), ",\"response\":");

    const Json line = Json::parse(with.out);
    const Json& list = line["response"];
    ASSERT_EQ(list.size(), 13u);  // 11 loads of the grid, today's and the allowable
    bool today = false, allowable = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Each point carries the listed keys, no more and no fewer, in the listed order.
        ASSERT_EQ(list[i].size(), ResponsePointKeys().size());
        std::size_t k = 0;
        for (const auto& [key, value] : list[i].items()) EXPECT_EQ(key, ResponsePointKeys()[k++]);
        if (i > 0) {
            EXPECT_LE(list[i - 1]["phos_load_kg_yr"].get<double>(), list[i]["phos_load_kg_yr"].get<double>());
        }
        const double load = list[i]["phos_load_kg_yr"];
        // Exact equality is meant: today's load is put into the list as it is, beside the evenly
        // laid grid, and is not merely a grid load close by.
        today = today || load == line["phos_load_kg_yr"].get<double>();
        // The allowable load is the one whose bound at the asked confidence of 90 % just meets the
        // goal, so the bound there must be 20 ug/L although the prediction itself is lower.
        if (load == line["allowable_phos_load_kg_yr"].get<double>()) {
            allowable = true;
            EXPECT_NEAR(list[i]["pred_tp_bound_ug_l"].get<double>(), 20, 1e-9);
        }
        const double exceed = list[i]["case_c_exceed_20"];
        EXPECT_GE(exceed, 0);
        EXPECT_LE(exceed, 1);
    }
    EXPECT_TRUE(today);
    EXPECT_TRUE(allowable);

    // The scenario keys after the list, each cut's load below today's by its share of the stream load.
    std::vector<std::string> keys;
    for (const auto& [key, value] : line.items()) keys.push_back(key);
    const auto at = std::find(keys.begin(), keys.end(), "response");
    // Compares everything after the list up to the end of the line, so no further key may follow
    // the scenario keys.
    ASSERT_EQ(std::vector<std::string>(at + 1, keys.end()), ScenarioFieldNames());
    const double todaysLoad = line["phos_load_kg_yr"];
    // Starts from today's load, so the smallest cut has to lower it too. The loop needs the cuts
    // in rising order, since each load must be below the one before.
    double previous = todaysLoad;
    for (const int cut : kScenarioCutsPct) {
        const double load = line["scenario_cut_" + std::to_string(cut) + "_pct_phos_load_kg_yr"];
        EXPECT_LT(load, previous) << cut;
        previous = load;
    }
}

// The curve and the ordinary answer must agree exactly at today's load, on all three example
// lakes.
TEST(RunResponse, TodaysPointIsTheRunsOwnNumbers)
{
    for (const char* name : {"birch_lake_nlf.vrd", "clearwater_lake_chf.vrd", "prairie_rose_lake_wcp.vrd"}) {
        const Ran ran = RunVorande({"--values", "--response", "5", kExamples + name});
        ASSERT_EQ(ran.status, kAllCompleted) << ran.err;
        const Json line = Json::parse(ran.out);
        int found = 0;
        for (const Json& point : line["response"]) {
            // Passes over the grid's other loads. The count afterwards must be exactly 1: today's
            // load is neither missing nor listed twice.
            if (point["phos_load_kg_yr"] != line["phos_load_kg_yr"]) continue;
            ++found;
            for (const char* key : {"pred_tp_ug_l", "pred_chla_ug_l", "pred_secchi_m", "case_c_exceed_20"})
                EXPECT_EQ(point[key], line[key]) << name << " " << key;
        }
        EXPECT_EQ(found, 1) << name;
    }
}

// Without --confidence the bound equals the prediction, as a one-sided bound at 50 % does. At 95 %
// it moves to the unfavourable side, which is more TP but less Secchi depth.
TEST(RunResponse, ConfidenceWithoutATargetSetsTheBounds)
{
    const std::string file = kExamples + "birch_lake_nlf.vrd";
    const Ran at50 = RunVorande({"--response", "3", file});
    const Ran at95 = RunVorande({"--response", "3", "--confidence", "95", file});
    ASSERT_EQ(at95.status, kAllCompleted) << at95.err;
    const Json low = Json::parse(at50.out)["response"];
    const Json high = Json::parse(at95.out)["response"];
    // The 3 loads of the grid and today's.
    ASSERT_EQ(low.size(), 4u);  // no allowable load without a target
    for (std::size_t i = 0; i < low.size(); ++i) {
        EXPECT_EQ(low[i]["pred_tp_bound_ug_l"], low[i]["pred_tp_ug_l"]);
        EXPECT_GT(high[i]["pred_tp_bound_ug_l"].get<double>(), high[i]["pred_tp_ug_l"].get<double>());
        EXPECT_LT(high[i]["pred_secchi_bound_m"].get<double>(), high[i]["pred_secchi_m"].get<double>());
    }
}

TEST_F(ResponseFile, HoldsOneRowPerLakeAndLoadInTheTablesOrder)
{
    const std::filesystem::path curves = folder / "curves.csv";
    const Ran ran = RunVorande({"--csv", "--target", "tp=20", "--response", "4", "--response-csv", curves.string(),
                                "--lakes", kExamples + "lakes.csv"});
    // Only a usage error is ruled out, so the test does not depend on every lake of the example
    // table being completed.
    ASSERT_NE(ran.status, kUsageError) << ran.err;
    // The main CSV has the scenario columns, not the list.
    const std::string header = ran.out.substr(0, ran.out.find("\r\n"));
    // The list has no single cell to go into, so the main CSV must not have a column for it.
    EXPECT_EQ(header.find(",response,"), std::string::npos);
    EXPECT_NE(header.find(",scenario_cut_75_pct_case_c_exceed_20"), std::string::npos);

    const std::string bytes = ReadFile(curves);
    StringSource source(bytes);
    CsvReader reader(source, 10000);
    reader.SetSeparator(',');
    CsvRecord record;
    ASSERT_TRUE(reader.Next(record, 20));
    std::vector<std::string> expected = {"source", "line", "LakeName"};
    for (const std::string_view key : ResponsePointKeys()) expected.emplace_back(key);
    EXPECT_EQ(record.cells, expected);
    std::vector<std::string> lakes;
    int rows = 0;
    double lastLoad = 0;
    while (reader.Next(record, 20)) {
        ASSERT_EQ(record.cells.size(), expected.size());
        EXPECT_NE(record.cells[0].find("lakes.csv:"), std::string::npos) << record.cells[0];
        EXPECT_FALSE(record.cells[1].empty());
        // A change of name starts a new lake, and the order of loads is checked afresh from 0.
        // This relies on neighbouring lakes having different names.
        if (lakes.empty() || lakes.back() != record.cells[2]) {
            lakes.push_back(record.cells[2]);
            lastLoad = 0;
        }
        const double load = std::stod(record.cells[3]);
        EXPECT_GE(load, lastLoad);
        lastLoad = load;
        ++rows;
    }
    ASSERT_FALSE(lakes.empty());
    EXPECT_EQ(lakes.front(), "Birch Lake");
    // A lake's name with a comma in it must come back as one cell.
    EXPECT_EQ(lakes[2], "Mud Lake, east basin");
    // Each lake: 4 grid loads, today's and (where solved) the allowable load.
    EXPECT_GE(rows, int(5 * lakes.size()));
    // Both limits count rows over all lakes: with three lakes, from 15 rows when no allowable load
    // was solved to 18 when each was.
    EXPECT_LE(rows, int(6 * lakes.size()));
}

// The folder above the file does not exist and is not created. The command reports the file and
// prints no results at all, and the status differs from that of a usage error because the
// arguments themselves are in order.
TEST_F(ResponseFile, ThatCannotBeWrittenEndsTheCommand)
{
    const std::string path = (folder / "no such folder" / "curves.csv").string();
    const Ran ran = RunVorande({"--response", "4", "--response-csv", path, kExamples + "birch_lake_nlf.vrd"});
    EXPECT_EQ(ran.status, kSomeNotCompleted);
    EXPECT_EQ(ran.out, "");
    EXPECT_NE(ran.err.find("Cannot create file \"" + path + "\". No such file or directory"), std::string::npos)
        << ran.err;
}

TEST(RunResponse, UsageProblems)
{
    const std::string file = kExamples + "birch_lake_nlf.vrd";
    // 1 and 10001 lie just outside the accepted range of 2 to 10000. The last case puts --response
    // at the very end, where no value can follow it.
    const struct {
        std::vector<std::string> arguments;
        const char* problem;
    } cases[] = {
        {{"--response", "1", file}, "--response takes a whole number of loads from 2 to 10000, not \"1\""},
        {{"--response", "ten", file}, "--response takes a whole number of loads from 2 to 10000, not \"ten\""},
        {{"--response", "10001", file}, "--response takes a whole number of loads from 2 to 10000, not \"10001\""},
        {{"--response-csv", "x.csv", file}, "--response-csv needs --response N"},
        {{"--confidence", "90", file}, "--confidence needs a target"},
        {{file, "--response"}, "--response needs the number of loads"},
    };
    for (const auto& c : cases) {
        const Ran ran = RunVorande(c.arguments);
        EXPECT_EQ(ran.status, kUsageError) << c.problem;
        EXPECT_EQ(ran.out, "");
        // Searches for the problem anywhere in the error text, so the wording around it is left
        // open.
        EXPECT_NE(ran.err.find(c.problem), std::string::npos) << ran.err;
    }
}

}  // namespace
}  // namespace vorande
