// Screening a whole table in the process: a read that fails part way, and a
// varied table of forty thousand lakes whose every line is the line of
// that lake's own run, written the way a JSON library writes it, whatever
// the number of threads and the bytes allowed in flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "batch/lake_run.h"
#include "batch/run_output.h"
#include "batch/run_streams.h"
#include "batch/table_screen.h"
#include "cli/run_command.h"
#include "input/ecoregion_defaults.h"
#include "table/csv_reader.h"
#include "table/unit_spellings.h"

namespace vorande {
namespace {

// Hands out the bytes in pieces, then fails as a disk would.
class FailingSource : public TableSource {
public:
    bool Rewind() override { return false; }
    bool WouldBlock() override { return false; }
    explicit FailingSource(std::string bytes) : bytes_(std::move(bytes)) {}
    long Read(char* buffer, std::size_t capacity, std::string& error) override
    {
        if (bytes_.empty()) {
            error = "Input/output error";
            return -1;
        }
        const std::size_t n = std::min<std::size_t>({capacity, 5, bytes_.size()});
        bytes_.copy(buffer, n);
        bytes_.erase(0, n);
        return static_cast<long>(n);
    }

private:
    std::string bytes_;
};

TEST(ScreenLakesTable, AReadErrorStopsTheTableWithoutTheCutRow)
{
    // The read fails after "3" of the second lake's alkalinity of 35.
    const std::string table =
        "WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,MeanDepthText,ObsTPText,ObsChlrAText,ObsSecchiText,"
        "AlkalinityText\n"
        "10,km2,2,km2,5,30,10,2,35\n"
        "10,km2,2,km2,5,30,10,2,3";
    FailingSource source(table);
    StringSink out;
    std::ostringstream err;
    EXPECT_EQ(ScreenLakesTable(source, "t.csv", TableOptions{}, out, err), kSomeNotCompleted);
    EXPECT_EQ(std::count(out.text.begin(), out.text.end(), '\n'), 1) << out.text;
    EXPECT_EQ(nlohmann::ordered_json::parse(out.text)["source"], "t.csv:1");
    // After the notice of the units taken: the failure, and the count of
    // the lake's one warning (the units taken again).
    EXPECT_TRUE(
        err.str().ends_with("\nvorande-run: Cannot read file \"t.csv\". Input/output error\n"
                            "vorande-run: the lake completed; 1 warning\n"))
        << err.str();
}

// ---- a varied table ----------------------------------------------------------------------------------------------

// The fields a generated row fills, in the table's order.
const std::vector<std::string> kColumns = {
    "LakeName",      "EcoRegion",     "WatAreaText",    "WatAreaUnit",    "SurfAreaText", "SurfAreaUnit",
    "MeanDepthText", "MeanDepthUnit", "ObsTPText",      "ObsTPUnit",      "ObsChlrAText", "ObsChlrAUnit",
    "ObsSecchiText", "ObsSecchiUnit", "AlkalinityText", "AlkalinityUnit", "StreamPText",  "V3Text"};

std::string Pick(std::mt19937& random, const std::vector<std::string>& choices)
{
    return choices[random() % choices.size()];
}

std::string Number(std::mt19937& random, double low, double high, int decimals)
{
    const double value = low + (high - low) * std::uniform_real_distribution<double>(0, 1)(random);
    std::ostringstream text;
    text.precision(decimals);
    text << std::fixed << value;
    return text.str();
}

// Lakes of every ecoregion, listed and unlisted unit texts, names quoted
// with commas, quotes and line ends, texts that are not numbers, lakes with
// no outflow, missing alkalinities and rows cut short.
std::vector<std::vector<std::string>> VariedRows(std::size_t count)
{
    std::mt19937 random(1993);
    const std::vector<std::string> regions = {"NLF", "CHF", "WCP", "NGP", "nlf", ""};
    const std::vector<std::string> areas = {"HA", "Acres", "km2", "mi2", "ha"};
    const std::vector<std::string> depths = {"m", "ft", "feet"};
    const std::vector<std::string> concentrations = {"ug/L", "mg/L", "ppb"};
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < count; ++i) {
        std::vector<std::string> row;
        const std::string areaUnit = Pick(random, areas);
        const double surface = areaUnit == "HA" || areaUnit == "Acres" ? 500 : 2;
        const std::string tpUnit = Pick(random, concentrations);
        const double tp = tpUnit == "mg/L" ? 0.03 : 30;
        std::string name = "Lake " + std::to_string(i);
        if (i % 7 == 0) name += ", \"east\"";
        if (i % 101 == 0) name += "\r\nbay";
        row.push_back(name);
        row.push_back(Pick(random, regions));
        row.push_back(Number(random, surface * 0.5, surface * 30, 2));
        row.push_back(areaUnit);
        row.push_back(Number(random, surface * 0.5, surface * 2, 2));
        row.push_back(areaUnit);
        row.push_back(Number(random, 1, 20, 1));
        row.push_back(Pick(random, depths));
        row.push_back(i % 53 == 0 ? "n/a" : Number(random, tp * 0.2, tp * 10, 3));
        row.push_back(tpUnit);
        row.push_back(Number(random, 1, 80, 1));
        row.push_back(Pick(random, concentrations));
        row.push_back(i % 61 == 0 ? "-1" : Number(random, 0.3, 8, 2));
        row.push_back(Pick(random, depths));
        row.push_back(i % 3 == 0 ? "" : Number(random, 5, 300, 0));
        row.push_back(Pick(random, {"mg/L", "meq/L"}));
        row.push_back(i % 11 == 0 ? "0.05" : Number(random, 20, 300, 0));
        row.push_back(i % 89 == 0 ? "1e999" : Number(random, 0.01, 0.1, 3));
        if (i % 997 == 0) row.resize(5);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string TableText(const std::vector<std::vector<std::string>>& rows)
{
    std::string table;
    for (std::size_t k = 0; k < kColumns.size(); ++k) table += (k > 0 ? "," : "") + kColumns[k];
    table += "\r\n";
    for (const auto& row : rows) {
        for (std::size_t k = 0; k < row.size(); ++k) table += (k > 0 ? "," : "") + CsvField(row[k]);
        table += "\r\n";
    }
    return table;
}

// The line of the lake's own run, built as a JSON library builds it.
std::string ReferenceLine(const std::vector<std::string>& row, const std::string& source)
{
    LakeScreening lake;
    std::string message;
    if (row.size() != kColumns.size()) {
        message = "The row has " + std::to_string(row.size()) + " fields but the header names " +
                  std::to_string(kColumns.size());
    } else {
        // The sheet as the window would hold it: the ecoregion typed first,
        // each unit picked in its selector.
        lake.sheet.EcoRegion = row[1];
        ApplyEcoRegionDefaults(lake.sheet);
        for (std::size_t k = 0; k < kColumns.size(); ++k) {
            if (k == 1) continue;
            const std::size_t field = InputSheet::FieldIndex(kColumns[k]);
            const bool unit = kColumns[k].ends_with("Unit");
            lake.sheet.Field(field) = unit ? UnitForField(field - 1, row[k]).selectorEntry : row[k];
        }
        // A table's "n/a" observation is a box left empty where unsampled
        // lakes are allowed.
        if (lake.sheet.ObsTPText == "n/a") lake.sheet.ObsTPText = "";
        ScreeningOptions unsampled;
        unsampled.observations = Observations::MayBeMissing;
        ScreenLake(lake.sheet, unsampled, lake);
        message = lake.outcome.message;
    }
    auto grid = [](const auto& cells) {
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (int r = 1; r < std::decay_t<decltype(cells)>::kRows; ++r) {
            nlohmann::ordered_json cellsOfRow = nlohmann::ordered_json::array();
            for (int c = 1; c < std::decay_t<decltype(cells)>::kColumns; ++c) cellsOfRow.push_back(cells.Cell(c, r));
            rows.push_back(cellsOfRow);
        }
        return rows;
    };
    const ResultTexts& t = lake.texts;
    nlohmann::ordered_json json;
    json["source"] = source;
    json["message"] = message;
    json["Calculated"] = lake.run.Calculated;
    json["AvgInTPEditBox"] = t.AvgInTPEditBox;
    json["PhosLoadEditBox"] = t.PhosLoadEditBox;
    json["CVtpEditBox"] = t.CVtpEditBox;
    json["PhosRetEditBox"] = t.PhosRetEditBox;
    json["OutVolEditBox"] = t.OutVolEditBox;
    json["ResTimeEditBox"] = t.ResTimeEditBox;
    json["WatLoadEditBox"] = t.WatLoadEditBox;
    json["CompStringGrid"] = grid(t.CompStringGrid);
    json["ChlrStringGrid"] = grid(t.ChlrStringGrid);
    json["AvgTSIeditBox"] = t.AvgTSIeditBox;
    json["PhosTSIeditBox"] = t.PhosTSIeditBox;
    json["ChlrATSIeditBox"] = t.ChlrATSIeditBox;
    json["SecchiTSIeditBox"] = t.SecchiTSIeditBox;
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string Screen(const std::string& table, bool csv, std::size_t threads, int& status,
                   std::size_t bytesInFlight = kBytesInFlight)
{
    StringSource source(table);
    StringSink out;
    std::ostringstream err;
    TableOptions options;
    options.csv = csv;
    options.threads = threads;
    options.bytesInFlight = bytesInFlight;
    status = ScreenLakesTable(source, "t.csv", options, out, err);
    return out.text;
}

TEST(ScreenLakesTable, AVariedTableGivesEveryLakesOwnLineWhateverTheThreads)
{
    constexpr std::size_t kLakes = 40000;
    const auto rows = VariedRows(kLakes);
    const std::string table = TableText(rows);
    int status = -1;
    const std::string json = Screen(table, false, 1, status);
    EXPECT_EQ(status, kSomeNotCompleted);
    for (const std::size_t threads : {std::size_t{3}, std::size_t{16}}) {
        int again = -1;
        EXPECT_TRUE(Screen(table, false, threads, again) == json) << threads << " threads";
        EXPECT_EQ(again, status);
    }
    // However few bytes may be in flight, down to every row alone: the same lines.
    for (const std::size_t bytes : {std::size_t{1}, std::size_t{5000}}) {
        int again = -1;
        EXPECT_TRUE(Screen(table, false, 3, again, bytes) == json) << bytes << " bytes in flight";
        EXPECT_EQ(again, status);
    }

    // Line by line: the lake's own line, then the table's keys.
    std::istringstream lines(json);
    std::string line;
    std::size_t k = 0;
    std::size_t completed = 0;
    std::size_t tableLine = 2;
    for (; std::getline(lines, line) && k < rows.size(); ++k) {
        const std::string source = "t.csv:" + std::to_string(k + 1);
        const std::size_t tail = line.find(",\"line\":");
        ASSERT_NE(tail, std::string::npos) << line;
        ASSERT_EQ(line.substr(0, tail) + "}", ReferenceLine(rows[k], source)) << source;
        const auto parsed = nlohmann::ordered_json::parse(line);
        ASSERT_EQ(parsed["line"], tableLine) << source;
        const bool noTP = rows[k].size() == kColumns.size() && rows[k][8] == "n/a";
        ASSERT_EQ(parsed["not_sampled"],
                  noTP ? nlohmann::ordered_json::array({"ObsTPText"}) : nlohmann::ordered_json::array())
            << source;
        tableLine += 1 + std::count(rows[k][0].begin(), rows[k][0].end(), '\n');
        completed += parsed["Calculated"] == true;
    }
    EXPECT_EQ(k, rows.size());
    EXPECT_FALSE(std::getline(lines, line));
    // The table is varied: many lakes complete and many do not.
    EXPECT_GT(completed, kLakes / 2);
    EXPECT_LT(completed, kLakes - kLakes / 20);

    // The CSV rows hold the same texts, whatever the threads.
    const std::string csv = Screen(table, true, 4, status);
    EXPECT_TRUE(Screen(table, true, 1, status) == csv);
    StringSource csvSource(csv);
    CsvReader reader(csvSource, 4096);
    CsvRecord header;
    CsvRecord record;
    ASSERT_TRUE(reader.Next(header, 100));
    std::istringstream again(json);
    for (std::size_t n = 0; n < rows.size(); n += 97) {
        // Every 97th lake, compared cell by cell with its JSON line.
        for (std::size_t skip = n == 0 ? 0 : 96; skip > 0; --skip) {
            ASSERT_TRUE(reader.Next(record, 100));
            std::getline(again, line);
        }
        ASSERT_TRUE(reader.Next(record, 100));
        std::getline(again, line);
        const auto parsed = nlohmann::ordered_json::parse(line);
        ASSERT_EQ(record.cells.size(), header.cells.size());
        EXPECT_EQ(record.cells[0], parsed["source"]);
        EXPECT_EQ(record.cells[1], parsed["message"]);
        EXPECT_EQ(record.cells[3], parsed["AvgInTPEditBox"]);
        EXPECT_EQ(record.cells[14], parsed["CompStringGrid"][0][4]);
        EXPECT_EQ(record.cells[40], parsed["ChlrStringGrid"][3][3]);
        EXPECT_EQ(record.cells[44], parsed["SecchiTSIeditBox"]);
        EXPECT_EQ(record.cells[46], parsed["LakeName"]);
        EXPECT_EQ(record.cells[47], parsed["field"]);
    }
}

}  // namespace
}  // namespace vorande
