// A row of a lakes table as people fill it, read into the sheet.
#include "table/table_row.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "input/ecoregion_defaults.h"

namespace vorande {
namespace {

constexpr NumberConvention kPoint{NumberMark::Point, NumberMark::None};
constexpr NumberConvention kGerman{NumberMark::Comma, NumberMark::Point};

struct RowCase {
    const char* name;
    std::vector<std::string> header;
    std::vector<std::string> cells;
    NumberConvention convention;
    std::vector<std::pair<const char*, std::string>> fields;  // sheet fields and their texts after reading
    const char* failedField;
    const char* failure;
};

class TableRowTest : public testing::TestWithParam<RowCase> {};

TEST_P(TableRowTest, ReadsTheCellsIntoTheSheet)
{
    const RowCase& c = GetParam();
    const Expected<TableColumns> read = ReadTableColumns(c.header, {}, {});
    ASSERT_EQ(read.Error(), "");
    const TableColumns& columns = *read;
    InputSheet sheet;
    TableRowCells row;
    ReadTableRow(c.cells, columns, c.convention, 0, sheet, row);
    for (const auto& [field, text] : c.fields) EXPECT_EQ(sheet.Field(InputSheet::FieldIndex(field)), text) << field;
    EXPECT_EQ(row.failedField, c.failedField);
    EXPECT_EQ(row.failure, c.failure);
}

std::string Default(const char* ecoRegion, const char* field)
{
    InputSheet sheet;
    sheet.EcoRegion = ecoRegion;
    ApplyEcoRegionDefaults(sheet);
    return sheet.Field(InputSheet::FieldIndex(field));
}

const RowCase kRows[] = {
    {"PeoplesHeadersWithUnits",
     {"Lake", "Ecoregion", "Watershed Area (km2)", "Surface Area [ac]", "Mean Depth, ft"},
     {"Birch Lake", "CHF", " 12.45 ", "77", "20"},
     kPoint,
     {{"LakeName", "Birch Lake"},
      {"WatAreaText", "12.45"},
      {"WatAreaUnit", "km2"},
      {"SurfAreaUnit", "Acres"},
      {"MeanDepthUnit", "ft"}},
     "",
     ""},
    {"UnitCellsAsPeopleWriteThem",
     {"LakeName", "WatAreaText", "WatAreaUnit", "ObsTPText", "ObsTPUnit"},
     {"Mud Lake", "3100", "hectares", "0,12", "mg/l"},
     kGerman,
     {{"WatAreaUnit", "HA"}, {"ObsTPText", "0.12"}, {"ObsTPUnit", "mg/L"}},
     "",
     ""},
    {"GermanGroupedThousands",
     {"LakeName", "WatAreaText"},
     {"Mud Lake", "12.345,6"},
     kGerman,
     {{"WatAreaText", "12345.6"}},
     "",
     ""},
    {"EmptyStreamPTakesTheRegionDefault",
     {"LakeName", "EcoRegion", "StreamPText", "PrecipText"},
     {"Clearwater Lake", "WCP", "", "NA"},
     kPoint,
     {{"StreamPText", Default("WCP", "StreamPText")}, {"PrecipText", Default("WCP", "PrecipText")}},
     "",
     ""},
    {"EmptyObservationStaysEmpty",
     {"LakeName", "ObsTPText", "ObsChlrAText"},
     {"Long Lake", "n/a", " "},
     kPoint,
     {{"ObsTPText", ""}, {"ObsChlrAText", ""}},
     "",
     ""},
    {"StreamPInMgPerLitre",
     {"LakeName", "Stream P (mg/L)"},
     {"Mud Lake", "0.148"},
     kPoint,
     {{"StreamPText", "0.148e3"}},
     "",
     ""},
    {"StreamPInPpmIsRefused",
     {"LakeName", "Stream P (ppm)"},
     {"Mud Lake", "148"},
     kPoint,
     {},
     "StreamPText",
     "The header \"Stream P (ppm)\" of StreamPText: Stream P is wanted in ug/L: 'ppm' may be mg/L or the ug/L that "
     "the calibration dialog once labelled ppm; convert the column to one of ug/L, µg/L, μg/L, ppb, mg/m3, mg/L, g/m3 "
     "and name it so."},
    {"UnknownUnitFailsItsField",
     {"LakeName", "WatAreaText", "WatAreaUnit"},
     {"Mud Lake", "3100", "furlongs"},
     kPoint,
     {},
     "WatAreaUnit",
     "WatAreaUnit 'furlongs' is not a unit of area for WatAreaText; the units understood are ha, hectare, hectares, "
     "ac, acre, acres, km2, km², sq km, square km, mi2, mi², sq mi, square mi."},
    {"EmptyUnitBesideANumber",
     {"LakeName", "ObsSecchiText", "ObsSecchiUnit"},
     {"Mud Lake", "3.2", ""},
     kPoint,
     {},
     "ObsSecchiUnit",
     "ObsSecchiUnit is empty, so the unit of ObsSecchiText \"3.2\" is not known; the units understood are m, metre, "
     "metres, meter, meters, ft, feet, foot."},
    {"EmptyUnitBesideNothing",
     {"LakeName", "ObsSecchiText", "ObsSecchiUnit"},
     {"Mud Lake", "", ""},
     kPoint,
     {{"ObsSecchiText", ""}, {"ObsSecchiUnit", "m"}},
     "",
     ""},
    {"NumberWithItsUnit",
     {"LakeName", "MeanDepthText"},
     {"Mud Lake", "3.9 m"},
     kPoint,
     {},
     "MeanDepthText",
     "MeanDepthText '3.9 m' holds more than a number: the number alone is expected, its unit in the column's header "
     "or in a unit column."},
    {"CensoredValue",
     {"LakeName", "ObsTPText"},
     {"Mud Lake", "<5"},
     kPoint,
     {},
     "ObsTPText",
     "ObsTPText '<5' is a censored value (beyond a limit of detection): a measured number is expected, or an empty "
     "cell."},
    // A message names the field by the header the table gives it.
    {"TheHeaderNamesTheField",
     {"Lake", "Mean Depth (m)"},
     {"Mud Lake", "3.9 m"},
     kPoint,
     {},
     "MeanDepthText",
     "Mean Depth (m) (MeanDepthText) '3.9 m' holds more than a number: the number alone is expected, its unit in the "
     "column's header or in a unit column."},
    {"AUnitColumnByItsHeader",
     {"LakeName", "Watershed Area", "Watershed Area Units"},
     {"Mud Lake", "3100", "furlongs"},
     kPoint,
     {},
     "WatAreaUnit",
     "Watershed Area Units (WatAreaUnit) 'furlongs' is not a unit of area for WatAreaText; the units understood are "
     "ha, hectare, hectares, ac, acre, acres, km2, km², sq km, square km, mi2, mi², sq mi, square mi."},
    {"AUnitWhereANumberBelongs",
     {"LakeName", "WatAreaText", "Mean Depth"},
     {"Mud Lake", "3100", "m"},
     kPoint,
     {},
     "MeanDepthText",
     "Mean Depth (MeanDepthText) 'm' is a unit, not a number."},
    {"ARowOfUnitsIsNoLake",
     {"LakeName", "Watershed Area", "Mean Depth", "Chl a"},
     {"", "(km2)", "m", ""},
     kPoint,
     {},
     "WatAreaText",
     "Watershed Area (WatAreaText) '(km2)' is a unit, not a number: the row looks like a unit row, and only the row "
     "right under the header is read as the columns' units."},
    {"TheFirstFieldInTheSheetsOrderFails",
     {"LakeName", "ObsTPText", "WatAreaText"},
     {"Mud Lake", "high", "2.157"},
     {NumberMark::None, NumberMark::None},
     {},
     "WatAreaText",
     "WatAreaText '2.157' could be 2.157 or 2157: the table shows no decimal mark; give --decimal-point or "
     "--decimal-comma."},
};

INSTANTIATE_TEST_SUITE_P(Rows, TableRowTest, testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableRow, PassesTheTablesOwnCellsWhole)
{
    const Expected<TableColumns> read =
        ReadTableColumns(std::vector<std::string>{"LakeName", "Notes", "County"}, {}, {});
    ASSERT_EQ(read.Error(), "");
    const TableColumns& columns = *read;
    const std::string notes(10000, 'n');
    InputSheet sheet;
    TableRowCells row;
    ReadTableRow(std::vector<std::string>{"Birch Lake", notes, "K\xF6ln"}, columns, kPoint, 0, sheet, row);
    EXPECT_EQ(row.passed, (std::vector<std::string>{notes, "K\xC3\xB6ln"}));
}

TEST(TableRow, WarnsOfAStreamPInMgPerLitreBeyondAnyStream)
{
    const Expected<TableColumns> read =
        ReadTableColumns(std::vector<std::string>{"LakeName", "Stream P (mg/L)"}, {}, {});
    ASSERT_EQ(read.Error(), "");
    const TableColumns& columns = *read;
    InputSheet sheet;
    TableRowCells row;
    ReadTableRow(std::vector<std::string>{"Mud Lake", "148"}, columns, kPoint, 0, sheet, row);
    EXPECT_EQ(sheet.StreamPText, "148e3");
    EXPECT_EQ(row.warnings, std::vector<std::string>{"Stream P (mg/L) (StreamPText) 148 mg/L is 148e3 ug/L, more "
                                                     "than any stream carries: is the column in ug/L?"});
}

TEST(TableRow, SaysWhichInitialUnitsItsNumbersTook)
{
    const std::vector<std::string> header = {"LakeName", "Mean Depth", "TP (ug/L)", "Chl a", "Secchi", "StreamPText"};
    const Expected<TableColumns> read = ReadTableColumns(header, {}, {});
    ASSERT_EQ(read.Error(), "");
    const TableColumns& columns = *read;
    InputSheet sheet;
    TableRowCells row;
    ReadTableRow(std::vector<std::string>{"A", "5", "30", "", "2", "NA"}, columns, kPoint, 0, sheet, row);
    EXPECT_EQ(row.failure, "");
    EXPECT_EQ(row.warnings, std::vector<std::string>{"read in the window's initial unit, since the table names no "
                                                     "unit for it: Mean Depth (MeanDepthText) in m, Secchi "
                                                     "(ObsSecchiText) in m"});
    // A row without those numbers took no unit.
    ReadTableRow(std::vector<std::string>{"B", "", "30", "-", "", "52"}, columns, kPoint, 0, sheet, row);
    EXPECT_EQ(row.warnings, std::vector<std::string>{"read in the window's initial unit, since the table names no "
                                                     "unit for it: StreamPText in ug/L"});
}

TEST(TableRow, AUnitRowsUnitThatIsNoneOfItsFieldFailsEveryNumber)
{
    const std::vector<std::string> header = {"LakeName", "Watershed Area", "Mean Depth"};
    Expected<TableColumns> read = ReadTableColumns(header, {}, {});
    ASSERT_EQ(read.Error(), "");
    TableColumns& columns = *read;
    const Expected<bool> unitRow = ReadUnitRow(std::vector<std::string>{"", "ft", "ft"}, 2, columns);
    ASSERT_EQ(unitRow.Error(), "");
    ASSERT_TRUE(*unitRow);
    InputSheet sheet;
    TableRowCells row;
    ReadTableRow(std::vector<std::string>{"A", "10", "5"}, columns, kPoint, 0, sheet, row);
    EXPECT_EQ(row.failedField, "WatAreaText");
    EXPECT_EQ(row.failure,
              "The unit 'ft' of Watershed Area (WatAreaText) in the unit row (line 2): 'ft' is not a unit of area for "
              "WatAreaText; the units understood are ha, hectare, hectares, ac, acre, acres, km2, km², sq km, square "
              "km, mi2, mi², sq mi, square mi.");
    ReadTableRow(std::vector<std::string>{"B", "", "5"}, columns, kPoint, 0, sheet, row);
    EXPECT_EQ(row.failure, "");
    EXPECT_EQ(sheet.MeanDepthUnit, "ft");
    EXPECT_EQ(row.warnings, std::vector<std::string>{});
}

TEST(ThousandTimes, MovesTheExponentExactly)
{
    EXPECT_EQ(ThousandTimes("0.148"), "0.148e3");
    EXPECT_EQ(ThousandTimes("1.5e-2"), "1.5e1");
    EXPECT_EQ(ThousandTimes("2E+4"), "2E7");
}

}  // namespace
}  // namespace vorande
