// A table screened into typed columns holds exactly what vorande-run --csv
// writes for the same options: the same columns in the same order, every
// number to the last bit of the CSV's shortest decimal, every text as the
// CSV cell shows it once its formula mark is taken off, TRUE and FALSE as
// truth values, and an empty cell where the columns hold a null; the same
// exit status and the same messages, a refused table included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "batch/command_line.h"
#include "batch/run_streams.h"
#include "batch/screened_table.h"
#include "batch/table_screen.h"
#include "io/csv_text.h"
#include "table/csv_reader.h"
#include "tests/support/temp_files.h"

namespace vorande {
namespace {

std::string Example(const std::string& name) { return std::string(VORANDE_SOURCE_DIR) + "/examples/" + name; }

std::vector<std::vector<std::string>> CsvRecords(const std::string& text)
{
    StringSource source(text);
    CsvReader reader(source, 1 << 20);
    reader.SetSeparator(',');
    std::vector<std::vector<std::string>> records;
    CsvRecord record;
    while (reader.Next(record, 100000)) {
        if (!record.blank) records.push_back(record.cells);
    }
    return records;
}

struct Case {
    const char* name;
    std::string table;
    std::vector<std::string> options;
};

// A table whose texts a spreadsheet would take for formulas, a lake that
// fails, one not sampled, and a passed-through column.
constexpr const char* kAwkwardTable =
    "LakeName,EcoRegion,WatAreaText,SurfAreaText,MeanDepthText,ObsTPText,ObsChlrAText,ObsSecchiText,Note\r\n"
    "=1+2,NLF,1250,180,6.5,22,6.5,3.2,@SUM(A1)\r\n"
    "Bad Lake,CHF,x,320,4.2,48,18,1.6,-14.4\r\n"
    "Quiet Lake,WCP,900,120,3.1,,,,\"a, b\"\r\n"
    "-Dash,XYZ,800,90,2.2,40,12,1.1,\r\n";

void ExpectColumnsMatchCsv(const Case& c)
{
    testing_support::TempFolder folder;
    std::string path = c.table;
    if (path.find('\n') != std::string::npos) {
        path = folder.Path("t.csv");
        std::ofstream(path, std::ios::binary) << c.table;
    }
    std::vector<std::string> arguments = {"--lakes", path, "--csv"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    Expected<CommandLine> read = ReadCommandLine(arguments);
    ASSERT_TRUE(read) << c.name << ": " << read.Error();
    CommandLine& command = *read;
    command.table.csv = true;

    const Expected<std::unique_ptr<FdSource>> csvSource = OpenForReading(path);
    ASSERT_TRUE(csvSource) << csvSource.Error();
    StringSink csv;
    std::ostringstream csvErr;
    const int csvStatus = ScreenLakesTable(**csvSource, path, command.table, csv, csvErr);

    const Expected<std::unique_ptr<FdSource>> source = OpenForReading(path);
    ASSERT_TRUE(source) << source.Error();
    const ScreenedColumns screened = ScreenTableColumns(**source, path, command.table);
    EXPECT_EQ(screened.table.status, csvStatus) << c.name;
    EXPECT_EQ(screened.table.messages, csvErr.str()) << c.name;

    const std::vector<std::vector<std::string>> records = CsvRecords(csv.text);
    if (records.empty()) {
        EXPECT_FALSE(screened.table.read) << c.name;
        EXPECT_TRUE(screened.columns.empty()) << c.name;
        return;
    }
    ASSERT_TRUE(screened.table.read) << c.name;
    const std::vector<std::string>& header = records[0];
    ASSERT_EQ(screened.columns.size(), header.size()) << c.name;
    EXPECT_EQ(screened.table.rows, records.size() - 1) << c.name;
    for (std::size_t k = 0; k < header.size(); ++k) {
        const ScreenedColumn& column = screened.columns[k];
        EXPECT_EQ(column.name, header[k]) << c.name;
        for (std::size_t r = 1; r < records.size(); ++r) {
            const std::string& cell = records[r][k];
            const std::string where = std::string(c.name) + ": " + header[k] + " of row " + std::to_string(r);
            switch (column.kind) {
                case ColumnKind::Number: {
                    ASSERT_EQ(column.numbers.size(), records.size() - 1) << where;
                    const double number = column.numbers[r - 1];
                    if (cell.empty()) {
                        EXPECT_TRUE(std::isnan(number)) << where;
                    } else {
                        char* end = nullptr;
                        const double expected = std::strtod(cell.c_str(), &end);
                        ASSERT_EQ(*end, '\0') << where << ": " << cell;
                        EXPECT_EQ(std::memcmp(&number, &expected, sizeof number), 0) << where << ": " << cell;
                    }
                    break;
                }
                case ColumnKind::Text: {
                    ASSERT_EQ(column.texts.size(), records.size() - 1) << where;
                    const std::optional<std::string>& text = column.texts[r - 1];
                    const std::string shown = !text ? "" : FormulaLike(*text) ? "'" + *text : *text;
                    EXPECT_EQ(shown, cell) << where;
                    break;
                }
                case ColumnKind::Logical:
                    ASSERT_EQ(column.logicals.size(), records.size() - 1) << where;
                    EXPECT_EQ(column.logicals[r - 1] == 1   ? "TRUE"
                              : column.logicals[r - 1] == 0 ? "FALSE"
                                                            : "",
                              cell)
                        << where;
                    break;
            }
        }
    }
}

TEST(ScreenTableColumns, HoldExactlyWhatTheCsvOutputWrites)
{
    const std::vector<Case> cases = {
        {"lakes", Example("lakes.csv"), {}},
        {"lakes with values", Example("lakes.csv"), {"--values"}},
        {"lakes with a target and the rest",
         Example("lakes.csv"),
         {"--values", "--target", "tp=20", "--calibrate", "--margin-pct", "10", "--response", "5"}},
        {"people's headers and a chance",
         Example("people_headers.csv"),
         {"--values", "--target", "chla=8", "--chance", "--draws", "200"}},
        {"a programme's export", Example("programme_export.csv"), {"--values", "--target", "tsi=50"}},
        {"a German export", Example("german_export.csv"), {"--values"}},
        {"unsampled lakes", Example("unsampled_lakes.csv"), {"--values", "--target", "secchi=2"}},
        {"load sources", Example("watershed_sources.csv"), {"--values", "--target", "tp=25"}},
        {"awkward texts", kAwkwardTable, {"--values", "--target", "bloom20=10", "--calibrate"}},
        {"a refused table", "Note,Other\r\n1,2\r\n", {"--values"}},
    };
    for (const Case& c : cases) ExpectColumnsMatchCsv(c);
}

// Records split anywhere between writes are read whole.
TEST(RecordRowsSink, ReadsRecordsSplitAcrossWrites)
{
    OutputLayout layout{true, {"Note"}, {"eco_region", "pred_tp_ug_l"}, true, {}, true};
    const std::size_t columns = OutputColumns(layout).size();
    ResultTexts texts;
    const std::vector<std::string> warnings = {"first", "second"};
    const std::vector<std::string> passed = {"north shore"};
    const std::vector<ExtraValue> extras = {ExtraValue::Text("NLF"), ExtraValue::Number(18.25)};
    const RowDetails details{7, "Birch Lake", "", warnings, passed, extras, NotSampledMarks{}};
    const RunRecord record{"t.csv:7", "", true, texts, &details};
    std::string bytes;
    AppendRecordRow(bytes, layout, record);
    AppendRecordRow(bytes, layout, record);
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        std::vector<std::vector<CellValue>> rows;
        std::vector<std::string> lakeNames;
        RecordRowsSink sink(layout, [&](std::span<const CellValue> cells) {
            rows.emplace_back(cells.begin(), cells.end());
            lakeNames.emplace_back(cells[46].text);
        });
        ASSERT_TRUE(sink.Write(std::string_view(bytes).substr(0, cut)));
        ASSERT_TRUE(sink.Write(std::string_view(bytes).substr(cut)));
        EXPECT_TRUE(sink.Whole());
        ASSERT_EQ(rows.size(), 2u) << cut;
        for (const std::vector<CellValue>& row : rows) {
            ASSERT_EQ(row.size(), columns);
            EXPECT_TRUE(row[2].logical);
            EXPECT_EQ(row[45].number, 7);
            EXPECT_EQ(row.back().text, "");
            EXPECT_EQ(row[row.size() - 2].number, 18.25);
        }
        for (const std::string& name : lakeNames) EXPECT_EQ(name, "Birch Lake");
    }
}

}  // namespace
}  // namespace vorande
