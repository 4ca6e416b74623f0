// What LibreOffice Calc held after opening vorande-run's CSV output of a
// table of formula-like lake names (tests/cli/spreadsheets, made by
// calc_readback.py --record with Calc itself), against what vorande-run
// writes today: every name Calc kept as a text is the cell written now, so a
// writer that stopped marking a formula-like cell would differ from what
// Calc showed it keeps. The table opened in Calc shows the risk is real.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "../io/file_test_support.h"
#include "batch/output_fields.h"
#include "table/csv_reader.h"
#include "table/table_source.h"

namespace vorande {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;

const std::string kFolder = std::string(VORANDE_SOURCE_DIR) + "/tests/cli/spreadsheets/";

std::vector<std::vector<std::string>> Records(const std::string& bytes, char separator)
{
    StringSource in(bytes);
    CsvReader reader(in, 100000);
    reader.SetSeparator(separator);
    std::vector<std::vector<std::string>> records;
    for (CsvRecord record; reader.Next(record, 1000);) records.push_back(record.cells);
    EXPECT_FALSE(reader.Failed());
    return records;
}

std::size_t Column(const std::vector<std::string>& header, const std::string& name)
{
    for (std::size_t k = 0; k < header.size(); ++k)
        if (header[k] == name) return k;
    ADD_FAILURE() << "no column " << name;
    return 0;
}

std::string Output(const std::string& option)
{
    const TempFolder folder;
    const std::string out = folder.Path("out.csv");
    const std::string command = "cd '" + kFolder + "' && '" VORANDE_RUN_PATH "' " + option +
                                " --values --lakes formula_lakes.csv >'" + out + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return ReadBytes(out);
}

TEST(CalcFixture, TheTableItselfIsEvaluated)
{
    const auto table = Records(ReadBytes(kFolder + "calc_formula_lakes.csv"), ',');
    ASSERT_EQ(table.size(), 14u);
    const std::size_t name = Column(table[0], "LakeName");
    EXPECT_EQ(table[1][name], "3");    // =1+2
    EXPECT_EQ(table[11][name], "y");   // =HYPERLINK("http://x","y"), a live link
    EXPECT_EQ(table[2][name], "+A1");  // Calc takes only '=' for a formula
}

TEST(CalcFixture, CalcKeptEveryFormulaLikeNameAsTheTextWrittenToday)
{
    const auto names = Records(ReadBytes(kFolder + "formula_lakes.csv"), ',');
    for (const auto& [option, fixture, separator] :
         {std::tuple{"--csv", "calc_output.csv", ','},
          std::tuple{"--csv-decimal-comma", "calc_output_decimal_comma.csv", ';'}}) {
        const auto calc = Records(ReadBytes(kFolder + fixture), separator);
        const auto today = Records(Output(option), separator);
        ASSERT_EQ(calc.size(), names.size()) << fixture;
        ASSERT_EQ(today.size(), names.size()) << option;
        int formulaLike = 0;
        for (const std::string column : {"LakeName", "Note"}) {
            const std::size_t input = Column(names[0], column);
            const std::size_t held = Column(calc[0], column);
            const std::size_t written = Column(today[0], column);
            for (std::size_t row = 1; row < names.size(); ++row) {
                const std::string& name = names[row][input];
                // A number is a number in Calc, and Calc saves it its own way.
                if (IsNumberCell(name)) continue;
                std::string expected = today[row][written];
                // Calc keeps a quoted cell's line end as a line break.
                for (char& c : expected)
                    if (c == '\r') c = '\n';
                EXPECT_EQ(calc[row][held], expected) << option << " " << column << " " << name;
                if (FormulaLike(name)) {
                    std::string marked = "'" + name;
                    for (char& c : marked)
                        if (c == '\r') c = '\n';
                    EXPECT_EQ(expected, marked);
                    ++formulaLike;
                }
            }
        }
        EXPECT_EQ(formulaLike, 2 * 7);
    }
}

}  // namespace
}  // namespace vorande
