// One lake's line of vorande-run written from its screening: the load target
// solved once whatever asks for it (and the calibrated one, a solve of its
// own, once too), the line's allowable load the response's, and the rows of
// the response CSV file formed only where they are written.
#include "batch/lake_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/test_lake.h"

namespace vorande {
namespace {

struct SolveCase {
    const char* name;
    const char* commandTarget;  // --target, or ""
    const char* rowTarget;      // the row's Target cell
    int responsePoints;
    int solves;            // load targets solved for the lake
    bool calibrate;        // --calibrate
    double marginPct;      // --margin-pct; below 0 for none
    bool pictures;         // --response-pictures
    int calibratedSolves;  // calibrated load targets solved for it
};

class OneLakeLine : public testing::TestWithParam<SolveCase> {};

TEST_P(OneLakeLine, SolvesTheTargetOnce)
{
    const SolveCase& c = GetParam();
    CommandTarget command;
    command.text = c.commandTarget;
    if (!command.text.empty()) command.target = *ParseTargetText(command.text);
    command.calibrate = c.calibrate;
    if (c.marginPct >= 0) command.explicitMarginPct = c.marginPct;
    const bool withTarget = command.target.has_value() || *c.rowTarget != '\0';
    const ExtraBlocks extras(false, withTarget, c.responsePoints, false, &command);
    const OutputLayout layout{true, {}, extras.Names(), true, {}, false};
    // A folder of the case's own: ctest runs the cases side by side.
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / (std::string("lake_run_pictures_") + c.name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const ResponsePictures pictures(folder.string());
    const LakeLines lines{
        layout, extras, command, false, true, Observations::MayBeMissing, c.pictures ? &pictures : nullptr, true};
    LakeScratch scratch;
    scratch.Reset(0);
    scratch.lake.sheet = fixtures::WorkedExampleSheet();
    scratch.options[kTargetColumn] = c.rowTarget;
    scratch.source = "lakes.csv:1";
    std::string line, rows;
    Tally tally;
    RunAndRecordLake(lines, 2, "", scratch, line, tally, {}, &rows);
    EXPECT_EQ(scratch.lake.targetSolves, c.solves);
    EXPECT_EQ(scratch.lake.calibratedSolves, c.calibratedSolves);
    const nlohmann::json json = nlohmann::json::parse(line);
    EXPECT_EQ(json.contains("calibrated_allowable_phos_load_kg_yr"), c.calibrate);
    if (c.calibrate) {
        EXPECT_TRUE(json["calibrated_allowable_phos_load_kg_yr"].is_number());
    }
    if (c.marginPct >= 0) {
        EXPECT_TRUE(json["allowable_phos_load_explicit_margin_kg_yr"].is_number());
    }
    EXPECT_EQ(std::filesystem::exists(folder / ResponsePictureName(2, scratch.lake.sheet.LakeName)), c.pictures);
    if (c.responsePoints == 0) {
        EXPECT_EQ(rows, "");
        return;
    }
    // Today's load, the grid and, where the goal was solved, the allowable
    // load: its point is the line's allowable load.
    const nlohmann::json& response = json["response"];
    ASSERT_EQ(response.size(), static_cast<std::size_t>(c.responsePoints + 1 + c.solves));
    if (c.solves == 0) return;
    const double allowable = json["allowable_phos_load_kg_yr"];
    int found = 0;
    for (const nlohmann::json& point : response) found += point["phos_load_kg_yr"] == allowable ? 1 : 0;
    EXPECT_EQ(found, 1);
}

INSTANTIATE_TEST_SUITE_P(Lakes, OneLakeLine,
                         testing::Values(SolveCase{"TargetAlone", "tp=20", "", 0, 1, false, -1, false, 0},
                                         SolveCase{"ResponseAlone", "", "", 4, 0, false, -1, false, 0},
                                         SolveCase{"TargetAndResponse", "tp=20", "", 4, 1, false, -1, false, 0},
                                         SolveCase{"RowTargetAndResponse", "", "chla=8", 3, 1, false, -1, false, 0},
                                         SolveCase{"BloomGoalAndResponse", "bloom20=10", "", 5, 1, false, -1, false, 0},
                                         SolveCase{"CalibratedAndMargin", "tp=20", "", 0, 1, true, 10, false, 1},
                                         SolveCase{"CalibratedMarginResponseAndPicture", "tp=20", "", 4, 1, true, 10,
                                                   true, 1},
                                         SolveCase{"PictureOfAGoal", "tp=20", "", 4, 1, false, -1, true, 1},
                                         SolveCase{"RowGoalCalibrated", "", "chla=8", 3, 1, true, -1, false, 1}),
                         [](const testing::TestParamInfo<SolveCase>& info) { return std::string(info.param.name); });

TEST(LakeLine, TheResponseRowsAreFormedOnlyWhereTheyAreWritten)
{
    const ExtraBlocks extras(false, false, 3);
    const OutputLayout layout{true, {}, extras.Names(), true, {}, false};
    const CommandTarget command;
    for (const bool written : {false, true}) {
        const LakeLines lines{layout, extras, command, false, true, Observations::MayBeMissing, nullptr, written};
        LakeScratch scratch;
        scratch.Reset(0);
        scratch.lake.sheet = fixtures::WorkedExampleSheet();
        scratch.source = "lakes.csv:1";
        std::string line, rows;
        Tally tally;
        RunAndRecordLake(lines, 2, "", scratch, line, tally, {}, &rows);
        // The grid's three loads and today's, one row each.
        EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), written ? 4 : 0) << written;
    }
}

}  // namespace
}  // namespace vorande
