// A lakes table with load-source columns screened in the process: a row's
// sources form its Stream P, the row runs at it and carries their fields;
// a row with both sources and a StreamPText is refused; --coefficients
// replaces the categories it names, and a land use no category prices fails
// the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "batch/run_streams.h"
#include "cli/run_command.h"
#include "tests/io/file_test_support.h"

namespace vorande {
namespace {

using Json = nlohmann::ordered_json;

struct Screened {
    int status = 0;
    std::vector<Json> lines;
    std::string err;
};

Screened Screen(const std::string& table, std::vector<std::string> arguments = {})
{
    arguments.insert(arguments.end(), {"--lakes", "-"});
    StringSource input(table);
    StringSink out;
    std::ostringstream err;
    Screened screened;
    screened.status = RunCommand(arguments, out, err, input);
    std::istringstream lines(out.text);
    for (std::string line; std::getline(lines, line);) screened.lines.push_back(Json::parse(line));
    screened.err = err.str();
    return screened;
}

// The worked example lake (10 km2, 2 km2, 5 m, NLF: runoff 0.23 m/yr, 15
// kg/km2 a year on the lake), its watershed 600 ha of forest, 300 ha of row
// crops and 100 ha of town, with 40 capita-years on septic systems and a
// creamery's 20 kg/yr. Without an EcoRegion column the rows are NLF's, the
// initial sheet's. Every unit is named, so that a row warns of nothing else.
const std::string kHeader =
    "LakeName,WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,MeanDepthText (m),ObsTPText (ug/L),"
    "ObsChlrAText (ug/L),ObsSecchiText (m),Forest (ha),Row Crops (acres),Low-Density Residential (km2),"
    "Septic Capita Years,Point Load (kg/yr),County\n";

TEST(SourceTable, ARowsSourcesFormItsStreamPAndItRunsAtIt)
{
    const Screened screened =
        Screen(kHeader + "Birch,10,km2,2,km2,5,30,10,2,600,741.3161,1,40,20,Hubbard\n", {"--target", "tp=40"});
    ASSERT_EQ(screened.status, 0) << screened.err;
    ASSERT_EQ(screened.lines.size(), 1u);
    const Json& line = screened.lines[0];
    // NLF's forest 600 × 0.048 = 28.8; 741.3161 acres = 300.0 ha of row
    // crops × 2.0 = 600.0; 1 km2 = 100 ha × 1.2 = 120; septic 40 × 0.65 ×
    // (1 − 0.95) = 1.3; 20: W = 770.1 kg/yr.
    EXPECT_NEAR(line["source_load_kg_yr"].get<double>(), 770.1, 1e-3);
    EXPECT_NEAR(line["load_forest_kg_yr"].get<double>(), 28.8, 1e-12);
    EXPECT_NEAR(line["load_row_crops_kg_yr"].get<double>(), 600, 1e-3);
    EXPECT_NEAR(line["load_septic_kg_yr"].get<double>(), 1.3, 1e-12);
    EXPECT_NEAR(line["share_forest"].get<double>(), 28.8 / 770.1, 1e-6);
    EXPECT_NEAR(line["stream_p_from_sources_ug_l"].get<double>(), 770.1 / 2.3, 1e-3);
    // The run itself took the Stream P: its load is W and the lake's 30 kg/yr.
    EXPECT_EQ(line["PhosLoadEditBox"], "800");
    EXPECT_LT(line["pred_tp_low_ug_l"].get<double>(), line["pred_tp_high_ug_l"].get<double>());
    EXPECT_GT(line["pred_secchi_low_m"].get<double>(), line["pred_secchi_high_m"].get<double>());
    EXPECT_TRUE(line["controllable_cut_pct"].is_number());
    // The source columns are read, not passed through.
    EXPECT_EQ(line["columns"], Json({{"County", "Hubbard"}}));
    std::vector<std::string> keys;
    for (const auto& [key, value] : line.items()) keys.push_back(key);
    // The sources' keys come after every other extra value; only not_sampled,
    // which every table row ends with, follows them.
    EXPECT_EQ(keys.back(), "not_sampled");
    EXPECT_EQ(keys[keys.size() - 2], "controllable_cut_pct");
    EXPECT_EQ(keys[keys.size() - 11], "stream_p_from_sources_ug_l");
}

TEST(SourceTable, ARowRunsAtTheSourcesStreamPToTheLastBit)
{
    const Screened screened =
        Screen(kHeader + "Birch,10,km2,2,km2,5,30,10,2,600,741.3161,1,40,20,Hubbard\n", {"--values"});
    ASSERT_EQ(screened.lines.size(), 1u) << screened.err;
    const Json& line = screened.lines[0];
    // The Stream P the run reads is the one the sources form, not a text of
    // it read back.
    EXPECT_EQ(line["stream_p_ug_l"].get<double>(), line["stream_p_from_sources_ug_l"].get<double>());
    // So its load is the sources' and the atmosphere's, at NLF's coefficients:
    // 600 ha × 0.048 + 300 ha × 2.0 + 100 ha × 1.2 + 40 × 0.65 × 0.05 + 20 =
    // 770.1, and 2 km2 × 15.
    const double atmosphere = line["surf_area_km2"].get<double>() * line["atmos_load_kg_km2_yr"].get<double>();
    EXPECT_NEAR(line["phos_load_kg_yr"].get<double>(), line["source_load_kg_yr"].get<double>() + atmosphere,
                1e-13 * 800.1);
    EXPECT_NEAR(line["phos_load_kg_yr"].get<double>(), 800.1, 1e-4);  // 741.3161 acres are 300 ha to 1e-7
}

// Observation keys and texts: what a missing observation leaves null or "NA".
bool NeedsAnObservation(const std::string& key)
{
    for (const char* prefix : {"obs_", "resid_ln_", "t_"})
        if (key.rfind(prefix, 0) == 0) return true;
    for (const char* name :
         {"avg_tsi", "tp_tsi", "chla_tsi", "secchi_tsi", "avg_tsi_count", "not_sampled", "source", "line", "LakeName",
          "AvgTSIeditBox", "PhosTSIeditBox", "ChlrATSIeditBox", "SecchiTSIeditBox", "CompStringGrid", "ChlrStringGrid"})
        if (key == name) return true;
    return false;
}

TEST(SourceTable, ARowWithMissingObservationsIsScreenedAsTheSampledLake)
{
    // The same lake in every combination of missing TP, chlorophyll a and
    // Secchi depth (empty, NA, -), with a target: the sources, the budget,
    // the predictions, Cases A to C, the target and the cut are the sampled
    // row's exactly.
    std::string table = kHeader;
    const char* empties[] = {"", "NA", "-"};
    for (int missing = 0; missing < 8; ++missing) {
        table += "Birch " + std::to_string(missing) + ",10,km2,2,km2,5";
        const char* observed[] = {"30", "10", "2"};
        for (int k = 0; k < 3; ++k) table += std::string(",") + (missing & (1 << k) ? empties[k] : observed[k]);
        table += ",600,741.3161,1,40,20,Hubbard\n";
    }
    const Screened screened = Screen(table, {"--values", "--target", "tp=40", "--confidence", "90"});
    ASSERT_EQ(screened.status, 0) << screened.err;
    ASSERT_EQ(screened.lines.size(), 8u);
    const Json& sampled = screened.lines[0];
    ASSERT_EQ(sampled["message"], "");
    ASSERT_TRUE(sampled["controllable_cut_pct"].is_number());
    const char* fields[] = {"ObsTPText", "ObsChlrAText", "ObsSecchiText"};
    for (int missing = 0; missing < 8; ++missing) {
        const Json& line = screened.lines[static_cast<std::size_t>(missing)];
        EXPECT_EQ(line["message"], "") << missing;
        EXPECT_EQ(line["Calculated"], true) << missing;
        Json notSampled = Json::array();
        for (int k = 0; k < 3; ++k)
            if (missing & (1 << k)) notSampled.push_back(fields[k]);
        EXPECT_EQ(line["not_sampled"], notSampled) << missing;
        EXPECT_EQ(line["avg_tsi_count"], 3 - static_cast<int>(notSampled.size())) << missing;
        ASSERT_EQ(line.size(), sampled.size()) << missing;
        for (const auto& [key, value] : sampled.items()) {
            if (NeedsAnObservation(key)) continue;
            EXPECT_EQ(line[key], value) << missing << ": " << key;
        }
        // In the grids, the predicted values, their errors and Cases A to C.
        for (int row = 0; row < 3; ++row)
            for (int column : {1, 2})
                EXPECT_EQ(line["CompStringGrid"][row][column], sampled["CompStringGrid"][row][column]) << missing;
        for (int row = 0; row < 4; ++row)
            for (int column : {1, 2, 3})
                EXPECT_EQ(line["ChlrStringGrid"][row][column], sampled["ChlrStringGrid"][row][column]) << missing;
    }
}

TEST(SourceTable, ARowWithBothSourcesAndAStreamPIsRefused)
{
    const std::string header =
        "LakeName,WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,MeanDepthText,ObsTPText,ObsChlrAText,"
        "ObsSecchiText,StreamPText,Forest (ha)\n";
    const Screened screened = Screen(header +
                                     "Both,10,km2,2,km2,5,30,10,2,52,600\n"
                                     "Own Stream P,10,km2,2,km2,5,30,10,2,52,\n"
                                     "Sources,10,km2,2,km2,5,30,10,2,,600\n");
    ASSERT_EQ(screened.lines.size(), 3u);
    EXPECT_EQ(screened.status, 1);
    EXPECT_EQ(screened.lines[0]["message"],
              "The row gives both load sources (Forest (ha)) and a StreamPText: the sources form the Stream P, so "
              "give one or the other");
    EXPECT_EQ(screened.lines[0]["Calculated"], false);
    EXPECT_EQ(screened.lines[1]["message"], "");
    EXPECT_TRUE(screened.lines[1]["source_load_kg_yr"].is_null());
    EXPECT_EQ(screened.lines[1]["PhosLoadEditBox"], "150");  // 52 × 2.3 + 30
    EXPECT_EQ(screened.lines[2]["message"], "");
    EXPECT_NEAR(screened.lines[2]["source_load_kg_yr"].get<double>(), 600 * 0.048, 1e-12);
}

TEST(SourceTable, BadSourceCellsStopTheirRowAndSayWhy)
{
    const Screened screened = Screen(kHeader +
                                     "Text,10,km2,2,km2,5,30,10,2,many,,,,,\n"
                                     "Negative,10,km2,2,km2,5,30,10,2,-600,,,,,\n");
    ASSERT_EQ(screened.lines.size(), 2u);
    EXPECT_EQ(screened.lines[0]["message"], "Column \"Forest (ha)\": 'many' is not a number");
    EXPECT_EQ(screened.lines[1]["message"], "Forest: the area is negative or not a number.");
}

TEST(SourceTable, LandUsesThatDoNotCoverTheWatershedAreWarnedOf)
{
    const Screened screened = Screen(kHeader + "Half,10,km2,2,km2,5,30,10,2,500,,,,,\n");
    ASSERT_EQ(screened.lines.size(), 1u);
    EXPECT_EQ(screened.lines[0]["warnings"],
              Json::array({"The land uses cover 500 ha, the watershed 1,000 ha: the load is formed from the areas "
                           "given."}));
}

const std::string kCoefficientHeader = "Category,Short name,Low,Most likely,High,Controllable,Source\n";

TEST(SourceTable, CoefficientsReplaceOnlyTheCategoriesTheFileNames)
{
    testing_support::TempFolder folder;
    const std::string path = folder.Path("coefficients.csv");
    testing_support::WriteBytes(path, kCoefficientHeader +
                                          "Forest,woods,0.05,0.1,0.2,no,regional monitoring\n"
                                          "Cranberry Bogs,,1,2,3,yes,\n");
    const Screened screened = Screen(
        "WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,MeanDepthText,ObsTPText,ObsChlrAText,ObsSecchiText,"
        "Forest (ha),Cranberry Bogs (ha),Row Crops (ha),Open Water (ha)\n10,km2,2,km2,5,30,10,2,900,100,300,50\n",
        {"--coefficients", path});
    ASSERT_EQ(screened.status, 0) << screened.err;
    ASSERT_EQ(screened.lines.size(), 1u);
    const Json& line = screened.lines[0];
    // The file's forest 900 × 0.1 and bogs 100 × 2; row crops and open water
    // keep their (NLF) defaults, 300 × 2.0 and 50 × 0.
    EXPECT_DOUBLE_EQ(line["source_load_kg_yr"].get<double>(), 890);
    EXPECT_DOUBLE_EQ(line["load_woods_kg_yr"].get<double>(), 90);
    EXPECT_DOUBLE_EQ(line["load_cranberry_bogs_kg_yr"].get<double>(), 200);
    EXPECT_DOUBLE_EQ(line["load_row_crops_kg_yr"].get<double>(), 600);
    EXPECT_DOUBLE_EQ(line["load_open_water_kg_yr"].get<double>(), 0);
    // Low: 900 × 0.05 + 100 × 1 + 300 × 0.32; high: 900 × 0.2 + 100 × 3 + 300 × 3.82.
    EXPECT_NEAR(line["source_load_low_kg_yr"].get<double>(), 241, 1e-9);
    EXPECT_NEAR(line["source_load_high_kg_yr"].get<double>(), 1626, 1e-9);
    EXPECT_EQ(line["columns"], Json::object());
    EXPECT_NE(screened.err.find("vorande-run: --coefficients \"" + path +
                                "\": its export coefficients price Forest and Cranberry Bogs; Wetland, Grassland, "
                                "Pasture, Row Crops, Mixed Agriculture, Low-Density Residential, Urban/Commercial and "
                                "Open Water keep their defaults\n"),
              std::string::npos)
        << screened.err;
}

TEST(SourceTable, EachRowIsPricedByItsOwnEcoRegion)
{
    // One watershed, 1,000 ha: 500 ha of forest, 300 of row crops, 100 of
    // pasture and 100 of mixed agriculture, in the Northern Lakes and Forests
    // and in the Western Corn Belt Plains.
    const Screened screened = Screen(
        "LakeName,EcoRegion,WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,MeanDepthText,ObsTPText,ObsChlrAText,"
        "ObsSecchiText,Forest (ha),Row Crops (ha),Pasture (ha),Mixed Agriculture (ha)\n"
        "North,NLF,10,km2,2,km2,5,30,10,2,500,300,100,100\n"
        "South,WCP,10,km2,2,km2,5,30,10,2,500,300,100,100\n");
    ASSERT_EQ(screened.lines.size(), 2u) << screened.err;
    const Json& north = screened.lines[0];
    const Json& south = screened.lines[1];
    // Most likely, NLF: 500 × 0.048 + 300 × 2.0 + 100 × 0.9 + 100 × 0.9 = 804;
    // WCP: 500 × 0.25 + 300 × 2.0 + 100 × 0.9 + 100 × 1.70 = 985.
    EXPECT_NEAR(north["source_load_kg_yr"].get<double>(), 804, 1e-9);
    EXPECT_NEAR(south["source_load_kg_yr"].get<double>(), 985, 1e-9);
    EXPECT_NEAR(north["load_forest_kg_yr"].get<double>(), 24, 1e-12);
    EXPECT_NEAR(south["load_forest_kg_yr"].get<double>(), 125, 1e-12);
    // Low, NLF: 500 × 0.042 + 300 × 0.32 + 100 × 0.110 + 100 × 0.110 = 139;
    // WCP: 500 × 0.107 + 300 × 0.32 + 100 × 0.288 + 100 × 0.288 = 207.1.
    EXPECT_NEAR(north["source_load_low_kg_yr"].get<double>(), 139, 1e-9);
    EXPECT_NEAR(south["source_load_low_kg_yr"].get<double>(), 207.1, 1e-9);
    // High, NLF: 500 × 0.107 + 300 × 3.82 + 100 × 1.0 + 100 × 3.75 = 1,674.5;
    // WCP: 500 × 0.43 + 1,146 + 100 + 375 = 1,836.
    EXPECT_NEAR(north["source_load_high_kg_yr"].get<double>(), 1674.5, 1e-9);
    EXPECT_NEAR(south["source_load_high_kg_yr"].get<double>(), 1836, 1e-9);
    // Each runs off with its own region's runoff: 10 km2 × 0.23 and × 0.13 m/yr.
    EXPECT_NEAR(north["stream_p_from_sources_ug_l"].get<double>(), 804 / 2.3, 1e-6);
    EXPECT_NEAR(south["stream_p_from_sources_ug_l"].get<double>(), 985 / 1.3, 1e-6);
}

TEST(SourceTable, ACoefficientFileMayPriceOneEcoRegionOverEveryRegion)
{
    testing_support::TempFolder folder;
    const std::string path = folder.Path("regional.csv");
    testing_support::WriteBytes(path,
                                "Category,Short name,Low,Most likely,High,Controllable,Source,EcoRegion\n"
                                "Forest,forest,0.05,0.1,0.2,no,every region,\n"
                                "Forest,forest,0.01,0.02,0.03,no,Shield lakes,NLF\n");
    const Screened screened = Screen(
        "LakeName,EcoRegion,WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,MeanDepthText,ObsTPText,ObsChlrAText,"
        "ObsSecchiText,Forest (ha),Row Crops (ha)\n"
        "North,NLF,10,km2,2,km2,5,30,10,2,900,100\n"
        "Central,CHF,10,km2,2,km2,5,30,10,2,900,100\n",
        {"--coefficients", path});
    ASSERT_EQ(screened.status, 0) << screened.err;
    ASSERT_EQ(screened.lines.size(), 2u);
    // NLF: the file's NLF forest 900 × 0.02; CHF: its forest for every region
    // 900 × 0.1; row crops keep the defaults, 100 × 2.0.
    EXPECT_NEAR(screened.lines[0]["load_forest_kg_yr"].get<double>(), 18, 1e-12);
    EXPECT_NEAR(screened.lines[1]["load_forest_kg_yr"].get<double>(), 90, 1e-12);
    EXPECT_NEAR(screened.lines[0]["source_load_kg_yr"].get<double>(), 218, 1e-12);
    EXPECT_NEAR(screened.lines[1]["source_load_kg_yr"].get<double>(), 290, 1e-12);
    EXPECT_NE(screened.err.find("its export coefficients price Forest and Forest in NLF; Wetland, "), std::string::npos)
        << screened.err;
}

TEST(SourceTable, AFileOfEachRegionsForestKeepsTheExampleWatershedsLoads)
{
    // The file restates each region's default forest: every load stays.
    testing_support::TempFolder folder;
    const std::string path = folder.Path("forest.csv");
    testing_support::WriteBytes(path,
                                "Category,Short name,Low,Most likely,High,Controllable,Source,EcoRegion\n"
                                "Forest,forest,0.042,0.048,0.107,no,the default again,NLF\n"
                                "Forest,forest,0.048,0.107,0.25,no,the default again,CHF\n"
                                "Forest,forest,0.107,0.25,0.43,no,the default again,WCP\n"
                                "Forest,forest,0.107,0.25,0.43,no,the default again,NGP\n");
    const std::string table =
        testing_support::ReadBytes(std::string(VORANDE_SOURCE_DIR) + "/examples/watershed_sources.csv");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{"--coefficients", path}}) {
        const Screened screened = Screen(table, arguments);
        ASSERT_EQ(screened.lines.size(), 5u) << screened.err;
        // Clearwater Lake (CHF) at the defaults: forest 1500 × 0.107, wetland
        // 200 × 0.10, pasture 700 × 0.9, row crops 1400 × 2.0, residential
        // 300 × 1.2, urban 100 × 1.2 (4,090.5 from the land), septic 180 ×
        // 0.65 × (1 − 0.95), point 120, internal 250.
        EXPECT_NEAR(screened.lines[1]["source_load_kg_yr"].get<double>(), 4466.35, 1e-9) << arguments.size();
        // Birch Lake (NLF): 900 × 0.048 + 150 × 0.10 + 80 × 0.9 + 60 × 1.2 +
        // 60 × 0 + 45 × 0.65 × 0.05.
        EXPECT_NEAR(screened.lines[0]["source_load_kg_yr"].get<double>(), 203.6625, 1e-9) << arguments.size();
        EXPECT_EQ(screened.lines[1]["columns"], Json::object()) << arguments.size();
        EXPECT_EQ(screened.err.find("passed through"), std::string::npos) << screened.err;
    }
}

TEST(SourceTable, ALandUseNoCategoryPricesFailsTheTable)
{
    struct Row {
        const char* name;
        std::string header;
        const char* column;  // the column named, "" for a table that is read
    };
    const std::string lake =
        "LakeName,WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,MeanDepthText,ObsTPText,ObsChlrAText,"
        "ObsSecchiText,";
    const std::string cells = "Birch,10,km2,2,km2,5,30,10,2,";
    for (const Row& row : {
             Row{"a category of its own", lake + "Cranberry Bogs (ha)", "Cranberry Bogs (ha)"},
             Row{"misspelled", lake + "Forest (ha),Wetlnd [acres]", "Wetlnd [acres]"},
             Row{"beside the sources", lake + "Forest_ha,Bogs_km2", "Bogs_km2"},
             Row{"no area unit", lake + "Cranberry Bogs (%)", ""},
             Row{"no unit", lake + "Cranberry Bogs", ""},
             Row{"a field's name", lake + "Lake Area (ha)", ""},
         }) {
        const std::size_t extra = static_cast<std::size_t>(std::count(row.header.begin(), row.header.end(), ',')) - 8;
        std::string line = cells + "1";
        for (std::size_t k = 1; k < extra; ++k) line += ",1";
        const Screened screened = Screen(row.header + "\n" + line + "\n");
        if (*row.column == '\0') {
            ASSERT_EQ(screened.lines.size(), 1u) << row.name << ": " << screened.err;
            EXPECT_EQ(screened.lines[0]["message"], "") << row.name;
            EXPECT_EQ(screened.lines[0]["columns"].size(), 1u) << row.name;
            continue;
        }
        EXPECT_EQ(screened.status, 1) << row.name;
        EXPECT_TRUE(screened.lines.empty()) << row.name;
        EXPECT_EQ(screened.err.rfind("vorande-run: -: column \"" + std::string(row.column) +
                                         "\" reads as the area of a land use, but no export coefficient prices ",
                                     0),
                  0u)
            << row.name << ": " << screened.err;
    }
    // The file that prices it lets the table be read.
    testing_support::TempFolder folder;
    const std::string path = folder.Path("bogs.csv");
    testing_support::WriteBytes(path, kCoefficientHeader + "Cranberry Bogs,,1,2,3,yes,\n");
    const Screened priced = Screen(lake + "Cranberry Bogs (ha)\n" + cells + "100\n", {"--coefficients", path});
    ASSERT_EQ(priced.lines.size(), 1u) << priced.err;
    EXPECT_DOUBLE_EQ(priced.lines[0]["load_cranberry_bogs_kg_yr"].get<double>(), 200);
}

TEST(SourceTable, AProblemOfTheCoefficientFileIsOfItsContentAndExits1)
{
    testing_support::TempFolder folder;
    struct Row {
        const char* name;
        std::string bytes;
        const char* problem;  // after "vorande-run: --coefficients: "
    };
    for (const Row& row : {
             Row{"not a coefficient table", "Category,Low\n", "Cannot read file"},
             Row{"a bad number", kCoefficientHeader + "Forest,,0.1,lots,0.3,no,\n", "Cannot read file"},
             Row{"falling", kCoefficientHeader + "Forest,,0.3,0.2,0.4,no,\n", "Cannot read file"},
             Row{"named twice", kCoefficientHeader + "Forest,,0.1,0.2,0.3,no,\nforest,,0.1,0.2,0.3,no,\n",
                 "Cannot read file"},
             Row{"two defaults", kCoefficientHeader + "Forest,pasture,0.1,0.2,0.3,no,\n",
                 "Cannot read file \"c.csv\". The row \"Forest\" names two default categories, Forest by its name and "
                 "Pasture by its short name \"pasture\": give it the names of one category."},
             Row{"an ecoregion of its own",
                 "Category,Short name,Low,Most "
                 "likely,High,Controllable,Source,EcoRegion\nForest,,0.1,0.2,0.3,no,,Nlf\n",
                 "Cannot read file \"c.csv\". Line 2: Forest: the EcoRegion \"Nlf\" is not NLF, CHF, WCP or NGP"},
             Row{"a category of its own for one region",
                 "Category,Short name,Low,Most likely,High,Controllable,Source,EcoRegion\nBogs,,1,2,3,yes,,WCP\n",
                 "Cannot read file \"c.csv\". The category \"Bogs\" has no coefficients for NLF: a category of the "
                 "file's own needs a row without an EcoRegion, or one for each of NLF, CHF, WCP and NGP."},
             Row{"one category as a header reads it",
                 kCoefficientHeader + "Bog Land,bogs,1,2,3,yes,\nBog-Land,fens,1,2,3,yes,\n",
                 "Cannot read file \"c.csv\". The rows \"Bog Land\" and \"Bog-Land\" name one category, as a "
                 "column's header reads their names."},
         }) {
        const std::string path = folder.Path("c.csv");
        testing_support::WriteBytes(path, row.bytes);
        const std::string problem = std::string(row.problem);
        std::string shown = problem;
        if (const std::size_t at = shown.find("\"c.csv\""); at != std::string::npos)
            shown.replace(at, 7, "\"" + path + "\"");
        const Screened screened = Screen("WatAreaText\n10\n", {"--coefficients", path});
        EXPECT_EQ(screened.status, 1) << row.name;
        EXPECT_TRUE(screened.lines.empty()) << row.name;
        EXPECT_EQ(screened.err.rfind("vorande-run: --coefficients: " + shown, 0), 0u)
            << row.name << ": " << screened.err;
    }
    const Screened missing = Screen("WatAreaText\n10\n", {"--coefficients", folder.Path("none.csv")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err.rfind("vorande-run: --coefficients: Cannot open file", 0), 0u) << missing.err;
}

TEST(SourceTable, UsageErrorsOfTheSources)
{
    // The command line's own problems stay usage errors.
    for (const std::vector<std::string>& arguments : {
             std::vector<std::string>{"--coefficients"},
             std::vector<std::string>{"--coefficients="},
         }) {
        StringSource input("");
        StringSink out;
        std::ostringstream err;
        std::vector<std::string> all = {"--lakes", "-"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        EXPECT_EQ(RunCommand(all, out, err, input), 2) << arguments[0];
        EXPECT_NE(err.str().find("--coefficients needs the name of an export-coefficient table"), std::string::npos)
            << err.str();
    }
    StringSource input("");
    StringSink out;
    std::ostringstream err;
    EXPECT_EQ(RunCommand({"--coefficients", "c.csv", "lake.vrd"}, out, err, input), 2);
    EXPECT_NE(err.str().find("--coefficients applies only to a lakes table"), std::string::npos) << err.str();
    // A source column's unit is a problem of the table itself, as a field's is.
    const Screened unit = Screen("WatAreaText,Forest (m2)\n");
    EXPECT_EQ(unit.status, 1);
    EXPECT_TRUE(unit.lines.empty());
    EXPECT_EQ(
        unit.err.rfind("vorande-run: -: column \"Forest (m2)\": the area unit \"m2\" is not ha, acres, km2 or mi2", 0),
        0u)
        << unit.err;
}

}  // namespace
}  // namespace vorande
