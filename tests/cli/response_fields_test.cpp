#include "batch/response_fields.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/test_lake.h"

namespace vorande {
namespace {

LoadResponse WorkedExampleResponse(int points)
{
    fixtures::TestLake lake;
    EXPECT_EQ(lake.Run().message, "");
    return CalcLoadResponse(lake.run, 90, SolveLoadTarget(lake.run, {TargetKind::TP, 15, 90}), points);
}

TEST(ResponseFields, TheKeysOfAPointAndOfTheScenarios)
{
    EXPECT_EQ(ResponsePointKeys(),
              (std::vector<std::string_view>{"phos_load_kg_yr", "pred_tp_ug_l", "pred_tp_bound_ug_l", "pred_chla_ug_l",
                                             "pred_chla_bound_ug_l", "pred_secchi_m", "pred_secchi_bound_m",
                                             "case_c_exceed_20"}));
    const std::vector<std::string>& names = ScenarioFieldNames();
    ASSERT_EQ(names.size(), 32u);
    EXPECT_EQ(names[1], "scenario_cut_10_pct_pred_tp_ug_l");
    EXPECT_EQ(names[8], "scenario_cut_25_pct_phos_load_kg_yr");
    EXPECT_EQ(names[31], "scenario_cut_75_pct_case_c_exceed_20");
}

TEST(ResponseFields, TheListReadsBackToTheCurve)
{
    const LoadResponse response = WorkedExampleResponse(5);
    std::string out;
    AppendResponseJson(out, response);
    const nlohmann::json list = nlohmann::json::parse(out);
    ASSERT_EQ(list.size(), 7u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const ResponsePoint& p = response.curve[i];
        EXPECT_EQ(list[i].size(), 8u);
        EXPECT_EQ(list[i]["phos_load_kg_yr"].get<double>(), p.phosLoad);
        EXPECT_EQ(list[i]["pred_tp_bound_ug_l"].get<double>(), p.predTPBound);
        EXPECT_EQ(list[i]["pred_secchi_bound_m"].get<double>(), p.predSecchiBound);
        EXPECT_EQ(list[i]["case_c_exceed_20"].get<double>(), static_cast<double>(p.caseCExceed20 / 100.0L));
    }
    LoadResponse none;
    none.message = "The lake has no phosphorus load today, so there is no response to show.";
    out.clear();
    AppendResponseJson(out, none);
    EXPECT_EQ(out, "null");
}

TEST(ResponseFields, TheCsvFileHasOneRowPerLoad)
{
    const LoadResponse response = WorkedExampleResponse(3);
    std::string out;
    AppendResponseCsvHeader(out);
    AppendResponseCsvRows(out, "lakes.csv:2", "2", "Lake, \"Big\"", response);
    std::istringstream lines(out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line,
              "source,line,LakeName,phos_load_kg_yr,pred_tp_ug_l,pred_tp_bound_ug_l,pred_chla_ug_l,"
              "pred_chla_bound_ug_l,pred_secchi_m,pred_secchi_bound_m,case_c_exceed_20\r");
    int rows = 0;
    while (std::getline(lines, line)) {
        ASSERT_EQ(line.rfind("lakes.csv:2,2,\"Lake, \"\"Big\"\"\",", 0), 0u) << line;
        const std::string load =
            line.substr(line.find("\",") + 2, line.find(',', line.find("\",") + 2) - line.find("\",") - 2);
        EXPECT_EQ(std::stod(load), response.curve[static_cast<std::size_t>(rows)].phosLoad);
        ++rows;
    }
    EXPECT_EQ(rows, 5);
}

// With --csv-decimal-comma the file has ';' between cells and decimal commas;
// a lake's name that a spreadsheet would take for a formula is text in it.
TEST(ResponseFields, TheCsvFileTakesTheOutputsStyle)
{
    const LoadResponse response = WorkedExampleResponse(3);
    std::string point;
    AppendResponseCsvRows(point, "table:2", "2", "=1+2", response);
    std::string comma;
    AppendResponseCsvHeader(comma, CsvStyle{true});
    EXPECT_EQ(comma,
              "source;line;LakeName;phos_load_kg_yr;pred_tp_ug_l;pred_tp_bound_ug_l;pred_chla_ug_l;"
              "pred_chla_bound_ug_l;pred_secchi_m;pred_secchi_bound_m;case_c_exceed_20\r\n");
    comma.clear();
    AppendResponseCsvRows(comma, "table:2", "2", "=1+2", response, CsvStyle{true});
    ASSERT_EQ(comma.rfind("table:2;2;'=1+2;", 0), 0u) << comma;
    ASSERT_EQ(point.rfind("table:2,2,'=1+2,", 0), 0u) << point;
    // Cell for cell the same numbers, each with its comma for the point.
    EXPECT_NE(comma.find(','), std::string::npos);
    EXPECT_EQ(comma.find('.'), std::string::npos);
    std::string swapped = comma;
    for (char& c : swapped) c = c == ';' ? ',' : c == ',' ? '.' : c;
    EXPECT_EQ(swapped, point);
}

}  // namespace
}  // namespace vorande
