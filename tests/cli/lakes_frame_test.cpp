// A lakes table read into a frame holds each row as the screening reads it,
// its inputs in the model's units, and reads back: the frame written as CSV
// under LakesFrameHeader's names screens to exactly the numbers, texts and
// truth values of the table itself (every column but source's table name
// and the warnings, which name the units the table left unsaid). The
// programmes' exports of one sheet give the frame of the sheet keyed by
// hand, and a refused table says what vorande-run says.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "batch/command_line.h"
#include "batch/lakes_frame.h"
#include "batch/screened_table.h"
#include "io/csv_field.h"
#include "tests/support/temp_files.h"

namespace vorande {
namespace {

const std::filesystem::path kSource(VORANDE_SOURCE_DIR);

TableOptions OptionsOf(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), {"--lakes", "t.csv"});
    Expected<CommandLine> command = ReadCommandLine(arguments);
    if (!command) {
        ADD_FAILURE() << command.Error();
        return {};
    }
    command->table.csv = true;
    return command->table;
}

LakesFrame FrameOf(const std::string& path, const std::vector<std::string>& arguments = {})
{
    const Expected<std::unique_ptr<FdSource>> source = OpenForReading(path);
    if (!source) {
        ADD_FAILURE() << path << ": " << source.Error();
        return {};
    }
    return ReadLakesFrame(**source, path, OptionsOf(arguments));
}

LakesFrame FrameOfText(const std::string& text, const std::vector<std::string>& arguments = {})
{
    StringSource source(text);
    return ReadLakesFrame(source, "t.csv", OptionsOf(arguments));
}

const ScreenedColumn& Column(const LakesFrame& frame, const std::string& name)
{
    for (const ScreenedColumn& column : frame.columns)
        if (column.name == name) return column;
    ADD_FAILURE() << "no column " << name;
    static const ScreenedColumn none;
    return none;
}

std::string TextAt(const LakesFrame& frame, const std::string& name, std::size_t row)
{
    const ScreenedColumn& column = Column(frame, name);
    return row < column.texts.size() && column.texts[row] ? *column.texts[row] : "<null>";
}

double NumberAt(const LakesFrame& frame, const std::string& name, std::size_t row)
{
    const ScreenedColumn& column = Column(frame, name);
    return row < column.numbers.size() ? column.numbers[row] : -1e300;
}

// People's headers, units in the headers, an empty Stream P, an unlisted
// ecoregion, a lake not sampled, a cell that is no number, a column of the
// table's own.
constexpr const char* kPeoplesTable =
    "Lake Name,Ecoregion,Watershed Area (ha),Surface Area (acres),Mean Depth (ft),TP (mg/L),Chl a (ug/L),"
    "Secchi (ft),Alkalinity (mg/L),Stream P (ug/L),V5,County\n"
    "Birch Lake,NLF,1250,100,10,0.022,6.5,10,35,,,Aitkin\n"
    "Otter Slough,xyz,800,40,5,,,,,70,0.05,Cass\n"
    "Bad Lake,CHF,900,50,3.9 m,0.04,10,5,20,,,Pine\n"
    "Far Lake,CHF,900,50,3,1e38,10,1e4000,20,,,Pine\n";

struct NumberCase {
    const char* column;
    std::size_t row;
    double expected;  // NaN: none
};

// Worked by hand from the unit factors: 1 ha = 0.01 km2, 1 acre =
// 0.004046856 km2, 1 ft = 0.3048 m, 1 mg/L = 1000 ug/L, 50 mg/L of CaCO3 =
// 1 meq/L; the NLF defaults 52, 0.74, 0.61, 0.23, 15; V5 0.038.
const NumberCase kPeoplesNumbers[] = {
    {"wat_area_km2", 0, 12.5},
    {"surf_area_km2", 0, 0.4046856},
    {"mean_depth_m", 0, 3.048},
    {"obs_tp_ug_l", 0, 22},
    {"obs_chla_ug_l", 0, 6.5},
    {"obs_secchi_m", 0, 3.048},
    {"alkalinity_meq_l", 0, 0.7},
    {"stream_p_ug_l", 0, 52},
    {"precip_m_yr", 0, 0.74},
    {"evap_m_yr", 0, 0.61},
    {"runoff_m_yr", 0, 0.23},
    {"atmos_load_kg_km2_yr", 0, 15},
    {"v5", 0, 0.038},
    {"s2", 0, 0.20},
    {"wat_area_km2", 1, 8},
    {"surf_area_km2", 1, 0.16187424},
    {"mean_depth_m", 1, 1.524},
    {"obs_tp_ug_l", 1, NAN},
    {"obs_chla_ug_l", 1, NAN},
    {"obs_secchi_m", 1, NAN},
    {"alkalinity_meq_l", 1, NAN},
    {"stream_p_ug_l", 1, 70},
    {"v5", 1, 0.05},
    {"mean_depth_m", 2, NAN},
    {"obs_tp_ug_l", 2, 40},
    {"alkalinity_meq_l", 2, 0.4},
    {"obs_tp_ug_l", 3, NAN},
    {"obs_secchi_m", 3, NAN},
};

TEST(LakesFrame, ReadsEachRowInTheModelsUnits)
{
    const LakesFrame frame = FrameOfText(kPeoplesTable);
    ASSERT_EQ(frame.status, 0) << frame.messages;
    ASSERT_TRUE(frame.read);
    ASSERT_EQ(frame.rows, 4u);
    for (const NumberCase& c : kPeoplesNumbers) {
        const double value = NumberAt(frame, c.column, c.row);
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(value)) << c.column << " " << c.row << " " << value;
        } else {
            // The inputs are held at 48-bit precision: 12 digits.
            EXPECT_NEAR(value, c.expected, 1e-11 * c.expected) << c.column << " " << c.row;
        }
    }
    struct TextCase {
        const char* column;
        std::size_t row;
        std::string expected;
    };
    const TextCase texts[] = {
        {"source", 0, "t.csv:1"},
        {"LakeName", 1, "Otter Slough"},
        {"eco_region", 0, "NLF"},
        {"eco_region", 1, "NGP"},
        {"field", 0, ""},
        {"message", 0, ""},
        {"field", 2, "MeanDepthText"},
        {"not_sampled", 0, ""},
        {"not_sampled", 1, "ObsTPText; ObsChlrAText; ObsSecchiText"},
        {"County", 2, "Pine"},
        {"warnings", 0, ""},
        {"warnings", 1, "'xyz' is not a listed ecoregion; the NGP defaults are used"},
        // A number past the 48-bit range stops the conversion; one that
        // passes it once its unit's factor is applied is a fault, which
        // the frame names at its field.
        {"field", 3, "ObsTPText"},
        {"message", 3, "Floating point overflow"},
    };
    for (const TextCase& c : texts) EXPECT_EQ(TextAt(frame, c.column, c.row), c.expected) << c.column << " " << c.row;
    EXPECT_NE(TextAt(frame, "message", 2).find("'3.9 m'"), std::string::npos) << TextAt(frame, "message", 2);
    EXPECT_EQ(NumberAt(frame, "line", 2), 4);
    // The columns in the frame's order: its account of the row, the inputs,
    // the table's own columns, the marks.
    std::vector<std::string> names;
    for (const ScreenedColumn& column : frame.columns) names.push_back(column.name);
    ASSERT_EQ(names.size(), 7u + 22u + 2u);
    EXPECT_EQ(names[0], "source");
    EXPECT_EQ(names[6], "eco_region");
    EXPECT_EQ(names[7], "wat_area_km2");
    EXPECT_EQ(names[28], "s2");
    EXPECT_EQ(names[29], "County");
    EXPECT_EQ(names[30], "not_sampled");
}

TEST(LakesFrame, HeadersLeadBackToTheSameInputs)
{
    const std::pair<const char*, const char*> cases[] = {
        {"eco_region", "EcoRegion"},
        {"wat_area_km2", "WatAreaText (km2)"},
        {"obs_chla_ug_l", "ObsChlrAText (ug/L)"},
        {"alkalinity_meq_l", "AlkalinityText (meq/L)"},
        {"atmos_load_kg_km2_yr", "AtmosLoadText"},
        {"s1", "S1Text"},
        {"source", ""},
        {"not_sampled", ""},
        {"warnings", ""},
        {"LakeName", "LakeName"},
        {"Forest (ha)", "Forest (ha)"},
        {"County", "County"},
    };
    for (const auto& [column, header] : cases) EXPECT_EQ(LakesFrameHeader(column), header) << column;
}

// The frame written as a table under the headers that lead back: numbers as
// their shortest decimal, NaN and nulls as empty cells.
std::string FrameAsTable(const LakesFrame& frame)
{
    std::vector<std::size_t> kept;
    std::string table;
    for (std::size_t k = 0; k < frame.columns.size(); ++k) {
        const std::string header = LakesFrameHeader(frame.columns[k].name);
        if (header.empty()) continue;
        table += kept.empty() ? "" : ",";
        AppendCsvField(table, header);
        kept.push_back(k);
    }
    table += "\n";
    for (std::size_t row = 0; row < frame.rows; ++row) {
        bool first = true;
        for (const std::size_t k : kept) {
            if (!first) table += ",";
            first = false;
            const ScreenedColumn& column = frame.columns[k];
            if (column.kind == ColumnKind::Number) {
                if (std::isnan(column.numbers[row])) continue;
                char buffer[32];
                const auto end = std::to_chars(buffer, buffer + sizeof buffer, column.numbers[row]);
                table.append(buffer, end.ptr);
            } else if (column.texts[row]) {
                AppendCsvField(table, *column.texts[row]);
            }
        }
        table += "\n";
    }
    return table;
}

ScreenedColumns Screen(TableSource& source, const std::string& name, const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {"--values"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return ScreenTableColumns(source, name, OptionsOf(all));
}

// Every column but where the rows stand and the warnings is the same, to the
// last bit (the frame's source and line are those of the table: see below).
void ExpectSameScreening(const ScreenedColumns& table, const ScreenedColumns& frame, const std::string& name)
{
    ASSERT_EQ(frame.table.status, table.table.status) << name << frame.table.messages;
    ASSERT_EQ(frame.columns.size(), table.columns.size()) << name;
    ASSERT_EQ(frame.table.rows, table.table.rows) << name;
    for (std::size_t k = 0; k < table.columns.size(); ++k) {
        const ScreenedColumn& a = table.columns[k];
        const ScreenedColumn& b = frame.columns[k];
        ASSERT_EQ(a.name, b.name) << name;
        if (a.name == "warnings") continue;
        if (a.name == "source" || a.name == "line") continue;
        for (std::size_t row = 0; row < a.numbers.size(); ++row)
            EXPECT_TRUE(std::memcmp(&a.numbers[row], &b.numbers[row], sizeof(double)) == 0 ||
                        (std::isnan(a.numbers[row]) && std::isnan(b.numbers[row])))
                << name << " " << a.name << " " << row << ": " << a.numbers[row] << " " << b.numbers[row];
        EXPECT_EQ(a.texts, b.texts) << name << " " << a.name;
        EXPECT_EQ(a.logicals, b.logicals) << name << " " << a.name;
    }
}

struct RoundTripCase {
    const char* name;
    std::string path;
    std::vector<std::string> arguments;
};

class LakesFrameRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(LakesFrameRoundTrip, ScreensToTheTablesNumbers)
{
    const RoundTripCase& c = GetParam();
    const LakesFrame frame = FrameOf(c.path, c.arguments);
    ASSERT_EQ(frame.status, 0) << frame.messages;
    ASSERT_GT(frame.rows, 0u);
    const Expected<std::unique_ptr<FdSource>> source = OpenForReading(c.path);
    ASSERT_TRUE(source) << source.Error();
    const ScreenedColumns table = Screen(**source, c.path, c.arguments);
    // The frame's notices are those of the screening, before its summary.
    EXPECT_TRUE(table.table.messages.starts_with(frame.messages)) << frame.messages << "\n---\n"
                                                                  << table.table.messages;
    ASSERT_EQ(frame.rows, table.table.rows);
    for (std::size_t k = 0; k < table.columns.size(); ++k) {
        if (table.columns[k].name == "source") {
            EXPECT_EQ(Column(frame, "source").texts, table.columns[k].texts);
        } else if (table.columns[k].name == "line") {
            EXPECT_EQ(Column(frame, "line").numbers, table.columns[k].numbers);
        }
    }
    const std::string written = FrameAsTable(frame);
    StringSource back(written);
    // The frame's numbers are written with a decimal point, and its sources
    // priced as the table's were.
    std::vector<std::string> arguments = {"--decimal-point"};
    for (std::size_t k = 0; k + 1 < c.arguments.size(); ++k)
        if (c.arguments[k] == "--target" || c.arguments[k] == "--coefficients") {
            arguments.push_back(c.arguments[k]);
            arguments.push_back(c.arguments[k + 1]);
        }
    const ScreenedColumns again = Screen(back, "frame", arguments);
    ExpectSameScreening(table, again, c.name);
}

std::string Example(const char* name) { return (kSource / "examples" / name).string(); }
std::string Export(const char* name) { return (kSource / "tests/cli/tables" / name).string(); }

const RoundTripCase kRoundTrips[] = {
    {"Lakes", Example("lakes.csv"), {}},
    {"LakesWithTarget", Example("lakes.csv"), {"--target", "tp=20"}},
    {"ProgrammeExport", Example("programme_export.csv"), {}},
    {"GermanExport", Example("german_export.csv"), {}},
    {"PeopleHeaders", Example("people_headers.csv"), {}},
    {"UnsampledLakes", Example("unsampled_lakes.csv"), {}},
    {"WatershedSources", Example("watershed_sources.csv"), {"--target", "tp=40"}},
    {"CalcShownEnglish", Export("calc_shown_en.csv"), {}},
    {"CalcShownGerman", Export("calc_shown_de.csv"), {}},
    {"CalcUnicodeText", Export("calc_unicode_text.txt"), {}},
    {"CalcWorkbook", Export("calc_workbook.xlsx"), {}},
    {"RWriteCsv", Export("r_write_csv.csv"), {}},
    {"RWriteCsv2", Export("r_write_csv2.csv"), {}},
    {"RLatin1", Export("r_latin1.csv"), {}},
    {"PandasWithIndex", Export("pandas_index.csv"), {}},
    {"PandasDecimalComma", Export("pandas_decimal_comma.csv"), {}},
    {"CalcFrench", Export("calc_fr_FR.csv"), {}},
    {"CalcSwissGerman", Export("calc_de_CH.csv"), {}},
    {"CalcIndianEnglish", Export("calc_en_IN.csv"), {}},
    {"CalcSpanish", Export("calc_es_ES.csv"), {}},
    {"GnumericFrench", Export("gnumeric_fr_FR.csv"), {}},
    {"GnumericSwissGerman", Export("gnumeric_de_CH.csv"), {}},
};

INSTANTIATE_TEST_SUITE_P(Tables, LakesFrameRoundTrip, testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LakesFrame, PeoplesTableReadsBack)
{
    testing_support::TempFolder folder;
    const std::string path = folder.Path("people.csv");
    testing_support::WriteBytes(path, kPeoplesTable);
    const LakesFrame frame = FrameOf(path);
    StringSource source(kPeoplesTable);
    const ScreenedColumns table = Screen(source, path, {});
    const std::string written = FrameAsTable(frame);
    StringSource back(written);
    const ScreenedColumns again = Screen(back, "frame", {"--decimal-point"});
    ASSERT_EQ(table.table.rows, 4u);
    // The row that cannot be read fails at the same field in both; its
    // message names the field by the header it was read under.
    for (std::size_t k = 0; k < table.columns.size(); ++k) {
        if (table.columns[k].name != "field") continue;
        EXPECT_EQ(table.columns[k].texts, again.columns[k].texts);
    }
}

// Each programme's export of the five-lake sheet gives the frame of the
// sheet keyed by hand under the field names: the same lakes, the same
// numbers to the last bit.
TEST(LakesFrame, ExportsGiveTheFrameOfTheSheetKeyedByHand)
{
    const std::string byHand =
        "LakeName,EcoRegion,WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,MeanDepthText,MeanDepthUnit,"
        "ObsTPText,ObsTPUnit,ObsChlrAText,ObsSecchiText,ObsSecchiUnit,AlkalinityText,AlkalinityUnit,StreamPText\n"
        "Birch Lake,NLF,1245,HA,312,HA,8.2,m,22,ug/L,6.5,3.2,m,38,mg/L,\n"
        "\"Long Lake, north basin\",NLF,2890,HA,505,HA,6.1,m,31,ug/L,9.8,2.4,m,45,mg/L,60\n"
        "Clearwater Lake,CHF,2157,HA,618,HA,4.9,m,48,ug/L,18.2,1.6,m,120,mg/L,\n"
        "Mud Lake,WCP,3100,HA,260,HA,2.3,m,120,ug/L,45,0.8,m,190,mg/L,148\n"
        "Horseshoe Lake,NGP,9065,HA,1650.5,HA,2.1,m,210,ug/L,70.5,0.5,m,260,mg/L,\n";
    const LakesFrame expected = FrameOfText(byHand);
    ASSERT_EQ(expected.rows, 5u);
    for (const char* file :
         {"calc_shown_en.csv", "calc_shown_de.csv", "calc_unicode_text.txt", "calc_workbook.xlsx", "r_write_csv.csv",
          "r_write_csv2.csv", "r_latin1.csv", "pandas_index.csv", "pandas_decimal_comma.csv"}) {
        const LakesFrame frame = FrameOf(Export(file));
        ASSERT_EQ(frame.rows, 5u) << file << frame.messages;
        for (const std::string_view name : LakesFrameInputNames()) {
            const ScreenedColumn& a = Column(expected, std::string(name));
            const ScreenedColumn& b = Column(frame, std::string(name));
            EXPECT_EQ(a.texts, b.texts) << file << " " << name;
            ASSERT_EQ(a.numbers.size(), b.numbers.size()) << file << " " << name;
            for (std::size_t row = 0; row < a.numbers.size(); ++row)
                EXPECT_TRUE(a.numbers[row] == b.numbers[row] ||
                            (std::isnan(a.numbers[row]) && std::isnan(b.numbers[row])))
                    << file << " " << name << " " << row;
        }
        for (const char* name : {"LakeName", "field", "message", "not_sampled"})
            EXPECT_EQ(Column(expected, name).texts, Column(frame, name).texts) << file << " " << name;
    }
}

struct RefusedCase {
    const char* name;
    std::string table;
    std::vector<std::string> arguments;
    int status;
};

class LakesFrameRefused : public testing::TestWithParam<RefusedCase> {};

// A table refused whole gives no frame, and the message and status of the
// command.
TEST_P(LakesFrameRefused, SaysWhatTheCommandSays)
{
    const RefusedCase& c = GetParam();
    const LakesFrame frame = FrameOfText(c.table, c.arguments);
    StringSource source(c.table);
    const ScreenedColumns screened = ScreenTableColumns(source, "t.csv", OptionsOf(c.arguments));
    EXPECT_EQ(frame.status, c.status);
    EXPECT_EQ(screened.table.status, c.status);
    EXPECT_FALSE(frame.read);
    EXPECT_TRUE(frame.columns.empty());
    EXPECT_EQ(frame.messages, screened.table.messages);
    EXPECT_FALSE(frame.messages.empty());
}

const RefusedCase kRefused[] = {
    {"Empty", "", {}, 1},
    {"NoDepth", "LakeName,WatAreaText,SurfAreaText\nA,1,2\n", {}, 1},
    {"BothMarks", "LakeName,WatAreaText,SurfAreaText,MeanDepthText\nA,\"1,5\",2.5,3\n", {}, 1},
    {"SheetOfText", "LakeName,WatAreaText,SurfAreaText,MeanDepthText\nA,1,2,3\n", {"--sheet", "2"}, 2},
    {"UnpricedLandUse", "LakeName,WatAreaText,SurfAreaText,MeanDepthText,Cranberry Bogs (ha)\nA,1,2,3,4\n", {}, 1},
};

INSTANTIATE_TEST_SUITE_P(Tables, LakesFrameRefused, testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorande
