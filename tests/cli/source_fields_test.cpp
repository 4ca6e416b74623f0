#include "batch/source_fields.h"

#include <gtest/gtest.h>

#include "tests/support/test_lake.h"

namespace vorande {
namespace {

TableSourceColumns Read(const std::vector<std::string>& header, bool withTarget = false)
{
    Expected<TableSourceColumns> read = ReadSourceColumns(header, DefaultRegionalCategories(), withTarget);
    EXPECT_TRUE(read) << read.Error();
    return read ? *std::move(read) : TableSourceColumns{};
}

TEST(SourceFields, FollowTheSourceColumnsInTheirOrder)
{
    const TableSourceColumns table =
        Read({"LakeName", "Forest (ha)", "WatAreaText", "row_crops [acres]", "Septic Capita Years",
              "point load (kg/yr)", "Internal Load (kg/yr)", "Forest cover", "Wetland"});
    EXPECT_EQ(SourceFieldNames(table), (std::vector<std::string>{"source_load_kg_yr",
                                                                 "source_load_low_kg_yr",
                                                                 "source_load_high_kg_yr",
                                                                 "load_forest_kg_yr",
                                                                 "share_forest",
                                                                 "load_row_crops_kg_yr",
                                                                 "share_row_crops",
                                                                 "load_septic_kg_yr",
                                                                 "share_septic",
                                                                 "load_point_kg_yr",
                                                                 "share_point",
                                                                 "load_internal_kg_yr",
                                                                 "share_internal",
                                                                 "stream_p_from_sources_ug_l",
                                                                 "stream_p_from_sources_low_ug_l",
                                                                 "stream_p_from_sources_high_ug_l",
                                                                 "pred_tp_low_ug_l",
                                                                 "pred_tp_high_ug_l",
                                                                 "pred_chla_low_ug_l",
                                                                 "pred_chla_high_ug_l",
                                                                 "pred_secchi_low_m",
                                                                 "pred_secchi_high_m"}));
    EXPECT_EQ(SourceFieldNames(Read({"Forest (ha)"}, true)).back(), "controllable_cut_pct");
}

TEST(SourceFields, CarryTheLoadsSharesStreamPAndTheRange)
{
    const TableSourceColumns table = Read({"Forest (ha)", "Point Load (kg/yr)", "Row Crops (ha)"}, true);
    const RowSources row = ReadRowSources(table, std::vector<std::string>{"600", "20", ""}, NumberConvention{},
                                          "NLF");  // no row crops in this lake
    const LoadSourcesRun runs = RunLoadSources(fixtures::WorkedExampleSheet(), row.sources);
    const RowSourceResult result{runs, row.columns, 12.5};
    std::vector<ExtraValue> values;
    SourceFieldValues(table, &result, values);
    const std::vector<std::string> names = SourceFieldNames(table);
    ASSERT_EQ(values.size(), names.size());
    auto value = [&](const char* name) {
        const auto at = std::find(names.begin(), names.end(), name);
        EXPECT_NE(at, names.end()) << name;
        return values[static_cast<std::size_t>(at - names.begin())];
    };
    // NLF forest: 600 ha × 0.048 + 20 kg/yr = 48.8; low 600 × 0.042 + 20 = 45.2.
    EXPECT_NEAR(value("source_load_kg_yr").number, 48.8, 1e-12);
    EXPECT_NEAR(value("source_load_low_kg_yr").number, 45.2, 1e-12);
    EXPECT_DOUBLE_EQ(value("load_point_kg_yr").number, 20);
    EXPECT_NEAR(value("share_forest").number, 28.8 / 48.8, 1e-15);
    EXPECT_EQ(value("load_row_crops_kg_yr").kind, ExtraValue::Kind::Null);
    // The runoff 0.23 m/yr is held at 48 bits, as the model holds it.
    EXPECT_NEAR(value("stream_p_from_sources_ug_l").number, 48.8 / 2.3, 1e-9);
    EXPECT_LT(value("pred_tp_low_ug_l").number, value("pred_tp_high_ug_l").number);
    EXPECT_GT(value("pred_secchi_low_m").number, value("pred_secchi_high_m").number);
    EXPECT_EQ(value("controllable_cut_pct").number, 12.5);
    // A row without sources: every value null.
    SourceFieldValues(table, nullptr, values);
    for (const ExtraValue& v : values) EXPECT_EQ(v.kind, ExtraValue::Kind::Null);
}

}  // namespace
}  // namespace vorande
