// A row of units right under the header (names in row 1, units in row 2, as
// many sheets are laid out): read as the columns' units, from a file and from
// a pipe, giving no line of its own but keeping its number; a row of units
// anywhere else is no lake.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "batch/run_streams.h"
#include "batch/table_screen.h"

namespace vorande {
namespace {

using Json = nlohmann::ordered_json;

// A table from a pipe: read once, as it arrives.
class PipeSource : public TableSource {
public:
    explicit PipeSource(const std::string& bytes) : bytes_(bytes) {}
    long Read(char* buffer, std::size_t capacity, std::string& error) override
    {
        return bytes_.Read(buffer, capacity, error);
    }
    bool Rewind() override { return false; }
    bool WouldBlock() override { return false; }

private:
    StringSource bytes_;
};

struct Screened {
    int status = 0;
    std::vector<Json> lines;
    std::string err;
};

Screened Screen(TableSource& source, const TableOptions& options = {})
{
    StringSink out;
    std::ostringstream err;
    Screened screened;
    screened.status = ScreenLakesTable(source, "t.csv", options, out, err);
    std::istringstream lines(out.text);
    for (std::string line; std::getline(lines, line);) screened.lines.push_back(Json::parse(line));
    screened.err = err.str();
    return screened;
}

// The worked example lake (10 km2, 2 km2, 5 m) with its depth in feet and
// its concentrations in mg/m3, the units standing in row 2.
const std::string kHeader = "Lake Name,Watershed Area,Surface Area,Mean Depth,TP,Chl a,Secchi,County\n";
const std::string kUnits = ",km2,(km2),ft,mg/m3,mg/m3,m,\n";
const std::string kLake = "A,10,2,16.4041995,30,10,2,Cass\n";

TEST(UnitRow, GivesTheUnitsAndNoLineFromAFileAndFromAPipe)
{
    const std::string table = kHeader + kUnits + kLake + kLake;
    TableOptions fixed;
    fixed.decimalMark = NumberMark::Point;
    for (const int way : {0, 1, 2}) {
        StringSource file(table);
        PipeSource pipe(table);
        const Screened run = way == 1 ? Screen(pipe) : Screen(file, way == 2 ? fixed : TableOptions{});
        EXPECT_EQ(run.status, 0) << way << run.err;
        ASSERT_EQ(run.lines.size(), 2u) << way << run.err;
        for (std::size_t k = 0; k < 2; ++k) {
            const Json& line = run.lines[k];
            EXPECT_EQ(line["source"], "t.csv:" + std::to_string(k + 2)) << way;
            EXPECT_EQ(line["line"], k + 3) << way;
            EXPECT_EQ(line["Calculated"], true) << way;
            // 16.4041995 ft is 5.0000000 m: the worked example's budget.
            EXPECT_EQ(line["OutVolEditBox"], "2.56") << way;
            EXPECT_EQ(line["warnings"], Json::array()) << way;
        }
        EXPECT_NE(run.err.find("vorande-run: t.csv: line 2 is read as the units of the columns above it, not as a "
                               "lake: Watershed Area 'km2', Surface Area 'km2', Mean Depth 'ft', TP 'mg/m3', Chl a "
                               "'mg/m3', Secchi 'm'\n"),
                  std::string::npos)
            << way << run.err;
        EXPECT_EQ(run.err.find("initial unit"), std::string::npos) << way << run.err;
    }
}

TEST(UnitRow, HasTheHeadersCellsNoMore)
{
    // A cell past the header's: the row is reported, not read as units.
    const std::string table = kHeader + ",km2,(km2),ft,mg/m3,mg/m3,m,,ha\n" + kLake;
    StringSource file(table);
    const Screened run = Screen(file);
    ASSERT_EQ(run.lines.size(), 2u) << run.err;
    EXPECT_EQ(run.lines[0]["message"], "The row has 9 fields but the header names 8");
    EXPECT_EQ(run.lines[1]["source"], "t.csv:2");
    EXPECT_EQ(run.err.find("is read as the units"), std::string::npos) << run.err;
}

TEST(UnitRow, OnlyTheRowUnderTheHeaderIsOne)
{
    // Under a blank record, and again further down: rows that fail, not
    // units; the lakes between are read in the initial units and say so.
    const std::string table = kHeader + ",,,,,,,\n" + kUnits + kLake + kUnits;
    for (const bool piped : {false, true}) {
        StringSource file(table);
        PipeSource pipe(table);
        const Screened run = piped ? Screen(pipe) : Screen(file);
        EXPECT_EQ(run.status, 1) << piped;
        ASSERT_EQ(run.lines.size(), 3u) << piped << run.err;
        EXPECT_EQ(run.lines[0]["source"], "t.csv:2");
        for (const std::size_t k : {0u, 2u}) {
            EXPECT_EQ(run.lines[k]["Calculated"], false) << piped;
            EXPECT_EQ(run.lines[k]["field"], "WatAreaText") << piped;
            EXPECT_EQ(run.lines[k]["message"],
                      "Watershed Area (WatAreaText) 'km2' is a unit, not a number: the row looks like a unit row, and "
                      "only the row right under the header is read as the columns' units.")
                << piped;
        }
        EXPECT_EQ(run.lines[1]["warnings"],
                  Json::array({"read in the window's initial unit, since the table names no unit for it: Watershed "
                               "Area (WatAreaText) in HA, Surface Area (SurfAreaText) in HA, Mean Depth "
                               "(MeanDepthText) in m, TP (ObsTPText) in ug/L, Chl a (ObsChlrAText) in ug/L, Secchi "
                               "(ObsSecchiText) in m"}))
            << piped;
        EXPECT_EQ(run.err.find("is read as the units"), std::string::npos) << piped << run.err;
    }
}

}  // namespace
}  // namespace vorande
