// The columns of a lakes table: the fields found under the names people give
// them, units in headers, columns chosen by hand, what is refused.
#include "table/lakes_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorande {
namespace {

struct NameCase {
    const char* header;
    const char* field;  // the field it names, or "" when it names none
};

TEST(TableColumns, NamesMatchWithoutCaseBlanksPunctuationOrUnderscores)
{
    for (const NameCase& c :
         {NameCase{"LakeName", "LakeName"}, NameCase{"lake name", "LakeName"}, NameCase{"LAKE_NAME", "LakeName"},
          NameCase{" LakeName\t", "LakeName"}, NameCase{"Obs_TP_Text", "ObsTPText"}, NameCase{"s2text", "S2Text"},
          NameCase{"Lake-Name", "LakeName"}, NameCase{"ObsTP", "ObsTPText"}, NameCase{"LakeID", ""},
          NameCase{"Lake\xC2\xA0Name", "LakeName"}}) {
        const std::vector<std::string> cells = {c.header, "WatAreaText"};
        const Expected<TableColumns> read = ReadTableColumns(cells, {}, {});
        ASSERT_EQ(read.Error(), "") << c.header;
        const TableColumns& table = *read;
        const TableColumn& column = table.columns[0];
        if (*c.field == '\0') {
            EXPECT_EQ(column.role, ColumnRole::PassThrough) << c.header;
            EXPECT_EQ(table.passThroughNames, std::vector<std::string>{c.header});
        } else {
            EXPECT_EQ(column.role, ColumnRole::Field) << c.header;
            EXPECT_EQ(InputSheet::FieldName(column.index), c.field) << c.header;
        }
    }
}

TEST(TableColumns, KeepsTheTablesOwnColumnsInOrder)
{
    const std::vector<std::string> cells = {"LakeID", "lake name", "County", "", "eco region", "Target"};
    const std::vector<std::string_view> options = {"Target"};
    const Expected<TableColumns> read = ReadTableColumns(cells, options, {});
    ASSERT_EQ(read.Error(), "");
    const TableColumns& table = *read;
    EXPECT_EQ(table.passThroughNames, (std::vector<std::string>{"LakeID", "County", "column 4"}));
    EXPECT_EQ(table.lakeNameColumn, 1u);
    EXPECT_EQ(table.ecoRegionColumn, 4u);
    EXPECT_EQ(table.fieldColumns, 2u);
    EXPECT_EQ(table.columns[5].role, ColumnRole::Option);
}

struct RefusalCase {
    const char* name;
    std::vector<std::string> cells;
    const char* problem;
};

class TableColumnsRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(TableColumnsRefusal, SaysWhatIsWrongWithTheHeader)
{
    EXPECT_EQ(ReadTableColumns(GetParam().cells, {}, {}).Error(), GetParam().problem);
}

const RefusalCase kRefusals[] = {
    {"SameFieldTwice", {"LakeName", "lake_name"}, "column \"lake_name\" appears twice"},
    {"OwnColumnTwice", {"LakeName", "ID", "ID"}, "column \"ID\" appears twice"},
    {"NoField", {"LakeName;WatAreaText"}, "no column names an input field"},
    {"TwoCommonNames",
     {"Watershed Area", "Drainage Area"},
     "columns \"Watershed Area\" and \"Drainage Area\" both name WatAreaText: give --column WatAreaText=HEADER for the "
     "one to read"},
    {"HeaderUnitAndUnitColumn",
     {"TP (ug/L)", "ObsTPUnit"},
     "column \"TP (ug/L)\" gives the unit of ObsTPText and column \"ObsTPUnit\" gives it too: keep one"},
    {"EmptyHeadersAreColumnsOfTheirOwn", {"LakeName", "", ""}, ""},
    // An empty header is named for its place: a later header of that name
    // appears twice, an earlier one is left as it is.
    {"NamedAsAnEmptyColumnBefore", {"LakeName", "", "column 2"}, "column \"column 2\" appears twice"},
    {"NamedAsAnEmptyColumnAfter", {"LakeName", "column 3", ""}, ""},
};

INSTANTIATE_TEST_SUITE_P(Headers, TableColumnsRefusal, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableColumns, ReadsPeoplesHeadersWithTheirUnits)
{
    const std::vector<std::string> cells = {"Lake Name",
                                            "Ecoregion",
                                            "Watershed Area (km2)",
                                            "Surface Area (ha)",
                                            "Mean Depth (m)",
                                            "TP (ug/L)",
                                            "Chl a",
                                            "Secchi, m",
                                            "Stream P (mg/L)",
                                            "Area",
                                            "WatAreaTxt"};
    const Expected<TableColumns> read = ReadTableColumns(cells, {}, {});
    ASSERT_EQ(read.Error(), "");
    const TableColumns& table = *read;
    const auto unitOf = [&](std::string_view field) {
        return table.columns[table.fieldColumn[InputSheet::FieldIndex(field)]].unit;
    };
    EXPECT_EQ(unitOf("WatAreaText").selectorEntry, "km2");
    EXPECT_EQ(unitOf("SurfAreaText").selectorEntry, "HA");
    EXPECT_EQ(unitOf("ObsSecchiText").selectorEntry, "m");
    EXPECT_EQ(unitOf("StreamPText").factor, 1000);
    EXPECT_EQ(table.columns[6].headerUnit, false);
    EXPECT_EQ(table.passThroughNames, (std::vector<std::string>{"Area", "WatAreaTxt"}));
    EXPECT_EQ(table.notices,
              (std::vector<std::string>{
                  "passed through, not read as input: \"Area\" (it could be WatAreaText or SurfAreaText: give "
                  "--column FIELD=\"Area\"), \"WatAreaTxt\" (did you mean WatAreaText?)",
                  "no header or unit column names the unit, so the window's initial unit is taken: ObsChlrAText in "
                  "ug/L (\"Chl a (mg/m3)\"); name a unit in the header, as in the first, or in a unit column"}));
}

// A header row at the size limit: a thousand columns of 60 bytes or so, the
// fields among them far apart.
std::vector<std::string> ThousandColumns()
{
    std::vector<std::string> cells;
    for (std::size_t k = 0; k < 1000; ++k) {
        std::string cell = "Station note " + std::to_string(k) + " ";
        cell.resize(60, 'x');
        cells.push_back(std::move(cell));
    }
    cells[0] = "LakeName";
    cells[500] = "WatAreaTxt";
    cells[700] = "Atmozpherik Phozphoruz Luaz";
    cells[998] = "Surface Area (ha)";
    cells[999] = "Watershed Area (km2)";
    return cells;
}

TEST(TableColumns, AHeaderOfAThousandColumnsIsReadAsAShortOne)
{
    const std::vector<std::string> cells = ThousandColumns();
    const Expected<TableColumns> read = ReadTableColumns(cells, {}, {});
    ASSERT_EQ(read.Error(), "");
    const TableColumns& table = *read;
    EXPECT_EQ(table.fieldColumns, 3u);
    EXPECT_EQ(table.lakeNameColumn, 0u);
    EXPECT_EQ(table.fieldColumn[InputSheet::FieldIndex("SurfAreaText")], 998u);
    EXPECT_EQ(table.fieldColumn[InputSheet::FieldIndex("WatAreaText")], 999u);
    EXPECT_EQ(table.columns[999].unit.selectorEntry, "km2");
    ASSERT_EQ(table.passThroughNames.size(), 997u);
    EXPECT_EQ(table.passThroughNames[499], "WatAreaTxt");
    ASSERT_EQ(table.notices.size(), 1u);
    const std::string& notice = table.notices[0];
    EXPECT_TRUE(notice.starts_with("passed through, not read as input: \"Station note 1 xxx")) << notice.substr(0, 80);
    EXPECT_NE(notice.find(", \"WatAreaTxt\" (did you mean WatAreaText?), \"Station note 501 "), std::string::npos);
    EXPECT_NE(notice.find(", \"Atmozpherik Phozphoruz Luaz\", \"Station note 701 "), std::string::npos);
    // One hint in all.
    EXPECT_EQ(notice.find("did you mean"), notice.rfind("did you mean"));

    std::vector<std::string> twice = cells;
    twice[997] = twice[3];
    EXPECT_EQ(ReadTableColumns(twice, {}, {}).Error(), "column \"" + cells[3] + "\" appears twice");
}

TEST(TableColumns, TheSheetsOwnNameWinsOverACommonOne)
{
    const std::vector<std::string> cells = {"Name", "LakeName", "WatAreaText"};
    const Expected<TableColumns> read = ReadTableColumns(cells, {}, {});
    ASSERT_EQ(read.Error(), "");
    const TableColumns& table = *read;
    EXPECT_EQ(table.lakeNameColumn, 1u);
    EXPECT_EQ(table.passThroughNames, std::vector<std::string>{"Name"});
    EXPECT_EQ(table.notices[0], "passed through, not read as input: \"Name\" (LakeName is read from \"LakeName\")");
}

TEST(TableColumns, AColumnChosenByHandNamesItsField)
{
    const std::vector<std::string> cells = {"Lake", "Area (km2)", "Drainage Area", "Catchment Area"};
    const std::vector<ColumnChoice> choices = {{InputSheet::FieldIndex("SurfAreaText"), "Area (km2)"},
                                               {InputSheet::FieldIndex("WatAreaText"), "catchment area"}};
    const Expected<TableColumns> read = ReadTableColumns(cells, {}, choices);
    ASSERT_EQ(read.Error(), "");
    const TableColumns& table = *read;
    EXPECT_EQ(table.fieldColumn[InputSheet::FieldIndex("SurfAreaText")], 1u);
    EXPECT_EQ(table.columns[1].unit.selectorEntry, "km2");
    EXPECT_EQ(table.fieldColumn[InputSheet::FieldIndex("WatAreaText")], 3u);
    EXPECT_EQ(table.passThroughNames, std::vector<std::string>{"Drainage Area"});

    const std::vector<ColumnChoice> missing = {{InputSheet::FieldIndex("SurfAreaText"), "Lake Area"}};
    EXPECT_EQ(ReadTableColumns(cells, {}, missing).Error(),
              "--column SurfAreaText=\"Lake Area\": the table has no such column");
    EXPECT_EQ(ChosenField("surfareatext"), InputSheet::FieldIndex("SurfAreaText"));
    EXPECT_EQ(ChosenField("Surface Area"), InputSheet::kFieldCount);
}

struct RequiredCase {
    const char* name;
    std::vector<std::string> cells;
    const char* problem;  // "" when the table has every column a lake needs
};

class RequiredColumns : public testing::TestWithParam<RequiredCase> {};

// A table without a column that every lake needs is refused whole, naming
// what it lacks and what it passed through.
TEST_P(RequiredColumns, AreThereOrTheTableIsRefused)
{
    const Expected<TableColumns> read = ReadTableColumns(GetParam().cells, {}, {});
    ASSERT_EQ(read.Error(), "");
    const TableColumns& table = *read;
    EXPECT_EQ(CheckRequiredColumns(table).Error(), GetParam().problem);
}

const RequiredCase kRequired[] = {
    {"AllThree", {"Lake", "Watershed Area (km2)", "Surface Area", "Mean Depth (m)"}, ""},
    {"ObservationsAndCalibrationMayBeMissing", {"WatAreaText", "SurfAreaText", "MeanDepthText"}, ""},
    // German headers the table of names lacked: one field found, the rest
    // passed through.
    {"GermanHeadersOfAnotherVocabulary",
     {"Gew\xC3\xA4sser",
      "Fl\xC3\xA4"
      "che EZG (km2)",
      "Wasserfl\xC3\xA4"
      "che (ha)",
      "z mittel (m)", "Chlorophyll a (\xC2\xB5g/L)"},
     "no column gives WatAreaText and MeanDepthText, which every lake needs; the columns passed through are "
     "\"Fl\xC3\xA4"
     "che EZG (km2)\", \"z mittel (m)\": name the column that holds each with --column FIELD=HEADER (--column "
     "WatAreaText=HEADER)"},
    {"OneMissing",
     {"LakeName", "WatAreaText", "SurfAreaText", "Depth"},
     "no column gives MeanDepthText, which every lake needs; the columns passed through are \"Depth\" (it could be "
     "MeanDepthText or ObsSecchiText: give --column FIELD=\"Depth\"): name the column that holds it with --column "
     "FIELD=HEADER (--column MeanDepthText=HEADER)"},
    {"NothingPassedThrough",
     {"LakeName", "SurfAreaText"},
     "no column gives WatAreaText and MeanDepthText, which every lake needs; no column is passed through: name the "
     "column that holds each with --column FIELD=HEADER (--column WatAreaText=HEADER)"},
};

INSTANTIATE_TEST_SUITE_P(Headers, RequiredColumns, testing::ValuesIn(kRequired),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnitRowCase {
    const char* name;
    std::vector<std::string> header;
    std::vector<std::string> row;
    bool unitRow;
    std::vector<std::pair<const char*, const char*>> units;  // fields and the selector entry their column takes
    const char* problem;
};

class UnitRow : public testing::TestWithParam<UnitRowCase> {};

TEST_P(UnitRow, GivesTheColumnsUnitsOnlyWhenItHoldsNothingElse)
{
    const UnitRowCase& c = GetParam();
    Expected<TableColumns> read = ReadTableColumns(c.header, {}, {});
    ASSERT_EQ(read.Error(), "");
    TableColumns& table = *read;
    const Expected<bool> unitRow = ReadUnitRow(c.row, 2, table);
    EXPECT_EQ(unitRow.Error(), c.problem);
    EXPECT_EQ(unitRow && *unitRow, c.unitRow);
    for (const auto& [field, entry] : c.units) {
        const TableColumn& column = table.columns[table.fieldColumn[InputSheet::FieldIndex(field)]];
        EXPECT_TRUE(column.headerUnit) << field;
        EXPECT_EQ(column.unit.selectorEntry, entry) << field;
        EXPECT_FALSE(table.initialUnit[InputSheet::FieldIndex(field)]) << field;
    }
}

const std::vector<std::string> kPeoplesHeader = {"Lake Name", "Watershed Area", "Surface Area", "Mean Depth",
                                                 "TP",        "County"};

const UnitRowCase kUnitRows[] = {
    {"BareUnits",
     kPeoplesHeader,
     {"", "km2", "ha", "ft", "mg/m3", ""},
     true,
     {{"WatAreaText", "km2"}, {"SurfAreaText", "HA"}, {"MeanDepthText", "ft"}, {"ObsTPText", "ug/L"}},
     ""},
    {"BracketedAndPadded",
     kPeoplesHeader,
     {" ", "(km\xC2\xB2)", " [ha] ", "NA", "\xC2\xB5g/L", "(text)"},
     true,
     {{"WatAreaText", "km2"}, {"SurfAreaText", "HA"}, {"ObsTPText", "ug/L"}},
     ""},
    {"ALakeIsNoUnitRow", kPeoplesHeader, {"Birch Lake", "km2", "ha", "ft", "ug/L", ""}, false, {}, ""},
    {"ANumberIsNoUnitRow", kPeoplesHeader, {"", "km2", "ha", "6.5", "ug/L", ""}, false, {}, ""},
    {"APassedThroughNumberIsNoUnitRow", kPeoplesHeader, {"", "km2", "ha", "m", "ug/L", "2023"}, false, {}, ""},
    {"NoUnitAtAll", kPeoplesHeader, {"", "", "", "", "", "(text)"}, false, {}, ""},
    {"FewerCellsThanTheHeader", kPeoplesHeader, {"", "km2", "ha"}, false, {}, ""},
    // A unit of another field is read as the column's, which then fails in
    // every row with a number (see table_row_test).
    {"AnotherFieldsUnit", kPeoplesHeader, {"", "ft", "ha", "m", "ug/L", ""}, true, {{"SurfAreaText", "HA"}}, ""},
    {"TheSameUnitAsTheHeader",
     {"LakeName", "Watershed Area (km2)", "SurfAreaText", "MeanDepthText"},
     {"", "km\xC2\xB2", "ha", ""},
     true,
     {{"WatAreaText", "km2"}, {"SurfAreaText", "HA"}},
     ""},
    {"AnotherUnitThanTheHeader",
     {"LakeName", "Watershed Area (km2)", "SurfAreaText", "MeanDepthText"},
     {"", "ha", "ha", ""},
     false,
     {},
     "the unit row (line 2) names 'ha' under column \"Watershed Area (km2)\", whose header names another unit: keep "
     "one"},
    {"AUnitColumnToo",
     {"LakeName", "WatAreaText", "WatAreaUnit", "SurfAreaText", "MeanDepthText"},
     {"", "km2", "", "ha", "m"},
     false,
     {},
     "the unit row (line 2) names 'km2' under column \"WatAreaText\", and column \"WatAreaUnit\" gives the unit of "
     "WatAreaText too: keep one"},
};

INSTANTIATE_TEST_SUITE_P(Rows, UnitRow, testing::ValuesIn(kUnitRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnitRow, ItsNoticeNamesTheUnitsAndTheInitialOnesAreTheRest)
{
    Expected<TableColumns> read = ReadTableColumns(kPeoplesHeader, {}, {});
    ASSERT_EQ(read.Error(), "");
    TableColumns& table = *read;
    EXPECT_TRUE(table.initialUnit[InputSheet::FieldIndex("WatAreaText")]);
    const Expected<bool> unitRow = ReadUnitRow(std::vector<std::string>{"", "km2", "(ha)", "", "", ""}, 2, table);
    ASSERT_EQ(unitRow.Error(), "");
    EXPECT_TRUE(*unitRow);
    EXPECT_EQ(table.notices,
              (std::vector<std::string>{
                  "passed through, not read as input: \"County\"",
                  "line 2 is read as the units of the columns above it, not as a lake: Watershed Area 'km2', Surface "
                  "Area 'ha'",
                  "no header or unit column names the unit, so the window's initial unit is taken: MeanDepthText in m "
                  "(\"Mean Depth (ft)\"), ObsTPText in ug/L; name a unit in the header, as in the first, or in a unit "
                  "column"}));
    EXPECT_FALSE(table.initialUnit[InputSheet::FieldIndex("WatAreaText")]);
    EXPECT_TRUE(table.initialUnit[InputSheet::FieldIndex("MeanDepthText")]);
    EXPECT_EQ(table.columns[1].unitRowLine, 2u);
    EXPECT_EQ(table.columns[2].unitRowText, "ha");
}

TEST(FieldLabel, NamesTheFieldByItsHeaderAndItsSheetName)
{
    const Expected<TableColumns> read =
        ReadTableColumns(std::vector<std::string>{"WatAreaText", "Surface Area (ha)", "mean depth"}, {}, {});
    ASSERT_EQ(read.Error(), "");
    const TableColumns& table = *read;
    EXPECT_EQ(FieldLabel(table, InputSheet::FieldIndex("WatAreaText")), "WatAreaText");
    EXPECT_EQ(FieldLabel(table, InputSheet::FieldIndex("SurfAreaText")), "Surface Area (ha) (SurfAreaText)");
    EXPECT_EQ(FieldLabel(table, InputSheet::FieldIndex("MeanDepthText")), "mean depth (MeanDepthText)");
    EXPECT_EQ(FieldLabel(table, InputSheet::FieldIndex("ObsTPText")), "ObsTPText");
}

TEST(TableColumns, Latin1NamesAreDecoded)
{
    const std::vector<std::string> cells = {"LakeName", "H\xF6he (m)"};
    const Expected<TableColumns> read = ReadTableColumns(cells, {}, {});
    ASSERT_EQ(read.Error(), "");
    const TableColumns& table = *read;
    EXPECT_EQ(table.passThroughNames, std::vector<std::string>{"H\xC3\xB6he (m)"});
}

}  // namespace
}  // namespace vorande
