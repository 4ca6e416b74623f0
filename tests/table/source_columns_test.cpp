#include "table/source_columns.h"

#include <gtest/gtest.h>

namespace vorande {
namespace {

TableSourceColumns Read(const std::vector<std::string>& header, bool withTarget = false)
{
    Expected<TableSourceColumns> read = ReadSourceColumns(header, DefaultRegionalCategories(), withTarget);
    EXPECT_TRUE(read) << read.Error();
    return read ? *std::move(read) : TableSourceColumns{};
}

TEST(SourceColumns, AreFoundBesideTheInputFieldsWithTheirUnits)
{
    const TableSourceColumns table =
        Read({"LakeName", "Forest (ha)", "WatAreaText", "row_crops [acres]", "Septic Capita Years",
              "point load (kg/yr)", "Internal Load (kg/yr)", "Forest cover", "Wetland"});
    ASSERT_EQ(table.columns.size(), 5u);
    EXPECT_EQ(table.columns[0].cell, 1u);
    EXPECT_EQ(table.columns[0].shortName, "forest");
    // The unit as the watershed area's selector names it.
    EXPECT_EQ(table.columns[0].unit, "HA");
    EXPECT_EQ(table.columns[1].shortName, "row_crops");
    EXPECT_EQ(table.columns[1].unit, "Acres");
    EXPECT_EQ(table.columns[2].kind, SourceKind::Septic);
    EXPECT_EQ(table.columns[3].kind, SourceKind::Point);
    EXPECT_EQ(table.columns[4].shortName, "internal");
    // "Wetland" without a unit is a column of the programme's own.
    EXPECT_FALSE(Read({"LakeName", "Wetland", "Forest cover"}).Any());
}

TEST(SourceColumns, HeadersThatCannotBeSourcesAreRefused)
{
    struct Row {
        const char* name;
        std::vector<std::string> header;
        const char* message;
    };
    for (const Row& row : {
             Row{"area unit",
                 {"Forest (m2)"},
                 "column \"Forest (m2)\": the area unit \"m2\" is not ha, acres, km2 or mi2 (nor another spelling of "
                 "them)"},
             Row{"load unit",
                 {"Point Load (lb/yr)"},
                 "column \"Point Load (lb/yr)\" must give its load in kg/yr, as in \"Point Load (kg/yr)\""},
             Row{"twice",
                 {"Forest (ha)", "forest (acres)"},
                 "columns \"Forest (ha)\" and \"forest (acres)\" name the same source"},
         }) {
        EXPECT_EQ(ReadSourceColumns(row.header, DefaultRegionalCategories(), false).Error(), row.message) << row.name;
    }
}

// Rows of a coefficient file for every ecoregion ("") or for one.
CoefficientRow Row(LandUseCategory category, const char* ecoRegion = "") { return {std::move(category), ecoRegion}; }

TEST(SourceColumns, CoefficientRowsGoOverTheDefaultsTheyName)
{
    const RegionalCategories& defaults = DefaultRegionalCategories();
    const std::vector<CoefficientRow> rows = {
        Row({"Low Density Residential", "homes", {0.5, 0.6, 0.7}, false, "a survey"}),  // its name, read as a header's
        Row({"Woods", "forest", {0.1, 0.15, 0.2}, false, ""}),                          // by its short name
        Row({"Cranberry Bogs", "bogs", {1, 2, 3}, true, ""}),                           // a category of its own
    };
    const Expected<RegionalCategories> merged = MergeCoefficientRows(defaults, rows);
    ASSERT_TRUE(merged) << merged.Error();
    for (std::size_t region = 0; region < kCoefficientRegionCount; ++region) {
        const std::vector<LandUseCategory>& categories = merged->regions[region];
        ASSERT_EQ(categories.size(), 10u);
        std::vector<std::string> names;
        for (const LandUseCategory& category : categories) names.push_back(category.name);
        EXPECT_EQ(names, (std::vector<std::string>{"Woods", "Wetland", "Grassland", "Pasture", "Row Crops",
                                                   "Mixed Agriculture", "Low Density Residential", "Urban/Commercial",
                                                   "Open Water", "Cranberry Bogs"}));
        EXPECT_EQ(categories[6].coefficient, (LoadRange{0.5, 0.6, 0.7}));
        EXPECT_FALSE(categories[6].controllable);
        // Row crops keep each region's default.
        EXPECT_EQ(categories[4].coefficient, defaults.regions[region][4].coefficient);
    }
    EXPECT_EQ(merged->regions[2][5].coefficient, (LoadRange{0.288, 1.70, 3.75}));  // WCP's mixed agriculture
    // A header finds each under any of its names.
    const Expected<TableSourceColumns> found = ReadSourceColumns(
        std::vector<std::string>{"Forest (ha)", "Low-Density Residential (ha)", "bogs (acres)", "Pasture (ha)"},
        *merged, false);
    ASSERT_TRUE(found) << found.Error();
    const TableSourceColumns& table = *found;
    ASSERT_EQ(table.columns.size(), 4u);
    EXPECT_EQ(table.columns[0].coefficients[0], (LoadRange{0.1, 0.15, 0.2}));
    EXPECT_EQ(table.columns[1].shortName, "homes");
    EXPECT_EQ(table.columns[2].coefficients[3], (LoadRange{1, 2, 3}));
    // Pasture's default low follows the region's rock: NLF's igneous, CHF's sedimentary.
    EXPECT_EQ(table.columns[3].coefficients[0], (LoadRange{0.110, 0.9, 1.0}));
    EXPECT_EQ(table.columns[3].coefficients[1], (LoadRange{0.288, 0.9, 1.0}));
    EXPECT_EQ(CoefficientsNotice(defaults, rows),
              "its export coefficients price Low Density Residential, Woods and Cranberry Bogs; Wetland, Grassland, "
              "Pasture, Row Crops, Mixed Agriculture, Urban/Commercial and Open Water keep their defaults");
    // Two default categories in one row, two rows of one category.
    EXPECT_FALSE(MergeCoefficientRows(defaults, {Row({"Forest", "wetland", {0, 0, 0}, false, ""})}));
    EXPECT_FALSE(MergeCoefficientRows(
        defaults, {Row({"Woods", "forest", {0, 0, 0}, false, ""}), Row({"Forest", "f", {0, 0, 0}, false, ""})}));
    EXPECT_FALSE(MergeCoefficientRows(
        defaults, {Row({"Bogs", "b", {0, 0, 0}, false, ""}), Row({"Fens", "BOGS", {0, 0, 0}, false, ""})}));
}

TEST(SourceColumns, ARowForOneEcoRegionGoesOverTheRowForEveryRegion)
{
    const RegionalCategories& defaults = DefaultRegionalCategories();
    const LandUseCategory all{"Forest", "forest", {0.1, 0.2, 0.3}, false, "every region"};
    const LandUseCategory nlf{"Forest", "forest", {0.01, 0.02, 0.03}, false, "NLF"};
    const LandUseCategory renamed{"Woods", "forest", {0.04, 0.05, 0.06}, true, "WCP"};
    // The forest each region prices, in the order NLF, CHF, WCP, NGP.
    struct Case {
        const char* name;
        std::vector<CoefficientRow> rows;
        std::array<LoadRange, kCoefficientRegionCount> forest;
    };
    const std::vector<LandUseCategory>& nlfDefaults = defaults.regions[0];
    auto forestOf = [&](std::size_t region) { return defaults.regions[region][0].coefficient; };
    for (const Case& c : {
             Case{"no row", {}, {forestOf(0), forestOf(1), forestOf(2), forestOf(3)}},
             Case{"every region", {Row(all)}, {all.coefficient, all.coefficient, all.coefficient, all.coefficient}},
             Case{"one region alone", {Row(nlf, "NLF")}, {nlf.coefficient, forestOf(1), forestOf(2), forestOf(3)}},
             Case{"one region over every region",
                  {Row(all), Row(nlf, "NLF")},
                  {nlf.coefficient, all.coefficient, all.coefficient, all.coefficient}},
             Case{"whatever the file's order",
                  {Row(nlf, "NLF"), Row(all)},
                  {nlf.coefficient, all.coefficient, all.coefficient, all.coefficient}},
             Case{"NGP, which prices every other text",
                  {Row(nlf, "NGP")},
                  {forestOf(0), forestOf(1), forestOf(2), nlf.coefficient}},
             Case{"by its short name, keeping the category's name",
                  {Row(renamed, "WCP")},
                  {forestOf(0), forestOf(1), renamed.coefficient, forestOf(3)}},
         }) {
        const Expected<RegionalCategories> merged = MergeCoefficientRows(defaults, c.rows);
        ASSERT_TRUE(merged) << c.name;
        for (std::size_t region = 0; region < kCoefficientRegionCount; ++region) {
            ASSERT_EQ(merged->regions[region].size(), nlfDefaults.size()) << c.name;
            EXPECT_EQ(merged->regions[region][0].coefficient, c.forest[region]) << c.name << " " << region;
            EXPECT_EQ(merged->regions[region][0].name, "Forest") << c.name;
            // The other categories keep each region's defaults.
            EXPECT_EQ(merged->regions[region][3].coefficient, defaults.regions[region][3].coefficient) << c.name;
        }
    }
    // A region's row also sets whether the land is controllable there.
    const Expected<RegionalCategories> merged = MergeCoefficientRows(defaults, {Row(renamed, "WCP")});
    ASSERT_TRUE(merged);
    EXPECT_TRUE(merged->regions[2][0].controllable);
    EXPECT_FALSE(merged->regions[1][0].controllable);
    EXPECT_EQ(CoefficientsNotice(defaults, {Row(all), Row(nlf, "NLF")}),
              "its export coefficients price Forest and Forest in NLF; Wetland, Grassland, Pasture, Row Crops, Mixed "
              "Agriculture, Low-Density Residential, Urban/Commercial and Open Water keep their defaults");
}

TEST(SourceColumns, ACategoryOfTheFilesOwnNeedsCoefficientsForEveryRegion)
{
    const RegionalCategories& defaults = DefaultRegionalCategories();
    const LandUseCategory bogs{"Cranberry Bogs", "bogs", {1, 2, 3}, true, ""};
    const Expected<RegionalCategories> partial = MergeCoefficientRows(defaults, {Row(bogs, "NLF"), Row(bogs, "WCP")});
    EXPECT_FALSE(partial);
    EXPECT_EQ(partial.Error(),
              "The category \"Cranberry Bogs\" has no coefficients for CHF: a category of the file's own needs a row "
              "without an EcoRegion, or one for each of NLF, CHF, WCP and NGP.");
    // One row for each region, in any order, or one for every region.
    LandUseCategory dear = bogs;
    dear.coefficient = {2, 4, 6};
    const Expected<RegionalCategories> each =
        MergeCoefficientRows(defaults, {Row(bogs, "WCP"), Row(bogs, "NLF"), Row(dear, "NGP"), Row(bogs, "CHF")});
    ASSERT_TRUE(each);
    EXPECT_EQ(each->regions[3].back().coefficient, (LoadRange{2, 4, 6}));
    EXPECT_EQ(each->regions[0].back().coefficient, (LoadRange{1, 2, 3}));
    const Expected<RegionalCategories> every = MergeCoefficientRows(defaults, {Row(bogs), Row(dear, "CHF")});
    ASSERT_TRUE(every);
    EXPECT_EQ(every->regions[1].back().coefficient, (LoadRange{2, 4, 6}));
    EXPECT_EQ(every->regions[2].back().coefficient, (LoadRange{1, 2, 3}));
    EXPECT_EQ(every->regions[2].back().name, "Cranberry Bogs");
    // Two rows of one category for one region.
    EXPECT_FALSE(MergeCoefficientRows(defaults, {Row(bogs), Row(dear, "CHF"), Row(bogs, "CHF")}));
}

TEST(SourceColumns, ARowGivesTheSourcesOfItsFilledCells)
{
    const TableSourceColumns table = Read({"LakeName", "Forest (ha)", "Row Crops (acres)", "Septic Capita Years"});
    const RowSources row =
        ReadRowSources(table, std::vector<std::string>{"Birch", "600", "", " 40 "}, NumberConvention{}, "NLF");
    ASSERT_EQ(row.problem, "");
    ASSERT_EQ(row.sources.size(), 2u);
    EXPECT_EQ(row.given, (std::vector<std::string>{"Forest (ha)", "Septic Capita Years"}));
    EXPECT_EQ(row.sources[0].amount, 600);
    EXPECT_FALSE(row.sources[0].controllable);
    EXPECT_EQ(row.sources[1].kind, SourceKind::Septic);
    EXPECT_EQ(row.sources[1].amount, 40);
    EXPECT_EQ(row.columns, (std::vector<std::size_t>{0, 2}));
    // Each row's land uses are priced by its own ecoregion; any other text
    // takes NGP's table.
    struct Case {
        const char* ecoRegion;
        LoadRange forest;
    };
    for (const Case& c : {Case{"NLF", {0.042, 0.048, 0.107}}, Case{"CHF", {0.048, 0.107, 0.25}},
                          Case{"WCP", {0.107, 0.25, 0.43}}, Case{"Other", {0.107, 0.25, 0.43}}})
        EXPECT_EQ(ReadRowSources(table, std::vector<std::string>{"B", "600", "", ""}, NumberConvention{}, c.ecoRegion)
                      .sources[0]
                      .coefficient,
                  c.forest)
            << c.ecoRegion;
    // Read under the table's number convention, as its other number cells.
    const NumberConvention comma = ConventionOfOption(NumberMark::Comma);
    EXPECT_EQ(ReadRowSources(table, std::vector<std::string>{"B", "12,5", "", ""}, comma, "NLF").sources[0].amount,
              12.5);
    EXPECT_EQ(ReadRowSources(table, std::vector<std::string>{"B", "1.200,5", "", ""}, comma, "NLF").sources[0].amount,
              1200.5);
    EXPECT_EQ(ReadRowSources(table, std::vector<std::string>{"B", "lots", "", ""}, NumberConvention{}, "NLF")
                  .problem.rfind("Column \"Forest (ha)\": ", 0),
              0u);
    // Empty cells and the marks of a missing value give no source.
    EXPECT_TRUE(ReadRowSources(table, std::vector<std::string>{"B", "NA", " ", "-"}, NumberConvention{}, "NLF")
                    .sources.empty());
}

}  // namespace
}  // namespace vorande
