// --values: the model's numbers of each run at full precision. Shown with the
// picture of the text the same run shows, each number gives that very text;
// a number is null exactly where its text is empty (the budget's where the
// retention coefficient is), over lakes that complete and lakes that stop
// at every step of the calculation, in JSON and in CSV alike.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "batch/lake_run.h"
#include "batch/run_output.h"
#include "batch/run_streams.h"
#include "batch/table_screen.h"
#include "cli/run_command.h"
#include "input/conversion.h"
#include "input/ecoregion_defaults.h"
#include "io/model_run_file.h"
#include "model/checked_math.h"
#include "model/number_text.h"
#include "model/phosphorus_prediction.h"
#include "model/real48.h"
#include "table/csv_reader.h"

namespace vorande {
namespace {

using Json = nlohmann::ordered_json;

// The columns of the lakes below, in the table's order.
const std::vector<std::string> kColumns = {"LakeName",       "EcoRegion",    "WatAreaText",   "WatAreaUnit",
                                           "SurfAreaText",   "SurfAreaUnit", "MeanDepthText", "MeanDepthUnit",
                                           "ObsTPText",      "ObsChlrAText", "ObsSecchiText", "AlkalinityText",
                                           "AlkalinityUnit", "StreamPText",  "V5Text"};

using Lake = std::vector<std::string>;  // one text per column

// Lakes that stop at each step: the conversion, the budget, the alkalinity
// estimate, the predictions, a standard error (a Secchi error term so far
// below 0 that the variance of the prediction is negative, though not its
// sum with the observation's), the frequencies, the indices.
const std::vector<Lake> kNamedLakes = {
    {"complete", "NLF", "10", "km2", "2", "km2", "5", "m", "30", "10", "2", "", "mg/L", "52", "0.038"},
    {"with alkalinity", "NLF", "10", "km2", "2", "km2", "5", "m", "30", "10", "2", "50", "mg/L", "52", "0.038"},
    {"other units", "CHF", "4000", "HA", "900", "Acres", "12", "ft", "75", "33", "0.8", "2", "meq/L", "90", "0.038"},
    {"grouped thousands", "WCP", "900", "km2", "2", "km2", "30", "m", "5000", "2500", "0.1", "", "mg/L", "40000",
     "0.038"},
    {"input error", "NLF", "ten", "km2", "2", "km2", "5", "m", "30", "10", "2", "", "mg/L", "52", "0.038"},
    {"no outflow", "NGP", "2", "km2", "1", "km2", "5", "m", "30", "10", "2", "", "mg/L", "100", "0.038"},
    {"alkalinity of 0", "NLF", "10", "km2", "2", "km2", "5", "m", "30", "10", "2", "0", "mg/L", "52", "0.038"},
    {"negative Secchi error", "NLF", "10", "km2", "2", "km2", "5", "m", "30", "10", "2", "", "mg/L", "52", "-0.14"},
    {"no chlorophyll a", "NLF", "10", "km2", "2", "km2", "5", "m", "30", "0", "2", "", "mg/L", "52", "0.038"},
    {"no phosphorus", "NLF", "10", "km2", "2", "km2", "5", "m", "0", "10", "2", "", "mg/L", "52", "0.038"},
    {"negative Secchi depth", "NLF", "10", "km2", "2", "km2", "5", "m", "30", "10", "-1", "", "mg/L", "52", "0.038"},
    {"not sampled for chlorophyll a", "NLF", "10", "km2", "2", "km2", "5", "m", "30", "NA", "2", "", "mg/L", "52",
     "0.038"},
    {"never sampled", "NLF", "10", "km2", "2", "km2", "5", "m", "", "", "-", "", "mg/L", "52", "0.038"},
};

std::string RandomNumber(std::mt19937& random, double low, double high)
{
    std::ostringstream text;
    text.precision(static_cast<int>(random() % 4));
    text << std::fixed << std::uniform_real_distribution<double>(low, high)(random);
    return text.str();
}

// The named lakes, then lakes drawn at random, now and then with an
// observation of 0 or below, a small watershed or no alkalinity.
std::vector<Lake> VariedLakes()
{
    std::vector<Lake> lakes = kNamedLakes;
    std::mt19937 random(2718);
    const std::vector<std::string> regions = {"NLF", "CHF", "WCP", "NGP"};
    auto sometimes = [&](int inOf, std::string rare, std::string usual) { return random() % inOf == 0 ? rare : usual; };
    for (int k = 0; k < 3000; ++k) {
        const std::string surface = RandomNumber(random, 0.05, 40);
        lakes.push_back({"lake " + std::to_string(k), regions[random() % 4], RandomNumber(random, 1, 3000), "km2",
                         surface, "km2", RandomNumber(random, 0.5, 40), "m",
                         sometimes(40, "0", sometimes(20, "", RandomNumber(random, 2, 400))),
                         sometimes(40, "0", sometimes(20, "", RandomNumber(random, 0.5, 300))),
                         sometimes(40, "-1", sometimes(20, "", RandomNumber(random, 0.1, 12))),
                         sometimes(2, "", RandomNumber(random, 1, 400)), sometimes(2, "meq/L", "mg/L"),
                         RandomNumber(random, 1, 2000), sometimes(60, "-1", "0.038")});
    }
    return lakes;
}

std::string TableText(const std::vector<Lake>& lakes)
{
    std::string table;
    for (std::size_t k = 0; k < kColumns.size(); ++k) table += (k > 0 ? "," : "") + kColumns[k];
    table += "\n";
    for (const Lake& lake : lakes) {
        for (std::size_t k = 0; k < lake.size(); ++k) table += (k > 0 ? "," : "") + lake[k];
        table += "\n";
    }
    return table;
}

// The lake's own run, as the window would calculate it.
LakeScreening ReferenceRun(const Lake& lake)
{
    LakeScreening state;
    state.sheet.EcoRegion = lake[1];
    ApplyEcoRegionDefaults(state.sheet);
    for (std::size_t k = 0; k < kColumns.size(); ++k)
        if (k != 1) state.sheet.Field(InputSheet::FieldIndex(kColumns[k])) = lake[k];
    // A table's missing observation is a box left empty where unsampled lakes are allowed.
    for (std::string* observation : {&state.sheet.ObsTPText, &state.sheet.ObsChlrAText, &state.sheet.ObsSecchiText})
        if (*observation == "NA" || *observation == "-") observation->clear();
    ScreeningOptions unsampled;
    unsampled.observations = Observations::MayBeMissing;
    ScreenLake(state.sheet, unsampled, state);
    return state;
}

// A value and the text that shows it: where the text is in the line, the
// picture that formats it and the factor from the value to what is shown.
struct Shown {
    std::string name;
    Json::json_pointer text;  // empty: a value without a text of its own
    std::string picture;
    long double factor = 1;
    bool budget = false;     // reached with the retention coefficient
    bool completed = false;  // reached by a run that completed
};

std::vector<Shown> ShownValues()
{
    using Pointer = Json::json_pointer;
    std::vector<Shown> values = {
        {"out_vol_hm3_yr", Pointer("/OutVolEditBox"), "#,##0.00", 1, true},
        {"lake_vol_hm3", Pointer(), "", 1, true},
        {"wat_load_m_yr", Pointer("/WatLoadEditBox"), "#,##0.00", 1, true},
        {"res_time_yr", Pointer("/ResTimeEditBox"), "0.0", 1, true},
        {"phos_load_kg_yr", Pointer("/PhosLoadEditBox"), "0", 1, true},
        {"avg_in_tp_ug_l", Pointer("/AvgInTPEditBox"), "0", 1, true},
        {"cv_tp_ug_l", Pointer("/CVtpEditBox"), "0.0", 1, true},
        {"ret_coef", Pointer("/PhosRetEditBox"), "#,##0.00", 1, false},
    };
    const std::vector<std::pair<std::string, std::string>> variables = {
        {"tp", "ug_l"}, {"chla", "ug_l"}, {"secchi", "m"}};
    for (std::size_t row = 0; row < 3; ++row) {
        const auto& [v, unit] = variables[row];
        const std::string amount = row == 0 ? "0" : "#,##0.0";
        const std::string cell = "/CompStringGrid/" + std::to_string(row) + "/";
        values.push_back({"obs_" + v + "_" + unit, Pointer(cell + "0"), amount});
        values.push_back({"pred_" + v + "_" + unit, Pointer(cell + "1"), amount});
        values.push_back({v + "_std_error_" + unit, Pointer(cell + "2"), amount});
        // The grid shows the natural-log residual in base-10 units, taken with 2.303.
        values.push_back({"resid_ln_" + v, Pointer(cell + "3"), row == 0 ? "0.00" : "#,##0.00", 1 / 2.303L});
        values.push_back({"t_" + v, Pointer(cell + "4"), "#,##0.00"});
    }
    const std::vector<std::string> cases = {"obs", "case_a", "case_b", "case_c"};
    const std::vector<std::string> thresholds = {"10", "20", "30", "60"};
    for (std::size_t c = 0; c < cases.size(); ++c)
        for (std::size_t t = 0; t < thresholds.size(); ++t)
            values.push_back({cases[c] + "_exceed_" + thresholds[t],
                              Pointer("/ChlrStringGrid/" + std::to_string(t) + "/" + std::to_string(c)), "0'%", 100});
    for (const auto& [name, box] : std::vector<std::pair<std::string, std::string>>{{"avg_tsi", "AvgTSIeditBox"},
                                                                                    {"tp_tsi", "PhosTSIeditBox"},
                                                                                    {"chla_tsi", "ChlrATSIeditBox"},
                                                                                    {"secchi_tsi", "SecchiTSIeditBox"}})
        values.push_back({name, Pointer("/" + box), "0"});
    // The indices of the predictions, for every completed run.
    for (const char* name : {"pred_tp_tsi", "pred_chla_tsi", "pred_secchi_tsi", "pred_avg_tsi"})
        values.push_back({name, Pointer(), "", 1, false, true});
    return values;
}

std::string Screen(const std::string& table, bool csv)
{
    StringSource source(table);
    StringSink out;
    std::ostringstream err;
    TableOptions options;
    options.csv = csv;
    options.values = true;
    // Lakes that stop make the status 1; the lines are what is compared.
    static_cast<void>(ScreenLakesTable(source, "t.csv", options, out, err));
    return out.text;
}

// The keys of a table row before the values: today's and the table's; after
// them comes not_sampled.
constexpr std::size_t kKeysBeforeValues = 21;

TEST(RunValues, EveryNumberGivesItsTextAndIsNullWhereTheRunShowsNone)
{
    const std::vector<Lake> lakes = VariedLakes();
    const std::vector<Shown> shown = ShownValues();
    const std::string json = Screen(TableText(lakes), false);
    std::istringstream lines(json);
    std::string line;
    std::size_t k = 0;
    std::vector<std::size_t> reached(shown.size(), 0);
    for (; std::getline(lines, line); ++k) {
        ASSERT_LT(k, lakes.size());
        const Json parsed = Json::parse(line);
        const std::string lake = lakes[k][0];
        // The values come after today's keys and the table's, in this order;
        // avg_tsi_count and not_sampled end the line.
        ASSERT_EQ(parsed.size(), kKeysBeforeValues + shown.size() + kRunInputCount + 2) << lake;
        auto key = parsed.begin();
        std::advance(key, kKeysBeforeValues);
        for (const Shown& value : shown) ASSERT_EQ((key++).key(), value.name) << lake;

        const LakeScreening reference = ReferenceRun(lakes[k]);
        const bool budget = parsed["PhosRetEditBox"] != "";
        for (std::size_t v = 0; v < shown.size(); ++v) {
            const Shown& value = shown[v];
            const Json& number = parsed[value.name];
            const std::string text = value.text.empty() ? "" : parsed[value.text].get<std::string>();
            // A number where its text shows one: none where the run did not
            // get as far, nor where the text reads "NA" (not sampled).
            bool expected = value.budget ? budget : text != "" && text != "NA";
            if (value.name == "cv_tp_ug_l") expected = budget && reference.run.CVtp != 0;
            if (value.completed) expected = parsed["Calculated"] == true;
            ASSERT_EQ(!number.is_null(), expected) << lake << ": " << value.name << " beside \"" << text << "\"";
            if (number.is_null()) continue;
            ++reached[v];
            const double x = number.get<double>();
            if (text != "" && text != "NA") {
                EXPECT_EQ(FormatNumber(Extended(x) * value.factor, value.picture), text) << lake << ": " << value.name;
            }
        }
        // The predictions' indices are Carlson's of the predictions.
        if (parsed["Calculated"] == true) {
            const double predictedTP = parsed["pred_tp_ug_l"].get<double>();
            EXPECT_NEAR(parsed["pred_tp_tsi"].get<double>(), 14.42 * std::log(predictedTP) + 4.15, 1e-9) << lake;
        }
        // Where the Output page is not shown, the budget is still the model's own.
        if (budget) {
            EXPECT_EQ(parsed["out_vol_hm3_yr"].get<double>(), reference.run.OutVol) << lake;
            EXPECT_EQ(parsed["lake_vol_hm3"].get<double>(), reference.run.LakeVol) << lake;
            EXPECT_EQ(parsed["avg_in_tp_ug_l"].get<double>(), reference.run.AvgInTP) << lake;
        }
    }
    EXPECT_EQ(k, lakes.size());
    // Every value was reached by some lakes and left unreached by others.
    for (std::size_t v = 0; v < shown.size(); ++v) {
        EXPECT_GT(reached[v], 0u) << shown[v].name;
        EXPECT_LT(reached[v], lakes.size()) << shown[v].name;
    }
}

TEST(RunValues, TheInputsTheRunUsedFollowInModelUnits)
{
    const std::vector<Lake> lakes = VariedLakes();
    const std::string json = Screen(TableText(lakes), false);
    std::istringstream lines(json);
    std::size_t k = 0;
    std::size_t read = 0;
    for (std::string line; std::getline(lines, line); ++k) {
        const Json parsed = Json::parse(line);
        auto key = parsed.begin();
        // The inputs come last but for avg_tsi_count and not_sampled.
        std::advance(key, parsed.size() - kRunInputCount - 2);
        for (const std::string_view name : kRunInputNames) ASSERT_EQ((key++).key(), name);
        const LakeScreening reference = ReferenceRun(lakes[k]);
        const ModelRun& m = reference.run;
        const std::string region = reference.sheet.EcoRegion;
        const bool listed = region == "NLF" || region == "CHF" || region == "WCP";
        EXPECT_EQ(parsed["eco_region"], listed ? region : "NGP") << lakes[k][0];
        // The record is filled by the conversion; a lake whose conversion
        // stopped has no inputs to give.
        ModelRun converted;
        bool complete = false;
        try {
            complete = ConvertInputSheet(reference.sheet, converted, Observations::MayBeMissing);
        } catch (const ArithmeticFault&) {
        }
        ASSERT_EQ(!parsed["wat_area_km2"].is_null(), complete) << lakes[k][0];
        if (!complete) continue;
        ++read;
        const std::pair<const char*, double> expected[] = {{"wat_area_km2", m.WatArea},
                                                           {"surf_area_km2", m.SurfArea},
                                                           {"mean_depth_m", m.MeanDepth},
                                                           {"stream_p_ug_l", m.StreamP},
                                                           {"precip_m_yr", m.Precip},
                                                           {"evap_m_yr", m.Evap},
                                                           {"runoff_m_yr", m.Runoff},
                                                           {"atmos_load_kg_km2_yr", m.AtmosLoad},
                                                           {"v1", m.V1},
                                                           {"v6", m.V6},
                                                           {"s1", m.S1},
                                                           {"s2", m.S2}};
        for (const auto& [name, value] : expected) EXPECT_EQ(parsed[name].get<double>(), value) << name;
        if (m.Alkalinity.read) {
            EXPECT_EQ(parsed["alkalinity_meq_l"].get<double>(), AlkalinityInMeqPerLitre(m.Alkalinity));
        } else {
            EXPECT_TRUE(parsed["alkalinity_meq_l"].is_null());
        }
    }
    EXPECT_EQ(k, lakes.size());
    EXPECT_GT(read, 0u);
    EXPECT_LT(read, lakes.size());
}

TEST(RunValues, TheNamedLakesStopWhereTheirTextsDo)
{
    // name, then which of ret_coef, pred_tp, secchi_std_error, obs_exceed_10, avg_tsi it reaches.
    const std::vector<std::pair<std::string, std::vector<bool>>> reach = {
        {"complete", {true, true, true, true, true}},
        {"input error", {false, false, false, false, false}},
        {"no outflow", {false, false, false, false, false}},
        {"alkalinity of 0", {false, false, false, false, false}},
        {"negative Secchi error", {true, true, false, false, false}},
        {"no chlorophyll a", {true, true, true, false, false}},
        {"no phosphorus", {true, true, true, true, false}},
        {"not sampled for chlorophyll a", {true, true, true, false, true}},
        {"never sampled", {true, true, true, false, false}},
    };
    const std::string json = Screen(TableText(kNamedLakes), false);
    std::istringstream lines(json);
    std::map<std::string, Json> byName;
    for (std::string line; std::getline(lines, line);) {
        Json parsed = Json::parse(line);
        const std::string name = parsed["LakeName"];
        byName[name] = std::move(parsed);
    }
    for (const auto& [name, reached] : reach) {
        const Json& lake = byName.at(name);
        const char* keys[] = {"ret_coef", "pred_tp_ug_l", "secchi_std_error_m", "obs_exceed_10", "avg_tsi"};
        for (std::size_t k = 0; k < reached.size(); ++k) EXPECT_EQ(!lake[keys[k]].is_null(), reached[k]) << name;
    }
    // The budget of a lake that stops at the frequencies, although its Output page is empty.
    EXPECT_EQ(byName.at("no chlorophyll a")["OutVolEditBox"], "");
    EXPECT_NEAR(byName.at("no chlorophyll a")["out_vol_hm3_yr"].get<double>(), 2.56, 1e-9);
    EXPECT_TRUE(byName.at("complete")["cv_tp_ug_l"].is_null());
    EXPECT_FALSE(byName.at("with alkalinity")["cv_tp_ug_l"].is_null());
    // A lake not sampled: its observed values and tests are null, the rest is
    // the sampled lake's; the average index is that of the indices there are.
    const Json& noChlrA = byName.at("not sampled for chlorophyll a");
    const Json& complete = byName.at("complete");
    for (const char* key : {"obs_chla_ug_l", "resid_ln_chla", "t_chla", "chla_tsi", "obs_exceed_20"})
        EXPECT_TRUE(noChlrA[key].is_null()) << key;
    for (const char* key : {"pred_chla_ug_l", "chla_std_error_ug_l", "case_c_exceed_20", "tp_tsi", "pred_avg_tsi"})
        EXPECT_EQ(noChlrA[key], complete[key]) << key;
    EXPECT_EQ(noChlrA["avg_tsi"].get<double>(),
              StoreReal48((Extended(complete["tp_tsi"].get<double>()) + complete["secchi_tsi"].get<double>()) / 2));
    EXPECT_EQ(noChlrA["not_sampled"], Json::array({"ObsChlrAText"}));
    const Json& never = byName.at("never sampled");
    EXPECT_EQ(never["Calculated"], true);
    EXPECT_TRUE(never["avg_tsi"].is_null());
    EXPECT_EQ(never["pred_avg_tsi"], complete["pred_avg_tsi"]);
    EXPECT_EQ(never["not_sampled"], Json::array({"ObsTPText", "ObsChlrAText", "ObsSecchiText"}));
    // How many indices avg_tsi is the average of: null where the indices
    // were not all shown (an observation of 0 stops the run at its index).
    EXPECT_EQ(complete["avg_tsi_count"], 3);
    EXPECT_EQ(noChlrA["avg_tsi_count"], 2);
    EXPECT_EQ(never["avg_tsi_count"], 0);
    EXPECT_TRUE(byName.at("no chlorophyll a")["avg_tsi_count"].is_null());
    EXPECT_TRUE(byName.at("input error")["avg_tsi_count"].is_null());
    // An observation of 0 has a residual and a t statistic of 0.
    EXPECT_EQ(byName.at("no phosphorus")["resid_ln_tp"], 0.0);
    EXPECT_EQ(byName.at("no phosphorus")["t_tp"], 0.0);
}

TEST(RunValues, CsvCellsArePlainDecimalsThatReadBackToTheJsonNumbers)
{
    const std::vector<Lake> lakes = VariedLakes();
    const std::string table = TableText(lakes);
    const std::string json = Screen(table, false);
    const std::string csv = Screen(table, true);
    StringSource source(csv);
    CsvReader reader(source, 4096);
    CsvRecord header;
    ASSERT_TRUE(reader.Next(header, 200));
    const std::vector<Shown> shown = ShownValues();
    ASSERT_EQ(header.cells.size(), 49 + shown.size() + kRunInputCount + 2);
    const std::size_t first = 49;
    EXPECT_EQ(header.cells.back(), "not_sampled");
    EXPECT_EQ(header.cells[header.cells.size() - 2], "avg_tsi_count");
    for (std::size_t v = 0; v < shown.size(); ++v) EXPECT_EQ(header.cells[first + v], shown[v].name);

    std::istringstream lines(json);
    std::string line;
    CsvRecord record;
    std::size_t checked = 0;
    while (std::getline(lines, line)) {
        ASSERT_TRUE(reader.Next(record, 200));
        const Json parsed = Json::parse(line);
        for (std::size_t v = 0; v < shown.size(); ++v) {
            const std::string& cell = record.cells[first + v];
            const Json& number = parsed[shown[v].name];
            ASSERT_EQ(cell.empty(), number.is_null()) << parsed["source"] << " " << shown[v].name;
            if (cell.empty()) continue;
            EXPECT_EQ(cell.find_first_not_of("-0123456789."), std::string::npos) << cell;
            double x = 0;
            const auto end = std::from_chars(cell.data(), cell.data() + cell.size(), x);
            EXPECT_EQ(end.ptr, cell.data() + cell.size()) << cell;
            EXPECT_EQ(x, number.get<double>()) << cell;
            // The shortest plain decimal that reads back: one digit fewer does not.
            if (cell.find('.') != std::string::npos && cell.back() != '.') {
                double shorter = 0;
                std::from_chars(cell.data(), cell.data() + cell.size() - 1, shorter);
                EXPECT_NE(shorter, x) << cell;
            }
            ++checked;
        }
    }
    EXPECT_FALSE(reader.Next(record, 200));
    EXPECT_GT(checked, lakes.size() * 10);
}

TEST(RunValues, AModelRunFileCarriesThemAfterTodaysKeys)
{
    // The worked example as a table row and as a model-run file read from "-".
    const std::string json = Screen(TableText({kNamedLakes[0]}), false);
    Json row = Json::parse(json);
    const LakeScreening reference = ReferenceRun(kNamedLakes[0]);
    const std::string bytes = ModelRunFileBytes(reference.sheet);
    StringSource file(bytes);
    StringSink out;
    std::ostringstream err;
    EXPECT_EQ(RunCommand({"--values", "-"}, out, err, file), kAllCompleted) << err.str();
    const Json line = Json::parse(out.text);
    ASSERT_EQ(line.size(), 16 + ShownValues().size() + kRunInputCount + 1);
    EXPECT_EQ(line.back(), 3);  // avg_tsi_count, last
    // Today's keys, then the values as the table row has them.
    for (const char* key : {"line", "LakeName", "field", "warnings", "columns", "not_sampled"}) row.erase(key);
    row["source"] = "-";
    EXPECT_EQ(line.dump(), row.dump());
}

}  // namespace
}  // namespace vorande
